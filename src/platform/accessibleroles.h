#pragma once

#include <QAccessible>
#include <QCheckBox>

class QWidget;

namespace mirvano {

// Tells assistive technology what a control does where its Qt class says something else: a window
// built on a plain widget is a window, and a check box of a group of which one is always chosen
// is a radio button. The program's look stays as it is.
class AccessibleRoles final {
public:
    // The widget is announced in the role.
    static void announceAs(QWidget& widget, QAccessible::Role role);
};

// A check box of a group of which one is always chosen: it looks a check box and is announced as a
// radio button, checked or not, pressed by its action.
class RadioCheckBox final : public QCheckBox {
    Q_OBJECT
public:
    explicit RadioCheckBox(QWidget* parent = nullptr);
};

} // namespace mirvano
