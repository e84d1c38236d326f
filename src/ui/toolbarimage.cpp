/*
 * Shows one toolbar command as a picture and runs its action by mouse or through assistive
 * technology. The current picture is also the image's state: pressing, releasing and the action's
 * enabled state change it through showPicture(), and click() refuses while it is the disabled one.
 * Moves and focus changes are only signalled, leaving it to the listener to raise or reset images.
 * The accessible class at the top reads the same picture, so what is heard agrees with what is
 * seen.
 */
#include "ui/toolbarimage.h"

#include "ui/commandtable.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QMouseEvent>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

namespace mirvano {

namespace {
class ToolbarImageAccessible final : public QAccessibleWidget {
public:
    explicit ToolbarImageAccessible(ToolbarImage* image) : QAccessibleWidget(image, QAccessible::Button) {}

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name)
            return image()->tag().trimmed();
        if (kind == QAccessible::Accelerator)
            return image()->action()->shortcut().toString(QKeySequence::NativeText);
        return QAccessibleWidget::text(kind);
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        // Read from the picture, since the image does not disable its widget when the command is
        // unavailable.
        s.disabled = image()->showsDisabled();
        s.pressed = image()->picture() == ToolbarImage::Picture::Pressed;
        // Reached through the toolbar's keys rather than the tab chain.
        s.focusable = true;
        return s;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& name) override
    {
        // Takes the same path as the mouse, so a disabled image ignores it, though no pressed
        // picture is shown.
        if (name == pressAction())
            image()->click();
    }

private:
    ToolbarImage* image() const { return static_cast<ToolbarImage*>(widget()); }
};

QAccessibleInterface* accessibleFactory(const QString& className, QObject* object)
{
    if (className == QLatin1String("mirvano::ToolbarImage") && object && object->isWidgetType())
        return new ToolbarImageAccessible(static_cast<ToolbarImage*>(object));
    return nullptr;
}
} // namespace

void ToolbarImage::installAccessibility()
{
    // Registered once, when the first image is constructed.
    static const bool installed = [] {
        QAccessible::installFactory(accessibleFactory);
        return true;
    }();
    Q_UNUSED(installed)
}

ToolbarImage::ToolbarImage(const CommandSpec& spec, QAction* action, ToolbarPictures pictures,
                           QWidget* parent)
    : QLabel(parent), m_action(action), m_key(QString::fromUtf8(spec.toolbar.key)),
      m_tag(QString::fromUtf8(spec.toolbar.tag)), m_hint(QString::fromUtf8(spec.toolbar.hint)),
      m_hintTitle(QString::fromUtf8(spec.toolbar.hintTitle)),
      m_designPlace(spec.toolbar.left, spec.toolbar.top), m_hasDisabled(spec.flags & HasDisabledPicture),
      m_triggersOnPress(spec.flags & TriggersOnPress), m_pictures(std::move(pictures))
{
    installAccessibility();
    setObjectName(QString::fromUtf8(spec.toolbar.objectName));
    setAccessibleName(m_tag.trimmed());
    setAlignment(Qt::AlignCenter);
    setMouseTracking(true);
    setFrameShape(QFrame::NoFrame);
    // followAction() changes the picture only when the disabled state differs, so a first picture
    // has to be in place before it runs.
    showPicture(Picture::Normal);
    connect(m_action, &QAction::changed, this, &ToolbarImage::followAction);
    followAction();
    // The command's key reaches its action through the image too, so it works while its menu is
    // hidden and a pop-up it opens knows where the image stands.
    addAction(m_action);
}

void ToolbarImage::followAction()
{
    // Without a disabled picture the image looks the same whatever the action's state.
    if (!m_hasDisabled)
        return;
    const bool disabled = !m_action->isEnabled();
    // The action signals a change of text or shortcut as well. Comparing first keeps a raised or
    // pressed image from dropping back to normal on such a change.
    if (disabled != (m_picture == Picture::Disabled))
        showPicture(disabled ? Picture::Disabled : Picture::Normal);
}

void ToolbarImage::showPicture(Picture picture)
{
    // Taken before m_picture is overwritten, as showsDisabled() would otherwise tell the new
    // state.
    const bool wasDisabled = showsDisabled();
    m_picture = picture;
    switch (picture) {
    case Picture::Normal:
        setPixmap(m_pictures.normal);
        break;
    case Picture::Raised:
        setPixmap(m_pictures.raised);
        break;
    case Picture::Pressed:
        setPixmap(m_pictures.pressed);
        break;
    case Picture::Disabled:
        setPixmap(m_pictures.disabled);
        break;
    }
    if (wasDisabled != showsDisabled() && QAccessible::isActive()) {
        QAccessible::State changed;
        // Marks which state changed, not its new value; listeners read that from state().
        changed.disabled = true;
        QAccessibleStateChangeEvent event(this, changed);
        QAccessible::updateAccessibility(&event);
    }
}

void ToolbarImage::click()
{
    if (!showsDisabled())
        m_action->trigger();
}

void ToolbarImage::mousePressEvent(QMouseEvent* event)
{
    QLabel::mousePressEvent(event);
    // Other buttons neither change the picture nor run the command.
    if (event->button() != Qt::LeftButton || showsDisabled())
        return;
    showPicture(Picture::Pressed);
    // The command runs while the image still looks pressed; the release then only raises the
    // picture.
    if (m_triggersOnPress)
        click();
}

void ToolbarImage::mouseReleaseEvent(QMouseEvent* event)
{
    QLabel::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton || showsDisabled())
        return;
    // Raised before the command runs: the toolbar resets its images when certain actions trigger,
    // and raising afterwards would undo that and leave the image standing out.
    showPicture(Picture::Raised);
    // Letting go outside the image cancels the command. One that already ran on the press must not
    // run a second time.
    if (!m_triggersOnPress && rect().contains(event->position().toPoint()))
        click();
}

void ToolbarImage::mouseMoveEvent(QMouseEvent* event)
{
    // Taken here, so the toolbar frame under the image does not take the move as its own.
    event->accept();
    Q_EMIT pointerMoved();
}

void ToolbarImage::focusInEvent(QFocusEvent* event)
{
    QLabel::focusInEvent(event);
    // Repaints so the focus rectangle appears; the loss of focus needs the same to remove it.
    update();
    Q_EMIT focusEntered();
}

void ToolbarImage::focusOutEvent(QFocusEvent* event)
{
    QLabel::focusOutEvent(event);
    update();
    Q_EMIT focusLeft();
}

void ToolbarImage::paintEvent(QPaintEvent* event)
{
    // The label paints first, so that the rectangle lies over the picture.
    QLabel::paintEvent(event);
    if (!hasFocus())
        return;
    QStylePainter painter(this);
    QStyleOptionFocusRect focus;
    focus.initFrom(this);
    // Drawn however the focus came, as a label shows no other sign of it.
    focus.state |= QStyle::State_KeyboardFocusChange;
    // One pixel in from each edge, which keeps the rectangle inside the image.
    focus.rect = rect().adjusted(1, 1, -1, -1);
    painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
}

} // namespace mirvano
