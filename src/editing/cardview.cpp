/*
 * Builds the three labelled boxes from one table, binds each to its card field and keeps them in
 * step with the session. A mode change locks or opens the boxes, a walk over cards hides them, and
 * a newly shown card resets the format that typing starts with. Key presses pass through one
 * filter that another object may set. The table rows, m_boxes and the Box values share one order,
 * which the index conversions rely on.
 */
#include "editing/cardview.h"

#include "cards/cardsession.h"
#include "editing/altchordfilter.h"
#include "editing/richtextbox.h"
#include "platform/controls.h"
#include "platform/widgetgeometry.h"
#include "platform/windowcontrols.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>

namespace mirvano {

namespace {
const QString noCardFileText = QStringLiteral("-Ei kortistoa avoinna-");

// The field name is held by address, so building the table does not depend on CardSession's
// strings having been constructed first.
struct BoxPlace {
    const char* labelName;
    const char* caption;
    int labelTop;
    const char* boxName;
    int boxTop;
    int width;
    int height;
    // The size typing starts with after a card is shown.
    qreal typingPoints;
    const QString* field;
};

// Rows stand in the order of Box: the constructor turns the row index into a Box, and
// resetTypingFormat looks sizes up by the same index.
const BoxPlace places[] = {
    {"Label1", "Otsikko:", 525, "Text1", 720, 7800, 330, 8, &CardSession::titleField},
    {"Label2", "Teksti:", 1095, "Text2", 1290, 8130, 2895, 10, &CardSession::textField},
    {"Label3", "Tietolähde/kirjoittaja:", 4305, "Text3", 4500, 4365, 330, 8, &CardSession::sourceField},
};
constexpr int left = 45;
} // namespace

CardView::CardView(CardSession& session, QWidget* client) : QObject(client), m_session(session)
{
    std::array<QLabel*, 3> labels{};
    auto* altChords = new AltChordFilter(this);
    for (std::size_t i = 0; i < 3; ++i) {
        const BoxPlace& p = places[i];
        const QString caption = QString::fromUtf8(p.caption);
        labels[i] = Controls::label(client, p.labelName, caption, left, p.labelTop);
        auto* box = new RichTextBox(client);
        box->setObjectName(QString::fromUtf8(p.boxName));
        box->setAccessibleName(caption);
        // A one-line box has no room for a scroll bar: one would cover its text.
        if (p.height < 1000) {
            // The title and source boxes are 330 high and fall under the limit of 1000; the text
            // box with 2895 keeps its scroll bars.
            box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        }
        WidgetGeometry::place(box, left, p.boxTop, p.width, p.height);
        labels[i]->setBuddy(box);
        const Box which = Box(i);
        // One-line boxes pass Tab on to the next box; the body keeps Tab as a character.
        box->setTabChangesFocus(which != Box::Text);
        // The handler goes through keyPressed, which looks the filter up at each press. A filter
        // set after construction therefore works for boxes already made.
        box->setKeyDownHandler([this, which](QKeyEvent* event) { return keyPressed(which, event); });
        altChords->watch(box);
        session.navigator().bindField(*p.field, box);
        m_boxes[i] = box;
    }
    m_titleLabel = labels[0];
    m_textLabel = labels[1];
    m_sourceLabel = labels[2];
    m_textColour = client->palette().color(QPalette::Text);
    connect(&session, &CardSession::modeChanged, this, [this](CardMode mode) { followMode(mode); });
    connect(&session, &CardSession::walkingChanged, this, &CardView::updateVisibility);
    // Typing after a card is shown starts plain; a walk skips the cards it passes.
    connect(&session, &CardSession::cardChanged, this, [this] {
        if (!m_session.isWalking())
            resetTypingFormat();
    });
    // modeChanged tells of later changes, so the mode the session is in already has to be applied
    // by hand.
    followMode(session.mode());
}

CardView::~CardView()
{
    // The boxes are children of the client widget and are not deleted here. The navigator must let
    // go of them, which means the session has to outlive this view.
    for (RichTextBox* box : m_boxes)
        m_session.navigator().unbindField(box);
}

void CardView::followMode(CardMode mode)
{
    const bool open = mode != CardMode::NoCardFile;
    const bool editing = isEditingMode(mode);
    for (RichTextBox* box : m_boxes) {
        // Locked and enabled are separate: while browsing a box is locked against typing but still
        // enabled, so text can be selected in it. Without a card file it is both locked and
        // disabled.
        box->setLocked(!editing);
        box->setEnabled(open);
    }
    if (!open) {
        box(Box::Title)->setText(noCardFileText);
        // Marks the notice as stored, so that it does not pass for a change to the title field.
        box(Box::Title)->markStored();
    }
}

void CardView::updateVisibility()
{
    const bool shown = !m_session.isWalking();
    box(Box::Title)->setVisible(shown);
    box(Box::Source)->setVisible(shown);
    // The text box needs both conditions: after a walk it must not come back if the picture layout
    // has hidden it. Its label follows the layout alone and stays during a walk.
    box(Box::Text)->setVisible(shown && m_textBoxShown);
    m_textLabel->setVisible(m_textBoxShown);
}

RichTextBox* CardView::focusedBox() const
{
    QWidget* focus = QApplication::focusWidget();
    for (RichTextBox* box : m_boxes) {
        if (focus == box)
            return box;
    }
    return nullptr;
}

void CardView::setKeyFilter(KeyFilter filter)
{
    m_keyFilter = std::move(filter);
}

bool CardView::keyPressed(Box which, QKeyEvent* event)
{
    // With no filter set this gives false, and the box handles the key itself.
    return m_keyFilter && m_keyFilter(which, event);
}

void CardView::setReservedShortcuts(const QList<QKeySequence>& shortcuts)
{
    for (RichTextBox* box : m_boxes)
        box->setReservedShortcuts(shortcuts);
}

void CardView::setColours(const QColor& background, const QColor& text)
{
    // Text already in the boxes keeps its colour; the new one is used from the next
    // resetTypingFormat on.
    m_textColour = text;
    for (RichTextBox* box : m_boxes) {
        QPalette palette = box->palette();
        palette.setColor(QPalette::Base, background);
        box->setPalette(palette);
    }
}

void CardView::resetTypingFormat()
{
    for (std::size_t i = 0; i < 3; ++i) {
        RichTextBox* box = m_boxes[i];
        QTextCursor cursor = box->textCursor();
        if (cursor.hasSelection()) {
            // textCursor returns a copy, so the cleared cursor has to be set back. The selection
            // goes first so that the format concerns what is typed next, not the selected text.
            cursor.clearSelection();
            box->setTextCursor(cursor);
        }
        // Starts from the current format, so properties not set below, such as the font family,
        // carry over.
        QTextCharFormat format = box->currentCharFormat();
        format.setFontWeight(QFont::Normal);
        format.setFontItalic(false);
        format.setFontUnderline(false);
        format.setFontPointSize(places[i].typingPoints);
        format.setForeground(m_textColour);
        box->setTypingFormat(format);
    }
}

void CardView::setTextMarginTwips(int twips)
{
    box(Box::Text)->setRightMarginTwips(twips);
}

int CardView::textMarginTwips() const
{
    return box(Box::Text)->rightMarginTwips();
}

void CardView::setTextBoxLayout(bool shown, int widthTwips)
{
    m_textBoxShown = shown;
    // A hidden box keeps its old width, and widthTwips is ignored.
    if (shown)
        WidgetGeometry::setWidth(box(Box::Text), widthTwips);
    updateVisibility();
}

void CardView::changeTexts(const std::array<QByteArray, 3>& rtf)
{
    // No markStored follows, unlike in followMode, so the texts remain changes to be stored.
    for (std::size_t i = 0; i < 3; ++i)
        m_boxes[i]->setRtf(rtf[i]);
}

void CardView::select(Box which, int position, int length)
{
    RichTextBox* target = box(which);
    target->setFocus();
    QTextCursor cursor = target->textCursor();
    cursor.setPosition(position);
    // The anchor stays at position and the caret goes to the end: position 5 and length 3 select
    // characters 5 to 7 with the caret at 8. Both ends must lie inside the text, as QTextCursor
    // ignores a position out of range.
    cursor.setPosition(position + length, QTextCursor::KeepAnchor);
    target->setTextCursor(cursor);
}

void CardView::focusTitleUnlessInTextOrSource()
{
    QWidget* focus = QApplication::focusWidget();
    // When no widget has the focus, the title takes it as well.
    if (focus != box(Box::Text) && focus != box(Box::Source))
        box(Box::Title)->setFocus();
}

void CardView::nameControls(WindowControls& controls) const
{
    controls.set(WindowControl::TitleBox, box(Box::Title));
    controls.set(WindowControl::TextLabel, m_textLabel);
    controls.set(WindowControl::TextBox, box(Box::Text));
    controls.set(WindowControl::SourceLabel, m_sourceLabel);
    controls.set(WindowControl::SourceBox, box(Box::Source));
}

} // namespace mirvano
