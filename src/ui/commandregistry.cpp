/*
 * Turns the command table into live menus and actions in one pass and keeps each under its Command
 * value for direct look-up. A row finds its parent through m_menus, which earlier rows have
 * filled, so a menu's row has to come before the rows of its items. The favourites' actions are
 * handed to NumberedItemKeys after the pass, when they exist. shortcuts() collects the keys the
 * actions hold at the moment it is called.
 */
#include "ui/commandregistry.h"

#include "ui/commandtable.h"
#include "ui/menuitemaccessible.h"
#include "ui/numbereditemkeys.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>

namespace mirvano {

namespace {
// "Kortisto" with mnemonic "K" -> "&Kortisto": the shown caption stays the same.
QString withMnemonic(const QString& caption, const char* letter)
{
    // The first match in either case counts: "Kuva" with "v" is found at 2 and becomes "Ku&va".
    const qsizetype at = caption.indexOf(QString::fromLatin1(letter), 0, Qt::CaseInsensitive);
    if (at < 0)
        return caption;
    return QString(caption).insert(at, QLatin1Char('&'));
}

void openFirstMenuOnF10(QMenuBar* menuBar)
{
    auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), menuBar, nullptr, nullptr, Qt::WindowShortcut);
    QObject::connect(f10, &QShortcut::activated, menuBar, [menuBar] {
        for (QAction* menu : menuBar->actions()) {
            // Hidden and disabled menus are skipped, so F10 goes to the first menu the user can
            // open.
            if (menu->isVisible() && menu->isEnabled()) {
                menuBar->setActiveAction(menu);
                return;
            }
        }
    });
}
} // namespace

CommandRegistry::CommandRegistry(QMenuBar* menuBar, QObject* parent) : QObject(parent)
{
    MenuItemAccessible::install();
    openFirstMenuOnF10(menuBar);
    for (const CommandSpec& spec : commandTable()) {
        const QString caption = QString::fromUtf8(spec.caption);
        // Command::Count stands for no parent menu. Only Submenu and ToolbarOnly rows may have it,
        // since the Separator and Item cases use parentMenu unchecked.
        QMenu* parentMenu = spec.parent == Command::Count ? nullptr : menu(spec.parent);
        QAction* action = nullptr;
        switch (spec.kind) {
        case CommandKind::Submenu: {
            const bool inMenuBar = !parentMenu && !(spec.flags & PopupOnly);
            auto* submenu =
                new QMenu(inMenuBar ? withMnemonic(caption, spec.shortcut) : caption,
                          parentMenu ? static_cast<QWidget*>(parentMenu) : static_cast<QWidget*>(menuBar));
            submenu->setObjectName(QString::fromUtf8(spec.objectName));
            m_menus[std::size_t(spec.command)] = submenu;
            // A pop-up-only menu is represented by its own menuAction, which is added to no menu
            // or bar here.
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
            break;
        case CommandKind::ToolbarOnly:
            action = new QAction(QString::fromUtf8(spec.toolbar.tag).trimmed(), this);
            break;
        }
        // A menu's shortcut column holds its mnemonic letter; set as a key sequence, it would make
        // the bare letter "K" a shortcut.
        if (spec.kind == CommandKind::Item || spec.kind == CommandKind::ToolbarOnly) {
            action->setShortcut(QKeySequence(QString::fromLatin1(spec.shortcut)));
            action->setShortcutContext(Qt::WindowShortcut);
        }
        action->setObjectName(QString::fromUtf8(spec.objectName));
        action->setCheckable(spec.flags & Checkable);
        action->setEnabled(!(spec.flags & StartsDisabled));
        action->setVisible(!(spec.flags & StartsHidden));
        m_actions[std::size_t(spec.command)] = action;
    }
    QList<QAction*> favourites;
    for (int slot = 0; slot < favouriteSlotCount; ++slot)
        favourites << this->action(openFavouriteCommand(slot));
    new NumberedItemKeys(*menu(Command::FavouritesPopup), favourites);
}

CommandRegistry::~CommandRegistry() = default;

QList<QKeySequence> CommandRegistry::shortcuts() const
{
    QList<QKeySequence> keys;
    // No null check is needed: the table has a row for every command, so the constructor has
    // filled every slot.
    for (const QAction* action : m_actions) {
        if (!action->shortcut().isEmpty())
            keys << action->shortcut();
    }
    return keys;
}

} // namespace mirvano
