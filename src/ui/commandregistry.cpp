#include "ui/commandregistry.h"

#include "ui/commandtable.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace mirvano {

CommandRegistry::CommandRegistry(QMenuBar* menuBar, QObject* parent) : QObject(parent)
{
    for (const CommandSpec& spec : commandTable()) {
        const QString caption = QString::fromUtf8(spec.caption);
        QMenu* parentMenu = spec.parent == Command::Count ? nullptr : menu(spec.parent);
        QAction* action = nullptr;
        switch (spec.kind) {
        case CommandKind::Submenu: {
            auto* submenu = new QMenu(caption, parentMenu ? static_cast<QWidget*>(parentMenu)
                                                          : static_cast<QWidget*>(menuBar));
            submenu->setObjectName(QString::fromUtf8(spec.objectName));
            m_menus[std::size_t(spec.command)] = submenu;
            if (spec.flags & PopupOnly)
                action = submenu->menuAction();
            else
                action = parentMenu ? parentMenu->addMenu(submenu) : menuBar->addMenu(submenu);
            break;
        }
        case CommandKind::Separator:
            action = parentMenu->addSeparator();
            break;
        case CommandKind::Item:
            action = parentMenu->addAction(caption);
            action->setShortcut(QKeySequence(QString::fromLatin1(spec.shortcut)));
            action->setShortcutContext(Qt::WindowShortcut);
            break;
        case CommandKind::ToolbarImage:
            action = new QAction(QString::fromUtf8(spec.toolbar.tag).trimmed(), this);
            break;
        }
        action->setObjectName(QString::fromUtf8(spec.objectName));
        action->setCheckable(spec.flags & Checkable);
        action->setEnabled(!(spec.flags & StartsDisabled));
        action->setVisible(!(spec.flags & StartsHidden));
        m_actions[std::size_t(spec.command)] = action;
    }
}

CommandRegistry::~CommandRegistry() = default;

QList<QKeySequence> CommandRegistry::shortcuts() const
{
    QList<QKeySequence> keys;
    for (const QAction* action : m_actions) {
        if (!action->shortcut().isEmpty())
            keys << action->shortcut();
    }
    return keys;
}

} // namespace mirvano
