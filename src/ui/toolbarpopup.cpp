/*
 * Chooses where a toolbar command's menu opens, by whether the left mouse button is down at the
 * time of the call.
 */
#include "ui/toolbarpopup.h"

#include <QAction>
#include <QCursor>
#include <QGuiApplication>
#include <QMenu>
#include <QWidget>

namespace mirvano {

void popUpForCommand(const QAction& command, QMenu& menu)
{
    if (!(QGuiApplication::mouseButtons() & Qt::LeftButton)) {
        // Finds the widgets the action was added to. If none of them is visible, the menu opens at
        // the pointer.
        for (QObject* object : command.associatedObjects()) {
            auto* image = qobject_cast<QWidget*>(object);
            if (image && image->isVisible()) {
                menu.popup(image->mapToGlobal(image->rect().bottomLeft()));
                return;
            }
        }
    }
    menu.popup(QCursor::pos());
}

} // namespace mirvano
