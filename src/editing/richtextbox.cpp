#include "editing/richtextbox.h"

#include "editing/copiedtext.h"

#include "editing/longparagraph.h"
#include "platform/twips.h"
#include "rtf/rtf.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QTextBlock>
#include <QTimer>

namespace mirvano {

namespace {
// The colours of a notice: those of a tool tip, which stand apart from any text colour.
QPalette noticePalette(QPalette palette)
{
    palette.setColor(QPalette::Window, palette.color(QPalette::ToolTipBase));
    palette.setColor(QPalette::WindowText, palette.color(QPalette::ToolTipText));
    return palette;
}

// Longer words are laid out with lines broken anywhere; a shorter one costs little either way.
constexpr qsizetype longWordLength = 1000;

bool breaksLine(QChar c)
{
    return c.isSpace() || c == u'-' || c == QChar::SoftHyphen;
}

bool hasLongWord(const QString& text)
{
    qsizetype run = 0;
    for (const QChar c : text) {
        run = breaksLine(c) ? 0 : run + 1;
        if (run >= longWordLength)
            return true;
    }
    return false;
}

// Marks the document's changes as the program's own while alive.
class ProgramChange final {
public:
    explicit ProgramChange(int& depth) : m_depth(depth) { ++m_depth; }
    ~ProgramChange() { --m_depth; }
    Q_DISABLE_COPY_MOVE(ProgramChange)

private:
    int& m_depth;
};

} // namespace

RichTextBox::RichTextBox(QWidget* parent) : QTextEdit(parent)
{
    setAcceptRichText(false);
    setTabChangesFocus(false);
    document()->setDefaultFont(rtf::defaultBoxFont());
    setFont(rtf::defaultBoxFont());
    setMouseTracking(true);
    connect(document(), &QTextDocument::contentsChange, this, &RichTextBox::contentsChanged);
}

QByteArray RichTextBox::rtf() const
{
    return rtf::write(*document());
}

void RichTextBox::load(const QString& stored, QByteArrayView rtf)
{
    const ProgramChange change(m_programChanges);
    m_storedText = stored;
    m_changeRefused = false;
    // Built apart from the view, then put in place: filling a document the box lays out as it
    // grows costs many times more.
    auto* fresh = new QTextDocument(this);
    fresh->setDefaultFont(document()->defaultFont());
    // A field the reader cannot read whole shows what could be read with a notice; the stored
    // text is kept as it was unless the user agrees to store over it.
    const rtf::ReadResult result = rtf::read(rtf, *fresh, LongParagraph::MaxShownLength);
    replaceDocument(fresh);
    setReadError(rtf::errorText(result.error));
    document()->setModified(false);
    moveCursor(QTextCursor::Start);
}

void RichTextBox::replaceDocument(QTextDocument* fresh)
{
    bool longWord = false;
    for (QTextBlock block = fresh->begin(); block.isValid() && !longWord; block = block.next())
        longWord = hasLongWord(block.text());
    QTextDocument* old = document();
    // The box's own first document belongs to Qt, which deletes it when replaced.
    const bool ours = old->parent() == this;
    // The old text goes first, so the new wrap mode does not lay it out again; the new text is
    // laid out once, with the wrap mode that suits it.
    old->clear();
    setWrapMode(longWord);
    setDocument(fresh);
    connect(fresh, &QTextDocument::contentsChange, this, &RichTextBox::contentsChanged);
    if (ours)
        delete old;
}

void RichTextBox::setReadError(const QString& notice)
{
    m_readError = notice;
    setAccessibleDescription(notice);
    if (notice.isEmpty()) {
        if (m_notice)
            m_notice->hide();
        if (m_noticeMark)
            m_noticeMark->hide();
        setViewportMargins(0, 0, 0, 0);
        return;
    }
    if (!m_notice) {
        m_notice = new QLabel(this);
        m_notice->setObjectName(QStringLiteral("readNotice"));
        m_notice->setWordWrap(true);
        m_notice->setAutoFillBackground(true);
        m_notice->setPalette(noticePalette(m_notice->palette()));
        m_noticeMark = new QLabel(this);
        m_noticeMark->setObjectName(QStringLiteral("readNoticeMark"));
        m_noticeMark->setText(QStringLiteral("!"));
        m_noticeMark->setAlignment(Qt::AlignCenter);
        QFont bold = m_noticeMark->font();
        bold.setBold(true);
        m_noticeMark->setFont(bold);
        m_noticeMark->setAutoFillBackground(true);
        m_noticeMark->setPalette(noticePalette(m_noticeMark->palette()));
    }
    m_notice->setText(notice);
    m_notice->setAccessibleName(notice);
    m_noticeMark->setToolTip(notice);
    m_noticeMark->setAccessibleName(notice);
    placeNotice();
}

void RichTextBox::placeNotice()
{
    if (m_readError.isEmpty() || !m_notice)
        return;
    const QRect inside = contentsRect();
    const int noticeHeight = m_notice->heightForWidth(inside.width());
    // A box with room for a line of text and the notice shows the notice below the text; a lower
    // one (a one-line title) keeps its whole line and shows a mark at its end instead, with the
    // notice as the mark's tool tip and the box's description.
    const int line = QFontMetrics(document()->defaultFont()).lineSpacing();
    const bool roomForBoth = inside.height() >= line + 2 * document()->documentMargin() + noticeHeight;
    m_notice->setVisible(roomForBoth);
    m_noticeMark->setVisible(!roomForBoth);
    if (roomForBoth) {
        // Below the text and above a horizontal scroll bar.
        setViewportMargins(0, 0, 0, noticeHeight);
        const QRect view = viewport()->geometry();
        m_notice->setGeometry(view.left(), view.bottom() + 1, view.width(), noticeHeight);
        m_notice->raise();
    } else {
        const int markWidth = line;
        setViewportMargins(0, 0, markWidth, 0);
        const QRect view = viewport()->geometry();
        m_noticeMark->setGeometry(view.right() + 1, view.top(), markWidth, view.height());
        m_noticeMark->raise();
    }
}

void RichTextBox::resizeEvent(QResizeEvent* event)
{
    QTextEdit::resizeEvent(event);
    applyRightMargin();
    placeNotice();
}

bool RichTextBox::wouldLoseText() const
{
    return !m_readError.isEmpty() && document()->isModified() && !m_changeRefused;
}

bool RichTextBox::wrapsAnywhere() const
{
    return wordWrapMode() == QTextOption::WrapAnywhere;
}

void RichTextBox::setWrapMode(bool anywhere)
{
    setWordWrapMode(anywhere ? QTextOption::WrapAnywhere : QTextOption::WrapAtWordBoundaryOrAnywhere);
}

void RichTextBox::chooseWrapMode(int from, int to)
{
    if (wrapsAnywhere())
        return;
    for (QTextBlock block = document()->findBlock(from); block.isValid() && block.position() <= to;
         block = block.next()) {
        if (hasLongWord(block.text())) {
            setWrapMode(true);
            return;
        }
    }
}

void RichTextBox::contentsChanged(int position, int /*removed*/, int added)
{
    if (m_programChanges > 0)
        return;
    if (m_locked) {
        // Whatever the source (assistive technology writes into the document directly), a locked
        // box takes the change back before anything can store it.
        if (!m_changeRefused) {
            m_changeRefused = true;
            QTimer::singleShot(0, this, &RichTextBox::restoreRefusedChange);
        }
        return;
    }
    chooseWrapMode(position, position + added);
}

void RichTextBox::restoreRefusedChange()
{
    if (!m_changeRefused)
        return;
    const bool changedByProgram = m_changedByProgram;
    load(m_storedText, m_storedText.toUtf8());
    m_changedByProgram = changedByProgram;
}

void RichTextBox::setRtf(QByteArrayView rtf)
{
    load(QString::fromUtf8(rtf), rtf);
    m_changedByProgram = true;
}

void RichTextBox::setText(const QString& text)
{
    const ProgramChange change(m_programChanges);
    m_changeRefused = false;
    setReadError(QString());
    document()->clear();
    setWrapMode(hasLongWord(text));
    setPlainText(text);
    document()->setModified(true);
    m_changedByProgram = true;
}

QString RichTextBox::text() const
{
    return document()->toPlainText();
}

void RichTextBox::setLocked(bool locked)
{
    if (!locked)
        restoreRefusedChange();
    m_locked = locked;
    setReadOnly(locked);
    if (locked)
        setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
}

void RichTextBox::setTypingFormat(const QTextCharFormat& format)
{
    const ProgramChange change(m_programChanges);
    setCurrentCharFormat(format);
}

void RichTextBox::setRightMarginTwips(int twips)
{
    m_rightMarginTwips = twips;
    applyRightMargin();
}

void RichTextBox::applyRightMargin()
{
    // A margin beyond the box's own width would put text out of sight; the box wraps at its edge
    // then, and the margin keeps its value for a wider box.
    const int margin = Twips::toPixels(m_rightMarginTwips, logicalDpiX());
    if (m_rightMarginTwips <= 0 || margin >= viewport()->width()) {
        if (lineWrapMode() != QTextEdit::WidgetWidth)
            setLineWrapMode(QTextEdit::WidgetWidth);
        return;
    }
    if (lineWrapMode() != QTextEdit::FixedPixelWidth || lineWrapColumnOrWidth() != margin) {
        setLineWrapMode(QTextEdit::FixedPixelWidth);
        setLineWrapColumnOrWidth(margin);
    }
}

void RichTextBox::showValue(const QString& value)
{
    load(value, value.toUtf8());
    m_changedByProgram = false;
}

void RichTextBox::showPartOfValue(const QString& beginning)
{
    showValue(beginning);
    // The notice of a text too large, whatever its beginning reads as.
    setReadError(rtf::errorText(rtf::ReadError::TooLarge));
}

QString RichTextBox::value() const
{
    if (!document()->isModified() || m_changeRefused)
        return m_storedText;
    return QString::fromLatin1(rtf());
}

bool RichTextBox::isModified() const
{
    return m_changedByProgram || (document()->isModified() && !m_changeRefused);
}

void RichTextBox::markStored()
{
    if (document()->isModified() && !m_changeRefused) {
        m_storedText = QString::fromLatin1(rtf());
        // What is stored now was written from the box: it is whole.
        setReadError(QString());
    }
    m_changedByProgram = false;
    document()->setModified(false);
}

bool RichTextBox::acceptsPaste(qsizetype characters)
{
    if (characters <= MaxPastedCharacters)
        return true;
    Q_EMIT pasteRefused(characters);
    return false;
}

bool RichTextBox::paste(const QMimeData& source)
{
    const PastedText pasted = PastedText::from(source);
    if (pasted.isEmpty())
        return true;
    if (!acceptsPaste(pasted.characters()))
        return false;
    // A paragraph the box would not show whole once stored is not pasted either.
    if (const qsizetype paragraph = pasted.longestParagraph(); paragraph > LongParagraph::MaxShownLength) {
        Q_EMIT pasteParagraphRefused(paragraph);
        return false;
    }
    QTextCursor cursor = textCursor();
    pasted.insertAt(cursor);
    setTextCursor(cursor);
    ensureCursorVisible();
    return true;
}

QMimeData* RichTextBox::createMimeDataFromSelection() const
{
    return new CopiedText(textCursor().selection(), document()->defaultFont());
}

void RichTextBox::insertFromMimeData(const QMimeData* source)
{
    if (source)
        paste(*source);
}

bool RichTextBox::canInsertFromMimeData(const QMimeData* source) const
{
    return source && PastedText::canRead(*source);
}

void RichTextBox::keyPressEvent(QKeyEvent* event)
{
    // Where Tab types a tab, Ctrl+Tab and Ctrl+Shift+Tab move on, as elsewhere in Qt.
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    if (ctrl && (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab)) {
        const bool back = event->key() == Qt::Key_Backtab || (event->modifiers() & Qt::ShiftModifier);
        // The text edit's own keeps the focus in an editable box that types Tab.
        // NOLINTNEXTLINE(bugprone-parent-virtual-call)
        QWidget::focusNextPrevChild(!back);
        return;
    }
    if (m_keyDown && m_keyDown(event))
        return;
    QTextEdit::keyPressEvent(event);
}

bool RichTextBox::event(QEvent* event)
{
    // Menu shortcuts such as Ctrl+A win over the box's own editing keys.
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        const QKeySequence pressed(key->keyCombination());
        for (const QKeySequence& reserved : m_reserved) {
            if (reserved == pressed) {
                event->ignore();
                return false;
            }
        }
    }
    return QTextEdit::event(event);
}

void RichTextBox::mouseMoveEvent(QMouseEvent* event)
{
    Q_EMIT pointerMoved();
    QTextEdit::mouseMoveEvent(event);
}

} // namespace mirvano
