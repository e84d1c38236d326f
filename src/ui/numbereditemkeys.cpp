/*
 * Filters a menu's key presses so that a digit runs the item in that place, before the menu
 * handles the key itself.
 */
#include "ui/numbereditemkeys.h"

#include <QAction>
#include <QKeyEvent>
#include <QMenu>

namespace mirvano {

NumberedItemKeys::NumberedItemKeys(QMenu& menu, const QList<QAction*>& items)
    : QObject(&menu), m_menu(menu), m_items(items)
{
    menu.installEventFilter(this);
}

bool NumberedItemKeys::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    const int number = key->key() - Qt::Key_0;
    // The keypad flag is masked out, so digits there count too; with Ctrl or Shift the key stays
    // the menu's.
    if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier || number < 1 || number > m_items.size())
        return QObject::eventFilter(watched, event);
    QAction* item = m_items[number - 1];
    if (item->isEnabled() && item->isVisible()) {
        m_menu.hide();
        item->trigger();
    }
    // Swallowed even when the item cannot run.
    return true;
}

} // namespace mirvano
