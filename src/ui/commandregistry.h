#pragma once

#include "ui/command.h"

#include <QKeySequence>
#include <QList>
#include <QObject>

#include <array>

class QAction;
class QMenu;
class QMenuBar;

namespace mirvano {

// The QAction of every command, built once from the command table. Menus go into the menu
// bar (pop-up-only menus stay out of it); a toolbar image shows its command's action, the
// same one as the command's menu item.
class CommandRegistry final : public QObject {
    Q_OBJECT
public:
    CommandRegistry(QMenuBar* menuBar, QObject* parent = nullptr);
    ~CommandRegistry() override;
    Q_DISABLE_COPY_MOVE(CommandRegistry)

    QAction* action(Command command) const { return m_actions[std::size_t(command)]; }
    // The menu of a submenu command; nullptr for other commands.
    QMenu* menu(Command command) const { return m_menus[std::size_t(command)]; }
    // The key sequences of all menu items: they win over the card boxes' own keys.
    QList<QKeySequence> shortcuts() const;

private:
    std::array<QAction*, commandCount> m_actions{};
    std::array<QMenu*, commandCount> m_menus{};
};

} // namespace mirvano
