/*
 * Gives a QAction that stands in a menu or menu bar an accessible interface of its own, so that a
 * screen reader can read and run the item. Qt hands objects to the factory that install()
 * registers, and the factory makes a MenuItem when a menu or menu bar holds the action. A MenuItem
 * stores nothing but a guarded pointer to its action and works out its answers afresh at each
 * query. Parent, place, visibility and focus come through owner(), which picks one holder among
 * the several an action may have.
 */
#include "ui/menuitemaccessible.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>

namespace mirvano {

namespace {

// "&Uusi" reads "Uusi", "A && B" reads "A & B"; "1/2\tkoko 251x191" reads "1/2 koko 251x191".
QString spokenCaption(const QString& caption)
{
    QString spoken;
    spoken.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        // An ampersand with a character after it is skipped and that character is taken as it
        // stands, which is how the second of "&&" survives. One at the very end marks nothing and
        // is dropped.
        if (caption[i] == QLatin1Char('&') && i + 1 < caption.size())
            ++i;
        else if (caption[i] == QLatin1Char('&'))
            continue;
        spoken += caption[i] == QLatin1Char('\t') ? QChar(QLatin1Char(' ')) : caption[i];
    }
    // Trims the ends and joins runs of blanks, so a tab with spaces beside it still reads as one
    // space.
    return spoken.simplified();
}

// An action's associated objects can be widgets other than menus: a toolbar image adds its
// command's action to itself too. Only menus and menu bars count as holders here.
bool holds(QWidget* widget, QAction* action)
{
    return (qobject_cast<QMenu*>(widget) || qobject_cast<QMenuBar*>(widget)) &&
           widget->actions().contains(action);
}

class MenuItem final : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    explicit MenuItem(QAction* action) : m_action(action) {}

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // The cast shifts the pointer to the second base class; handing out the bare object
        // pointer would give callers the wrong address.
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }
    // False once the action is deleted or has left its last menu. Methods that use m_action
    // without a check of their own rely on callers asking this first.
    bool isValid() const override { return m_action && owner(); }
    QObject* object() const override { return m_action; }

    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(owner()); }
    // The submenu itself is the one child; its items are children of the submenu's own interface.
    int childCount() const override { return m_action->menu() ? 1 : 0; }
    QAccessibleInterface* child(int index) const override
    {
        return index == 0 && m_action->menu() ? QAccessible::queryAccessibleInterface(m_action->menu())
                                              : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        // Compares the objects behind the interfaces, not the interface pointers.
        return child && m_action->menu() && child->object() == m_action->menu() ? 0 : -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        QAccessibleInterface* submenu = child(0);
        return submenu && submenu->rect().contains(x, y) ? submenu : nullptr;
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name)
            return spokenCaption(m_action->text());
        if (kind == QAccessible::Accelerator) {
            if (!m_action->shortcut().isEmpty())
                return m_action->shortcut().toString(QKeySequence::NativeText);
            // Without a shortcut the caption's mnemonic stands in: "&Uusi" gives Alt+U where the
            // platform has mnemonics.
            return QKeySequence::mnemonic(m_action->text()).toString(QKeySequence::NativeText);
        }
        return {};
    }
    void setText(QAccessible::Text /*kind*/, const QString& /*text*/) override {}
    QRect rect() const override
    {
        QWidget* shown = owner();
        QRect place;
        if (auto* menu = qobject_cast<QMenu*>(shown))
            place = menu->actionGeometry(m_action);
        else if (auto* bar = qobject_cast<QMenuBar*>(shown))
            place = bar->actionGeometry(m_action);
        // The geometry is in the holder's coordinates, while accessibility works in screen
        // coordinates. An item without a holder has an empty rectangle.
        return shown ? place.translated(shown->mapToGlobal(QPoint(0, 0))) : place;
    }
    QAccessible::Role role() const override
    {
        return m_action->isSeparator() ? QAccessible::Separator : QAccessible::MenuItem;
    }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        QWidget* shown = owner();
        if (!shown || !shown->isVisible() || !m_action->isVisible())
            s.invisible = true;
        if (m_action->isSeparator() || !m_action->isEnabled())
            s.disabled = true;
        // The holder's active action is the highlighted item, so that is what is reported as
        // focused; the action is no widget and has no focus itself.
        if (auto* menu = qobject_cast<QMenu*>(shown); menu && menu->activeAction() == m_action)
            s.focused = true;
        if (auto* bar = qobject_cast<QMenuBar*>(shown); bar && bar->activeAction() == m_action)
            s.focused = true;
        s.focusable = !m_action->isSeparator();
        s.checkable = m_action->isCheckable();
        s.checked = m_action->isChecked();
        if (m_action->menu()) {
            s.hasPopup = true;
            s.expandable = true;
            s.expanded = m_action->menu()->isVisible();
            s.collapsed = !s.expanded;
        }
        return s;
    }

    QStringList actionNames() const override
    {
        if (m_action->isSeparator())
            return {};
        // An item offers either opening its submenu or being pressed, so a reader announces what
        // will happen.
        return {m_action->menu() ? showMenuAction() : pressAction()};
    }
    void doAction(const QString& name) override
    {
        if (!m_action->isEnabled())
            return;
        if (name == pressAction()) {
            m_action->trigger();
            return;
        }
        if (name != showMenuAction() || !m_action->menu())
            return;
        // Asked again while the submenu shows, this closes it. Otherwise the holder that owner()
        // chose makes the item its active one.
        if (m_action->menu()->isVisible())
            m_action->menu()->hide();
        else if (auto* bar = qobject_cast<QMenuBar*>(owner()))
            bar->setActiveAction(m_action);
        else if (auto* menu = qobject_cast<QMenu*>(owner()))
            menu->setActiveAction(m_action);
    }
    QStringList keyBindingsForAction(const QString& /*name*/) const override { return {}; }

private:
    // The menu the item shows in: an action may stand in several (the welcome window's pop-ups
    // hold the main window's items, the menu bar's overflow pop-up its menus), and the one on
    // screen is the one read, a pop-up before the menu bar under it.
    QWidget* owner() const
    {
        if (!m_action)
            return nullptr;
        // With a hidden menu first, a visible bar second and a visible pop-up third, the loop
        // returns the pop-up; without the pop-up it gives the bar. If nothing is visible the first
        // holder serves, so items of a closed menu still have a parent.
        QWidget* first = nullptr;
        QWidget* shownBar = nullptr;
        for (QObject* holder : m_action->associatedObjects()) {
            auto* widget = qobject_cast<QWidget*>(holder);
            if (!widget || !holds(widget, m_action))
                continue;
            if (widget->isVisible() && qobject_cast<QMenu*>(widget))
                return widget;
            if (widget->isVisible() && !shownBar)
                shownBar = widget;
            if (!first)
                first = widget;
        }
        return shownBar ? shownBar : first;
    }

    // Turns null when the action is deleted, so an interface still held then becomes invalid
    // instead of dangling.
    QPointer<QAction> m_action;
};

QAccessibleInterface* menuItemFactory(const QString& className, QObject* object)
{
    // Returning null leaves the object to Qt's other factories, as happens below for an action
    // that no menu holds.
    if (className != QLatin1String("QAction"))
        return nullptr;
    auto* action = qobject_cast<QAction*>(object);
    if (!action)
        return nullptr;
    for (QObject* holder : action->associatedObjects()) {
        if (auto* widget = qobject_cast<QWidget*>(holder); widget && holds(widget, action))
            return new MenuItem(action);
    }
    return nullptr;
}

} // namespace

void MenuItemAccessible::install()
{
    // The initialiser of a local static runs on the first call only, so later calls do nothing.
    static const bool installed = [] {
        QAccessible::installFactory(menuItemFactory);
        return true;
    }();
    Q_UNUSED(installed)
}

} // namespace mirvano
