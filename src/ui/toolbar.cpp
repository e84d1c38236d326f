/*
 * Builds the row of toolbar images from the command table and keeps their pictures, the tag tip
 * and the hint in step with the pointer and the keyboard focus. A move over an image, or focus on
 * it, reaches pointerOverImage(), which resets the others before raising this one. Moves over the
 * frame, the strip or the tip come through eventFilter() and end in leaveImages(). The images
 * trigger their commands themselves; the toolbar listens to some of those actions only to clear
 * what they leave raised. The frame has to be made first, as the strip, lines and images are its
 * children.
 */
#include "ui/toolbar.h"

#include "platform/twips.h"
#include "platform/widgetgeometry.h"
#include "platform/windowcontrols.h"
#include "ui/artwork.h"
#include "ui/commandregistry.h"
#include "ui/commandtable.h"
#include "ui/toolbarframe.h"
#include "ui/toolbarimage.h"
#include "ui/toolbarkeyboard.h"

#include <QAction>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>

#include <algorithm>

namespace mirvano {

namespace {
// These sizes are in twips, 1440 to the inch: at 96 dots per inch 15 twips make one pixel, so an
// image is 32 pixels square and a line one pixel wide.
constexpr int frameWidth = 8130;
constexpr int imageSize = 480;
// The tag tip stands this much above the image's bottom edge.
constexpr int tagTipRise = 70;
constexpr int lineWidth = 15;

// The images whose click starts a window or a dialog: the tag tip and the raised picture
// would otherwise stay behind it.
constexpr Command resetByClick[] = {Command::NewCardFile, Command::OpenCardFile,   Command::PrintCard,
                                    Command::CardList,    Command::ChangeTemplate, Command::Settings,
                                    Command::Help};

QFrame* line(QWidget* parent, int left, int top, int height, const QColor& colour)
{
    auto* line = new QFrame(parent);
    // Without this the palette colour set below would not be painted.
    line->setAutoFillBackground(true);
    QPalette palette = line->palette();
    palette.setColor(QPalette::Window, colour);
    line->setPalette(palette);
    // Lets moves over the line reach the frame, where they count as moves over the background.
    line->setAttribute(Qt::WA_TransparentForMouseEvents);
    WidgetGeometry::place(line, left, top, lineWidth, height);
    return line;
}
} // namespace

QString Toolbar::allImagesKey()
{
    // Must differ from the keys in the command table, or a full reset would pass over the image
    // with that key.
    return QStringLiteral("kaikki");
}

Toolbar::Toolbar(CommandRegistry& commands, QWidget* client) : QObject(client)
{
    m_frame = new ToolbarFrame(client);
    m_frame->setObjectName(QStringLiteral("Frame1"));
    m_frame->setFrameShape(QFrame::StyledPanel);
    m_frame->setMouseTracking(true);
    m_frame->installEventFilter(this);
    WidgetGeometry::place(m_frame, 0, -75, frameWidth, 540);
    m_strip = new QLabel(m_frame);
    m_strip->setObjectName(QStringLiteral("Image4"));
    m_strip->setMouseTracking(true);
    m_strip->installEventFilter(this);
    WidgetGeometry::place(m_strip, 0, 45, 8115, 135);
    addSeparators();
    addImages(commands, client);
    // A child of the client, not of the frame: the frame ends at -75 + 540 = 465 twips and would
    // cut off a tip that hangs below it.
    m_tagTip = new QLabel(client);
    m_tagTip->setObjectName(QStringLiteral("TagTip"));
    m_tagTip->setAutoFillBackground(true);
    QPalette tip = m_tagTip->palette();
    tip.setColor(QPalette::Window, QColor(0xFF, 0xFF, 0xC0));
    tip.setColor(QPalette::WindowText, Qt::black);
    m_tagTip->setPalette(tip);
    m_tagTip->setFrameShape(QFrame::Box);
    m_tagTip->setMouseTracking(true);
    m_tagTip->installEventFilter(this);
    WidgetGeometry::place(m_tagTip, 4665, 480);
    m_tagTip->hide();
}

void Toolbar::addImages(CommandRegistry& commands, QWidget* client)
{
    const int side = Twips::toPixels(imageSize, client->logicalDpiX());
    // Made in the order they stand, which is the order the keyboard and screen readers go.
    QList<const CommandSpec*> specs;
    for (const CommandSpec& spec : commandTable()) {
        if (spec.hasToolbarImage())
            specs << &spec;
    }
    // Images with the same left edge keep their order from the table.
    std::stable_sort(specs.begin(), specs.end(), [](const CommandSpec* a, const CommandSpec* b) {
        return a->toolbar.left < b->toolbar.left;
    });
    for (const CommandSpec* imageSpec : std::as_const(specs)) {
        const CommandSpec& spec = *imageSpec;
        // The artwork takes three quarters of the image's side, 24 of 32 pixels, which leaves a
        // margin around it.
        const QPixmap artwork =
            Artwork::picture(QStringLiteral("toolbar/") + QString::fromUtf8(spec.toolbar.key),
                             QSize(side * 3 / 4, side * 3 / 4));
        auto* image = new ToolbarImage(spec, commands.action(spec.command),
                                       ToolbarPictures::derive(artwork, side), m_frame);
        // The frame starts 75 twips above the client area, so adding 75 puts the image at its
        // table position as measured in the window.
        WidgetGeometry::place(image, spec.toolbar.left, spec.toolbar.top + 75, imageSize, imageSize);
        connect(image, &ToolbarImage::pointerMoved, this, [this, image] { pointerOverImage(*image); });
        connect(image, &ToolbarImage::focusEntered, this, [this, image] { pointerOverImage(*image); });
        connect(image, &ToolbarImage::focusLeft, this, &Toolbar::leaveImages);
        m_images << image;
    }
    // The frame keeps its own copy of the list, so it is given only when all images are in it.
    m_frame->setImages(m_images);
    // Owned by the client widget, in whose window F6 works.
    new ToolbarKeyboard(m_images, client);
    // Connected to the action, not the image, so the reset also follows when the command is run
    // from elsewhere.
    for (const Command command : resetByClick)
        connect(commands.action(command), &QAction::triggered, this, &Toolbar::leaveImages);
}

void Toolbar::addSeparators()
{
    // A grey line with a white one beside it between the groups of images.
    for (const int left : {1260, 2490, 4410, 4875, 5700}) {
        // Grey at 1260 and white at 1275, for example: one line width apart, so the two touch
        // without overlapping.
        line(m_frame, left, 180, 240, QColor(0x80, 0x80, 0x80));
        line(m_frame, left + 15, 180, 240, Qt::white);
    }
    line(m_frame, 0, 0, 240, QColor(0x80, 0x80, 0x80));
}

void Toolbar::resetImages(const QString& exceptKey)
{
    for (ToolbarImage* image : std::as_const(m_images)) {
        // The disabled picture follows the action's state, not the pointer; resetting it would
        // make an unavailable command look available.
        if (image->key() == exceptKey || image->showsDisabled())
            continue;
        if (image->picture() != ToolbarImage::Picture::Normal)
            image->showPicture(ToolbarImage::Picture::Normal);
    }
}

void Toolbar::leaveImages()
{
    hideTagTip();
    resetImages(allImagesKey());
}

void Toolbar::resetImagesOnPressIn(QWidget* widget)
{
    // In eventFilter() a press resets the images only for widgets other than the toolbar's own
    // three.
    widget->installEventFilter(this);
}

void Toolbar::hideTagTip()
{
    m_tagTip->hide();
}

void Toolbar::pointerOverImage(ToolbarImage& image)
{
    resetImages(image.key());
    // Only a normal picture is raised, so a pressed image stays pressed while the pointer moves on
    // it, and a disabled one stays disabled.
    if (image.picture() == ToolbarImage::Picture::Normal)
        image.showPicture(ToolbarImage::Picture::Raised);
    // A disabled image still says what it is for.
    Q_EMIT hintRequested(image.hint(), image.hintTitle());
    if (!m_tagTipsOn)
        return;
    // The tip of the image the pointer came from may still be showing.
    if (image.showsDisabled())
        hideTagTip();
    else
        showTagTip(image);
}

void Toolbar::showTagTip(const ToolbarImage& image)
{
    // Under the middle of the image, its place in the toolbar frame taken as the window's.
    const QPoint place = image.designPlace();
    m_tagTip->setText(image.tag());
    // The size must follow the new text before the tip is shown. For an image at left 1320 and top
    // 0 the tip then goes to 1560, 410.
    m_tagTip->adjustSize();
    WidgetGeometry::place(m_tagTip, place.x() + imageSize / 2, place.y() + imageSize - tagTipRise);
    m_tagTip->show();
    m_tagTip->raise();
}

bool Toolbar::eventFilter(QObject* watched, QEvent* event)
{
    const bool ownWidget = watched == m_frame || watched == m_strip || watched == m_tagTip;
    if (event->type() == QEvent::MouseButtonPress && !ownWidget)
        resetImages(allImagesKey());
    if (event->type() == QEvent::MouseMove && ownWidget) {
        // The frame also hears the moves its strip passes on, which the strip has answered.
        const auto* move = static_cast<QMouseEvent*>(event);
        if (!static_cast<QWidget*>(watched)->childAt(move->position().toPoint())) {
            leaveImages();
            Q_EMIT backgroundPointerMoved();
        }
    }
    // Nothing is consumed here; the watched widget still gets its event.
    return QObject::eventFilter(watched, event);
}

void Toolbar::nameControls(WindowControls& controls) const
{
    controls.set(WindowControl::Toolbar, m_frame);
}

} // namespace mirvano
