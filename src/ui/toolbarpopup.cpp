/*
 * Takes a left button held down as the sign of a press with the pointer, and otherwise looks among
 * the command's associated widgets for a visible one to put the menu under.
 */
#include "ui/toolbarpopup.h"

#include <QAction>
#include <QCursor>
#include <QGuiApplication>
#include <QMenu>
#include <QWidget>

namespace mirvano {

void highlightFirstItem(QMenu& menu)
{
    for (QAction* item : menu.actions()) {
        if (!item->isSeparator() && item->isVisible() && item->isEnabled()) {
            menu.setActiveAction(item);
            return;
        }
    }
}

void popUpForCommand(const QAction& command, QMenu& menu)
{
    if (!(QGuiApplication::mouseButtons() & Qt::LeftButton)) {
        for (QObject* object : command.associatedObjects()) {
            auto* image = qobject_cast<QWidget*>(object);
            // A menu that lists the command is a widget of it too, but no place to hang the pop-up
            // from.
            if (image && !qobject_cast<QMenu*>(image) && image->isVisible()) {
                menu.popup(image->mapToGlobal(image->rect().bottomLeft()));
                highlightFirstItem(menu);
                return;
            }
        }
    }
    menu.popup(QCursor::pos());
}

} // namespace mirvano
