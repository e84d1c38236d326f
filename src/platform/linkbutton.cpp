/*
 * Draws a caption that works as a button, moves the keyboard focus between such captions and
 * describes them to screen readers. The first button made installs accessibleFactory, through
 * which Qt gets the two interface classes here, one for the button and one for its pop-up. These
 * keep no state of their own but read the widget, its menu and the menu's actions when asked.
 * Their parent and child answers must agree, so that a reader can walk from the button into the
 * menu and back.
 */
#include "platform/linkbutton.h"

#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMenu>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

#include <algorithm>

namespace mirvano {

namespace {
// Room for the focus frame: sizeHint adds it on each side of the caption and paintEvent takes it
// off again, so both must use the same value.
constexpr int focusMargin = 2;

class LinkButtonAccessible final : public QAccessibleWidget {
public:
    explicit LinkButtonAccessible(LinkButton* button) : QAccessibleWidget(button, QAccessible::Button) {}

    // Worked out at each call, as addPopup may come after this interface was made with the plain
    // button role.
    QAccessible::Role role() const override
    {
        return link()->popup() ? QAccessible::ButtonMenu : QAccessible::Button;
    }
    QString text(QAccessible::Text kind) const override
    {
        // Without a name set on the widget the caption serves, less its mnemonic mark: "&Avaa" is
        // read as "Avaa".
        if (kind == QAccessible::Name && link()->accessibleName().isEmpty())
            return QString(link()->text()).remove(QLatin1Char('&'));
        return QAccessibleWidget::text(kind);
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.pressed = link()->isDown();
        if (QMenu* popup = link()->popup()) {
            s.hasPopup = true;
            s.expandable = true;
            s.expanded = popup->isVisible();
            s.collapsed = !s.expanded;
        }
        return s;
    }
    int childCount() const override { return link()->popup() ? 1 : 0; }
    QAccessibleInterface* child(int index) const override
    {
        return index == 0 && link()->popup() ? QAccessible::queryAccessibleInterface(link()->popup())
                                             : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return child && link()->popup() && child->object() == link()->popup() ? 0 : -1;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& name) override
    {
        if (name == pressAction() && link()->isEnabled())
            link()->click();
    }

private:
    LinkButton* link() const { return static_cast<LinkButton*>(widget()); }
};

class LinkPopupAccessible final : public QAccessibleWidget {
public:
    explicit LinkPopupAccessible(QMenu* menu) : QAccessibleWidget(menu, QAccessible::PopupMenu) {}

    QAccessibleInterface* parent() const override
    {
        // The parent widget is the button given to LinkPopup's constructor, the same one whose
        // interface returns this menu as its child.
        return QAccessible::queryAccessibleInterface(widget()->parentWidget());
    }
    int childCount() const override { return int(widget()->actions().size()); }
    QAccessibleInterface* child(int index) const override
    {
        const QList<QAction*> items = widget()->actions();
        return index >= 0 && index < items.size() ? QAccessible::queryAccessibleInterface(items[index])
                                                  : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        // An object that is no action casts to null, which the list does not hold, so the answer
        // is -1.
        return child ? int(widget()->actions().indexOf(qobject_cast<QAction*>(child->object()))) : -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        auto* menu = static_cast<QMenu*>(widget());
        // The point comes in screen coordinates, while actionAt expects the menu's own.
        QAction* item = menu->actionAt(menu->mapFromGlobal(QPoint(x, y)));
        return item ? QAccessible::queryAccessibleInterface(item) : nullptr;
    }
};

QAccessibleInterface* accessibleFactory(const QString& className, QObject* object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    // The name comes from the meta-object, namespace included. Renaming a class or the namespace
    // without changing these texts would bring back Qt's plain interface, and the casts rest on
    // the match.
    if (className == QLatin1String("mirvano::LinkButton"))
        return new LinkButtonAccessible(static_cast<LinkButton*>(object));
    if (className == QLatin1String("mirvano::LinkPopup"))
        return new LinkPopupAccessible(static_cast<QMenu*>(object));
    return nullptr;
}
} // namespace

LinkButton::LinkButton(const QString& caption, QWidget* parent) : QAbstractButton(parent)
{
    static const bool installed = [] {
        QAccessible::installFactory(accessibleFactory);
        return true;
    }();
    Q_UNUSED(installed)
    setText(caption);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
}

LinkPopup::LinkPopup(LinkButton* button) : QMenu(button) {}

QMenu* LinkButton::addPopup()
{
    m_popup = new LinkPopup(this);
    return m_popup;
}

QSize LinkButton::sizeHint() const
{
    const QSize text = fontMetrics().size(Qt::TextShowMnemonic, QAbstractButton::text());
    return text + QSize(2 * focusMargin, 2 * focusMargin);
}

void LinkButton::paintEvent(QPaintEvent* /*event*/)
{
    QStylePainter painter(this);
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    painter.drawText(rect().adjusted(focusMargin, focusMargin, -focusMargin, -focusMargin),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, text());
    if (!hasFocus())
        return;
    QStyleOptionFocusRect focus;
    focus.initFrom(this);
    // Drawn however the focus came, as a label shows no other sign of it.
    focus.state |= QStyle::State_KeyboardFocusChange;
    painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
}

void LinkButton::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // The keypad's Enter carries KeypadModifier and still counts as plain. With Ctrl, Alt or
        // Shift the key goes on to QAbstractButton, as Space does.
        if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
            click();
            return;
        }
        break;
    case Qt::Key_Up:
    case Qt::Key_Left:
        focusNeighbour(-1);
        return;
    case Qt::Key_Down:
    case Qt::Key_Right:
        focusNeighbour(1);
        return;
    default:
        break;
    }
    QAbstractButton::keyPressEvent(event);
}

// Looks among the parent's direct children, so the button must have a parent. Nothing wraps round:
// in a column of three, a step of 1 from index 2 gives 3, and the focus stays where it is.
void LinkButton::focusNeighbour(int step)
{
    QList<LinkButton*> column;
    for (QObject* sibling : parentWidget()->children()) {
        auto* link = qobject_cast<LinkButton*>(sibling);
        if (link && link->isVisibleTo(parentWidget()) && link->isEnabled())
            column << link;
    }
    // The children do not come in order of position. Links at equal height keep the order they
    // had, which a plain sort would not promise.
    std::stable_sort(column.begin(), column.end(),
                     [](const LinkButton* a, const LinkButton* b) { return a->y() < b->y(); });
    const qsizetype at = column.indexOf(this) + step;
    if (at >= 0 && at < column.size())
        column[at]->setFocus(step < 0 ? Qt::BacktabFocusReason : Qt::TabFocusReason);
}

} // namespace mirvano
