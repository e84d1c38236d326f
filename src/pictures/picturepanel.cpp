/*
 * Keeps the picture, its caption, the indicator and the picture window in step with two bound card
 * fields, the picture reference and the division code. The session's signals bring in changes of
 * card, field, mode and walking. layOut() reads both fields and lets DivisionLayout::decide()
 * choose, then apply() loads the file and places the picture; the text box is only told its width,
 * by textBoxLaidOut. m_pictureShown holds whether the layout wants the picture, which walking can
 * hide meanwhile.
 */
#include "pictures/picturepanel.h"

#include "cards/cardsession.h"
#include "pictures/divisionlayout.h"
#include "pictures/picturefile.h"
#include "pictures/picturepath.h"
#include "pictures/picturewindow.h"
#include "platform/controls.h"
#include "platform/fittedpicture.h"
#include "platform/twips.h"
#include "platform/widgetgeometry.h"
#include "platform/windowcontrols.h"
#include "platform/workingfolder.h"
#include "ui/commandregistry.h"

#include <QAction>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QStyle>

namespace mirvano {

namespace {
const std::pair<PictureDivision, Command> divisionItems[] = {
    {PictureDivision::None, Command::NoDivision},
    {PictureDivision::Whole, Command::DivisionWhole},
    {PictureDivision::Half, Command::DivisionHalf},
    {PictureDivision::Third, Command::DivisionThird}};

// Hidden explicitly, so that showing the parent later does not bring the label up.
QLabel* hiddenLabel(QWidget* parent, const char* name, const QString& caption, int left, int top)
{
    QLabel* label = Controls::label(parent, name, caption, left, top);
    label->hide();
    return label;
}

// Its right edge where the area's right edge falls in pixels, so that a picture that ends where
// the text box would end does not stick out of the window by a pixel of rounding.
void placeByEdges(QWidget* widget, const QRect& twips)
{
    // At 96 dpi a pixel is 15 twips. With rounding to the nearest, x 368 and width 368 would give
    // 25 + 25 = 50, while the right edge 736 falls at 49, so the width becomes 24.
    const qreal dpi = widget->logicalDpiX();
    const int left = Twips::toPixels(twips.x(), dpi);
    widget->setGeometry(left, Twips::toPixels(twips.y(), dpi),
                        Twips::toPixels(twips.x() + twips.width(), dpi) - left,
                        Twips::toPixels(twips.height(), dpi));
}

bool isMinimised(const QWidget* window)
{
    // States combine: a window minimised from maximised can carry both flags, so the one bit is
    // tested and not the whole value.
    return window->windowState() & Qt::WindowMinimized;
}
} // namespace

// The client must already sit in its main window, since window() is asked only here. The widgets
// are children of the client or of the main window, which delete them; the session must outlive
// the panel, whose destructor still calls it.
PicturePanel::PicturePanel(CardSession& session, CommandRegistry& commands,
                           const WorkingFolder& workingFolder, QWidget* client)
    : QObject(client), m_session(session), m_commands(commands), m_workingFolder(workingFolder),
      m_mainWindow(client->window())
{
    m_picture = new FittedPicture(client);
    m_picture->setObjectName(QStringLiteral("k_KUVA"));
    m_picture->setAccessibleName(QStringLiteral("Kortin kuva"));
    m_picture->hide();
    // Shown or not, the picture never takes the clicks meant for a card box.
    m_picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    WidgetGeometry::place(m_picture, 360, DivisionLayout::pictureTop, 7800, DivisionLayout::pictureHeight);
    hiddenLabel(client, "P_Kuva", QString(), 345, DivisionLayout::pictureTop)
        ->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_pictureCaption = hiddenLabel(client, "Label5", QStringLiteral("Kuva:"), 4755, 1080);
    m_indicator = hiddenLabel(client, "Image1", QString(), 5490, 5160);
    m_indicator->setScaledContents(true);
    m_indicator->setPixmap(client->style()->standardIcon(QStyle::SP_FileDialogInfoView).pixmap(32, 32));
    // Named for what it tells, apart from the "Kuva" button.
    m_indicator->setAccessibleName(QStringLiteral("Kortilla on kuva"));
    m_indicator->setAccessibleDescription(QStringLiteral("Näyttää kortin tekstin kokonaan."));
    // A label takes no focus and has no click signal of its own: the focus policy lets Tab reach
    // it, and eventFilter() turns clicks and keys into indicatorClicked().
    m_indicator->setFocusPolicy(Qt::TabFocus);
    m_indicator->installEventFilter(this);
    WidgetGeometry::place(m_indicator, 5490, 5160, 300, 300);
    m_showButton = Controls::button(client, "Command1", QStringLiteral("Kuva"), 5850, 5100, 2325, 390);
    m_window = new PictureWindow(m_mainWindow);

    session.navigator().bindField(CardSession::pictureField, &m_reference);
    session.navigator().bindField(CardSession::divisionField, &m_division);
    connect(&session, &CardSession::modeChanged, this, [this](CardMode mode) { followMode(mode); });
    connect(&session, &CardSession::cardChanged, this, &PicturePanel::cardChanged);
    // Whoever changes the picture or the division (a paste of a whole card, a menu item),
    // the card is laid out again.
    connect(&session, &CardSession::shownValueChanged, this, &PicturePanel::fieldChanged);
    connect(&session, &CardSession::walkingChanged, this, &PicturePanel::walkingChanged);
    connect(m_showButton, &QPushButton::clicked, this, &PicturePanel::togglePictureWindow);
    connect(m_window, &PictureWindow::closed, this, &PicturePanel::pictureWindowClosed);
    followMode(session.mode());
}

PicturePanel::~PicturePanel()
{
    // The navigator was given the addresses of these two members, which must be withdrawn before
    // the members are gone.
    m_session.navigator().unbindField(&m_reference);
    m_session.navigator().unbindField(&m_division);
}

void PicturePanel::followMode(CardMode mode)
{
    const bool editing = isEditingMode(mode);
    m_showButton->setEnabled(mode == CardMode::Browsing);
    if (editing) {
        m_indicator->hide();
        // Only a code as stored checks an item here: an empty one checks none.
        checkDivisionItems(m_division.value().isEmpty() ? std::nullopt : division());
    } else if (mode == CardMode::Browsing) {
        refreshIndicator();
    }
}

void PicturePanel::cardChanged()
{
    // During a walk through the cards nothing is laid out; walkingChanged(false) catches up with
    // the card it ends on.
    if (m_session.isWalking())
        return;
    // The indicator and the picture window follow the shown card only while the user looks at it.
    if (!m_session.isEditing() && m_mainWindow->isVisible()) {
        refreshIndicator();
        refreshPictureWindow();
    }
    layOut();
}

void PicturePanel::walkingChanged(bool walking)
{
    // Passing the stored wish back in works out the visibility again: the widget hides when
    // walking starts and can return when it ends, with m_pictureShown unchanged. The session must
    // report the new state before it signals.
    setPictureShown(m_pictureShown);
    if (walking)
        return;
    refreshIndicator();
    refreshPictureWindow();
    layOut();
}

void PicturePanel::setPictureShown(bool shown)
{
    m_pictureShown = shown;
    m_picture->setVisible(shown && !m_session.isWalking());
}

void PicturePanel::showTextOnly()
{
    Q_EMIT textBoxLaidOut(true, DivisionLayout::textOnly(m_cardArea).textWidth);
    m_pictureCaption->hide();
    setPictureShown(false);
    m_picture->clear();
}

void PicturePanel::apply(const CardPictureLayout& layout, const QString& path)
{
    if (!layout.pictureShown) {
        showTextOnly();
        return;
    }
    // Loaded before anything is moved: a layout may hide the text, and a file that gives a null
    // image must not leave the card with neither text nor picture.
    const QImage picture = PictureFile::load(path);
    if (picture.isNull()) {
        // A file that exists but cannot be shown: the card stays usable as text.
        showTextOnly();
        return;
    }
    Q_EMIT textBoxLaidOut(layout.textShown, layout.textWidth);
    const QRect area = layout.pictureArea;
    placeByEdges(m_picture, area);
    WidgetGeometry::setLeft(m_pictureCaption, area.x());
    m_pictureCaption->show();
    m_picture->setPixmap(QPixmap::fromImage(picture));
    setPictureShown(true);
}

QString PicturePanel::pictureFile(const QString& reference) const
{
    return m_workingFolder.absolute(PicturePath::resolve(reference));
}

// Only refreshIndicator() uses this rule; for "Kuvat\talo.bmp" it may look for another file than
// layOut() does.
QString PicturePanel::pictureFileExact(const QString& reference) const
{
    return m_workingFolder.absolute(PicturePath::resolveExact(reference));
}

void PicturePanel::layOut()
{
    layOutFor(false);
}

void PicturePanel::setCardArea(const CardArea& area)
{
    m_cardArea = area;
    layOut();
}

void PicturePanel::layOutFor(bool closingPictureWindow)
{
    const QString reference = m_reference.value();
    const QString path = pictureFile(reference);
    const bool fileExists = !PicturePath::isNone(reference) && PicturePath::namesFile(path);
    if (closingPictureWindow) {
        // Closing the picture window lays the picture out whatever the main window's state, and
        // leaves a card without a picture file as it is.
        if (!fileExists)
            return;
    } else if (isMinimised(m_mainWindow)) {
        // A minimised window is laid out when it comes back.
        return;
    }
    // No value from decide() means that the text box, the caption and the picture stay as the last
    // layout left them.
    if (const std::optional<CardPictureLayout> layout =
            DivisionLayout::decide(fileExists, m_division.value(), m_cardArea))
        apply(*layout, path);
}

void PicturePanel::refreshIndicator()
{
    const QString reference = m_reference.value();
    m_indicator->setVisible(m_session.hasCardFile() && !m_session.isEditing() &&
                            !PicturePath::isNone(reference) &&
                            PicturePath::namesFile(pictureFileExact(reference)));
}

void PicturePanel::refreshPictureWindow()
{
    const QString reference = m_reference.value();
    const QString path = pictureFile(reference);
    const bool fileExists = !PicturePath::isNone(reference) && PicturePath::namesFile(path);
    // A picture is not decoded for a closed window, as togglePictureWindow() loads it on opening.
    // A card without a file goes on even then, so that the closed window does not keep an earlier
    // card's picture.
    if (fileExists && !m_windowOpen)
        return;
    const QImage picture = fileExists ? PictureFile::load(path) : QImage();
    if (picture.isNull()) {
        m_window->clearPicture();
        m_window->setSizeTwips(PictureWindowGeometry::emptySize);
        return;
    }
    m_window->setPicture(picture);
    // The order matters: setPicture() sizes the picture box, and pictureSizeTwips() then measures
    // it for the window's size.
    m_window->setSizeTwips(PictureWindowGeometry::refreshedSize(m_window->pictureSizeTwips()));
}

void PicturePanel::togglePictureWindow()
{
    if (m_windowOpen) {
        m_windowOpen = false;
        m_session.setCardHeld(false);
        m_window->close();
        return;
    }
    const QString reference = m_reference.value();
    const QString path = pictureFile(reference);
    m_windowOpen = true;
    // Typing into a card box does not start editing while the window shows the card.
    m_session.setCardHeld(true);
    if (!m_session.navigator().isEmpty() && PicturePath::namesFile(path)) {
        const QImage picture = PictureFile::load(path);
        if (!picture.isNull()) {
            m_window->setPicture(picture);
            m_window->setSizeTwips(PictureWindowGeometry::openedSize(m_window->pictureSizeTwips()));
            m_window->moveTo(PictureWindowGeometry::Place::Centre);
            m_windowPlaced = true;
        }
    }
    if (PicturePath::isNone(reference)) {
        m_window->clearPicture();
        m_window->setSizeTwips(PictureWindowGeometry::emptySize);
    }
    m_window->show();
    // With a picture the window was centred above, at each such opening; without one it is centred
    // only if it never was before, and otherwise is not moved.
    if (!m_windowPlaced) {
        m_window->moveTo(PictureWindowGeometry::Place::Centre);
        m_windowPlaced = true;
    }
}

void PicturePanel::pictureWindowClosed(bool bySulje)
{
    m_session.setCardHeld(false);
    // Only "Sulje" lays the card out again, which can also bring back a picture that the indicator
    // had hidden; another way of closing leaves the card as it stands.
    if (bySulje)
        layOutFor(true);
    m_windowOpen = false;
}

void PicturePanel::indicatorClicked()
{
    if (m_pictureShown) {
        // The card shows its text in full until the next layout.
        setPictureShown(false);
        m_pictureCaption->hide();
        Q_EMIT textBoxLaidOut(true, DivisionLayout::textOnly(m_cardArea).textWidth);
        return;
    }
    m_pictureCaption->show();
    layOut();
}

bool PicturePanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_indicator) {
        const bool clicked = event->type() == QEvent::MouseButtonRelease &&
                             static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
        const bool keyed =
            event->type() == QEvent::KeyPress && (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space ||
                                                  static_cast<QKeyEvent*>(event)->key() == Qt::Key_Return);
        // Returning true ends the event here, so that the label and its parents do not also act on
        // it.
        if (clicked || keyed) {
            indicatorClicked();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void PicturePanel::changePicture(const QString& reference)
{
    m_session.changeShownValue(CardSession::pictureField, reference);
}

void PicturePanel::changeDivision(PictureDivision division)
{
    m_session.changeShownValue(CardSession::divisionField, PictureDivisionCode::of(division));
}

void PicturePanel::fieldChanged(const QString& field)
{
    // A removed picture is dropped at once, because the layOut() below does nothing while the
    // window is minimised and would leave the old picture in place.
    if (field == CardSession::pictureField) {
        if (PicturePath::isNone(m_reference.value()))
            showTextOnly();
    } else if (field == CardSession::divisionField) {
        checkDivisionItems(division());
    } else {
        return;
    }
    layOut();
}

std::optional<PictureDivision> PicturePanel::division() const
{
    return PictureDivisionCode::parse(m_division.value());
}

void PicturePanel::checkDivisionItems(std::optional<PictureDivision> division)
{
    // Each item is set, not just the matching one; nullopt equals no division and so unchecks all
    // four.
    for (const auto& [value, item] : divisionItems)
        m_commands.action(item)->setChecked(division == value);
}

void PicturePanel::markDivisionMenu()
{
    // PictureDivisionCode::parse() does not know "-" and would check nothing for it;
    // menuDivision() takes it, like an empty code, as no division.
    checkDivisionItems(DivisionLayout::menuDivision(m_division.value()));
}

bool PicturePanel::indicatorShown() const
{
    // isVisible() would also be false while the main window is hidden; isHidden() tells only what
    // was set on the indicator itself.
    return !m_indicator->isHidden();
}

void PicturePanel::nameControls(WindowControls& controls) const
{
    controls.set(WindowControl::PictureCaption, m_pictureCaption);
    controls.set(WindowControl::Picture, m_picture);
    controls.set(WindowControl::PictureIndicator, m_indicator);
    controls.set(WindowControl::PictureButton, m_showButton);
}

} // namespace mirvano
