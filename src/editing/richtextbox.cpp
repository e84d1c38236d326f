#include "editing/richtextbox.h"

#include "platform/twips.h"
#include "rtf/rtf.h"

#include <QFontDatabase>
#include <QKeyEvent>

namespace mirvano {

RichTextBox::RichTextBox(QWidget* parent) : QTextEdit(parent)
{
    setAcceptRichText(false);
    setTabChangesFocus(false);
    document()->setDefaultFont(defaultFont());
    setFont(defaultFont());
    setMouseTracking(true);
}

QFont RichTextBox::defaultFont()
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPointSizeF(8.5);
    return font;
}

QByteArray RichTextBox::rtf() const
{
    return rtf::write(*document());
}

void RichTextBox::load(QByteArrayView rtf)
{
    m_storedText = QString::fromUtf8(rtf);
    // A field the reader cannot read whole shows what could be read; the stored text is kept as
    // it was until the box is changed.
    static_cast<void>(rtf::read(rtf, *document()));
    document()->setModified(false);
    moveCursor(QTextCursor::Start);
}

void RichTextBox::setRtf(QByteArrayView rtf)
{
    load(rtf);
    m_changedByProgram = true;
}

void RichTextBox::setText(const QString& text)
{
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
    m_locked = locked;
    setReadOnly(locked);
    if (locked)
        setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
}

void RichTextBox::setRightMarginTwips(int twips)
{
    m_rightMarginTwips = twips;
    if (twips <= 0) {
        setLineWrapMode(QTextEdit::WidgetWidth);
        return;
    }
    setLineWrapMode(QTextEdit::FixedPixelWidth);
    setLineWrapColumnOrWidth(Twips::toPixels(twips, logicalDpiX()));
}

void RichTextBox::showValue(const QString& value)
{
    load(value.toUtf8());
    m_changedByProgram = false;
}

QString RichTextBox::value() const
{
    if (!document()->isModified())
        return m_storedText;
    return QString::fromLatin1(rtf());
}

bool RichTextBox::isModified() const
{
    return m_changedByProgram || document()->isModified();
}

void RichTextBox::markStored()
{
    if (document()->isModified())
        m_storedText = QString::fromLatin1(rtf());
    m_changedByProgram = false;
    document()->setModified(false);
}

void RichTextBox::keyPressEvent(QKeyEvent* event)
{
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
