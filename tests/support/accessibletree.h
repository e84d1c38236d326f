#pragma once

#include <QStringList>

class QAccessibleInterface;
class QObject;
class QWidget;

namespace mirvano::test {

// What a screen reader finds wrong in a window, read from its accessibility tree as Qt hands
// it to the desktop: every shown node's parent holds it, every control a user works names
// itself, every name is one line without padding or mnemonic marks, and a control's role and
// name match what it shows (a button its caption, a label its text, a picture not its
// frame's caption). Each problem is one line naming the node; none, all is well.
QStringList accessibilityProblems(QWidget& window);

// Every shown node under the window, depth first, as "role: name" lines.
QStringList accessibleOutline(QWidget& window);

// The shown node under root whose object is object, or nullptr.
QAccessibleInterface* findAccessible(QAccessibleInterface* root, const QObject* object);

} // namespace mirvano::test
