/*
 * Walks a window's accessibility tree to collect naming and structure problems as lines of text,
 * to list the tree, or to find the node of an object. walk() goes depth first over the visible
 * nodes and hands a visitor the node with the parent it was reached through.
 * accessibilityProblems() checks that link in both directions and passes the node to checkNode(),
 * which compares its role and name with what the widget shows. No state is kept between calls.
 */
#include "accessibletree.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QGroupBox>
#include <QLabel>
#include <QWidget>

#include <algorithm>
#include <functional>
#include <optional>

namespace mirvano::test {

namespace {

// The roles of controls a user works: each must say what it is.
bool isControl(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::Button:
    case QAccessible::ButtonMenu:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::EditableText:
    case QAccessible::List:
    case QAccessible::SpinBox:
    case QAccessible::Slider:
    case QAccessible::MenuItem:
    case QAccessible::PageTab:
        return true;
    default:
        return false;
    }
}

// A single & marks the shortcut letter and is dropped, a doubled one stands for a real &: "&Avaa"
// gives "Avaa" and "A && B" gives "A & B". A & at the very end stays, because no character follows
// it.
QString withoutMnemonic(const QString& caption)
{
    QString shown;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == QLatin1Char('&') && i + 1 < caption.size())
            ++i;
        shown += caption[i];
    }
    return shown;
}

QString describe(QAccessibleInterface* node)
{
    const QObject* object = node->object();
    const QString name = object ? object->objectName() : QString();
    // The last three values go in with one arg() call, so a % sequence inside a name is not taken
    // for a place marker.
    return QStringLiteral("%1 \"%2\" (%3 %4)")
        .arg(int(node->role()))
        .arg(node->text(QAccessible::Name),
             object ? QString::fromLatin1(object->metaObject()->className()) : "", name);
}

QString enclosingFrameCaption(const QWidget* widget)
{
    // The nearest group box decides, even one with an empty title, and the search ends at the
    // window. An empty result means there is no frame caption to compare with.
    for (const QWidget* up = widget->parentWidget(); up && !up->isWindow(); up = up->parentWidget()) {
        if (const auto* frame = qobject_cast<const QGroupBox*>(up))
            return withoutMnemonic(frame->title());
    }
    return {};
}

// What the node's widget shows, where that is what it must be named; nullopt where the
// program chose another name on purpose or the widget shows no caption of its own.
std::optional<QString> shownCaption(QAccessibleInterface* node)
{
    auto* widget = qobject_cast<QWidget*>(node->object());
    if (!widget || !widget->accessibleName().isEmpty())
        return std::nullopt;
    if (auto* button = qobject_cast<QAbstractButton*>(widget); button && !button->text().isEmpty())
        return withoutMnemonic(button->text()).simplified();
    // The class name is compared exactly, which leaves out subclasses of QLabel, as the pixmap
    // test leaves out labels that show a picture.
    if (auto* label = qobject_cast<QLabel*>(widget);
        label && qstrcmp(widget->metaObject()->className(), "QLabel") == 0 && label->pixmap().isNull())
        return withoutMnemonic(label->text()).simplified();
    return std::nullopt;
}

// The checks are independent, so one node can add several lines. A control with an empty name is
// reported as unnamed and skipped by the test for words.
void checkNode(QAccessibleInterface* node, QAccessibleInterface* parent, QStringList& problems)
{
    const QString name = node->text(QAccessible::Name);
    const QAccessible::Role role = node->role();
    if (name.contains(QLatin1Char('\t')) || name.contains(QLatin1Char('\n')) || name != name.trimmed() ||
        name.contains(QLatin1String("  ")))
        problems << QStringLiteral("padded or split name: ") + describe(node);
    if (isControl(role) && name.isEmpty())
        problems << QStringLiteral("unnamed control: ") + describe(node);
    // "<" or "..." says nothing read aloud: a control is named in words.
    const bool inWords =
        std::any_of(name.cbegin(), name.cend(), [](QChar c) { return c.isLetterOrNumber(); });
    // A box reads as its value on this desktop, which reads its label through a relation.
    if (isControl(role) && !name.isEmpty() && !inWords && role != QAccessible::EditableText &&
        role != QAccessible::ComboBox)
        problems << QStringLiteral("named by a sign, not in words: ") + describe(node);
    if (role == QAccessible::Separator && parent->role() != QAccessible::PopupMenu &&
        parent->role() != QAccessible::MenuBar)
        problems << QStringLiteral("separator outside a menu: ") + describe(node);
    if (const std::optional<QString> caption = shownCaption(node); caption && *caption != name)
        problems << QStringLiteral("named otherwise than it shows (\"%1\"): ").arg(*caption) + describe(node);
    // Nodes that stand for no widget, such as the items of a list, have no button class or frame
    // to compare and skip these checks.
    if (auto* widget = qobject_cast<QWidget*>(node->object())) {
        if (auto* button = qobject_cast<QAbstractButton*>(widget);
            button && role != QAccessible::Button && role != QAccessible::ButtonMenu &&
            role != QAccessible::CheckBox && role != QAccessible::RadioButton && role != QAccessible::PageTab)
            problems << QStringLiteral("a button in another role: ") + describe(node);
        const QString frame = enclosingFrameCaption(widget);
        if (role == QAccessible::Graphic && !frame.isEmpty() && name == frame)
            problems << QStringLiteral("a picture named by its frame: ") + describe(node);
    }
}

// Visits a node before its children. The starting node itself is not passed to visit, and an
// invisible child is skipped with everything under it.
void walk(QAccessibleInterface* node,
          const std::function<void(QAccessibleInterface*, QAccessibleInterface*)>& visit)
{
    for (int i = 0; i < node->childCount(); ++i) {
        QAccessibleInterface* child = node->child(i);
        if (!child || !child->isValid() || child->state().invisible)
            continue;
        visit(child, node);
        walk(child, visit);
    }
}

} // namespace

QStringList accessibilityProblems(QWidget& window)
{
    QStringList problems;
    QAccessibleInterface* root = QAccessible::queryAccessibleInterface(&window);
    if (!root)
        return {QStringLiteral("the window has no accessible interface")};
    walk(root, [&problems](QAccessibleInterface* node, QAccessibleInterface* parent) {
        QAccessibleInterface* claimed = node->parent();
        // parent is the node whose child list led here. The node must name the same object as its
        // parent, and that parent must find the node among its children; indexOfChild() gives -1
        // when it does not.
        if (!claimed || claimed->object() != parent->object() || parent->indexOfChild(node) < 0)
            problems << QStringLiteral("its parent does not hold it: ") + describe(node);
        checkNode(node, parent, problems);
    });
    return problems;
}

QStringList accessibleOutline(QWidget& window)
{
    QStringList lines;
    walk(QAccessible::queryAccessibleInterface(&window),
         [&lines](QAccessibleInterface* node, QAccessibleInterface*) { lines << describe(node); });
    return lines;
}

QAccessibleInterface* findAccessible(QAccessibleInterface* root, const QObject* object)
{
    QAccessibleInterface* found = nullptr;
    // walk() cannot be stopped early, so the test on found keeps the first match in depth-first
    // order.
    walk(root, [&](QAccessibleInterface* node, QAccessibleInterface*) {
        if (!found && node->object() == object)
            found = node;
    });
    return found;
}

} // namespace mirvano::test
