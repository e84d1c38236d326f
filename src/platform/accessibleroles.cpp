/*
 * Supplies Qt's accessibility layer with interfaces for widgets whose class does not tell their
 * role. announceAs stores the role as a dynamic property on the widget, the RadioCheckBox
 * constructor needs no property, and both make sure the factory chosenRole is installed. When an
 * interface is asked for, Qt calls that factory, which reads the class or the property and
 * answers, or returns null so that Qt goes on looking.
 */
#include "platform/accessibleroles.h"

#include <QAbstractButton>
#include <QAccessibleWidget>
#include <QVariant>

namespace mirvano {

namespace {

const char* const roleProperty = "mirvanoAccessibleRole";

class RadioButtonAccessible final : public QAccessibleWidget {
public:
    explicit RadioButtonAccessible(QAbstractButton* box) : QAccessibleWidget(box, QAccessible::RadioButton) {}

    QAccessible::State state() const override
    {
        QAccessible::State shown = QAccessibleWidget::state();
        shown.checkable = true;
        shown.checked = button()->isChecked();
        return shown;
    }
    QString text(QAccessible::Text kind) const override
    {
        // A name set on the widget wins; without one the button's visible text is announced.
        if (kind == QAccessible::Name && button()->accessibleName().isEmpty())
            return button()->text();
        return QAccessibleWidget::text(kind);
    }
    QStringList actionNames() const override
    {
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& name) override
    {
        // click() acts as a user's press does, so the box toggles and its signals are sent.
        if (name == pressAction())
            button()->click();
        else
            QAccessibleWidget::doAction(name);
    }

private:
    // The cast holds because the constructor accepts nothing but a QAbstractButton.
    QAbstractButton* button() const { return static_cast<QAbstractButton*>(widget()); }
};

// Asked with each class name of the object, most derived first, after Qt's own factory: a class of
// Qt's is answered by Qt, so the controls this speaks for are classes of ours.
QAccessibleInterface* chosenRole(const QString& className, QObject* object)
{
    if (auto* box = qobject_cast<RadioCheckBox*>(object);
        box && className == QLatin1String("mirvano::RadioCheckBox"))
        return new RadioButtonAccessible(box);
    auto* widget = qobject_cast<QWidget*>(object);
    // Qt also asks with the names of base classes; only the widget's own class name is answered
    // here.
    if (!widget || className != QLatin1String(widget->metaObject()->className()))
        return nullptr;
    const QVariant role = widget->property(roleProperty);
    if (!role.isValid())
        return nullptr;
    return new QAccessibleWidget(widget, QAccessible::Role(role.toInt()));
}

void installFactoryOnce()
{
    static const bool installed = [] {
        QAccessible::installFactory(chosenRole);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace

void AccessibleRoles::announceAs(QWidget& widget, QAccessible::Role role)
{
    installFactoryOnce();
    // Qt keeps the interface it has made for an object, so the role must be set before the
    // widget's interface is first asked for.
    widget.setProperty(roleProperty, int(role));
}

RadioCheckBox::RadioCheckBox(QWidget* parent) : QCheckBox(parent)
{
    installFactoryOnce();
}

} // namespace mirvano
