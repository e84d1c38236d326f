/*
 * Collects formatted runs in a QTextDocument and turns the result into RTF. append writes at the
 * document's end, and endLine goes through it; two flags beside the document tell whether anything
 * has been appended and whether the last run ended a line. rtf trims the document itself before
 * writing it, which changes what firstLine and plainText give afterwards.
 */
#include "import/richcardtext.h"

#include "rtf/rtf.h"

#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>

namespace mirvano {

RichCardText::RichCardText()
{
    m_document.setDefaultFont(rtf::defaultBoxFont());
}

qreal RichCardText::boxPointSize()
{
    return rtf::defaultBoxFont().pointSizeF();
}

void RichCardText::append(const QString& text, const RunFormat& format)
{
    // An empty run must leave both flags alone: it neither fills the text nor ends a line.
    if (text.isEmpty())
        return;
    QTextCharFormat chars;
    if (format.bold)
        chars.setFontWeight(QFont::Bold);
    if (format.italic)
        chars.setFontItalic(true);
    if (format.underline)
        chars.setFontUnderline(true);
    if (format.colour.isValid())
        chars.setForeground(format.colour);
    if (format.pointSize > 0)
        chars.setFontPointSize(format.pointSize);
    QTextCursor cursor(&m_document);
    cursor.movePosition(QTextCursor::End);
    QString cleaned = text;
    // QTextDocument reads these as paragraph ends too; a lone carriage return is a line end.
    cleaned.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    cursor.insertText(cleaned, chars);
    m_empty = false;
    // Tested after the replacement, so a run ending in "\r\n" or a lone "\r" also counts as ending
    // a line, and endLine then adds nothing.
    m_atLineStart = cleaned.endsWith(QLatin1Char('\n'));
}

void RichCardText::endLine()
{
    if (!m_empty && !m_atLineStart)
        append(QStringLiteral("\n"));
}

bool RichCardText::isEmpty() const
{
    return m_empty;
}

QString RichCardText::firstLine() const
{
    return m_document.firstBlock().text();
}

void RichCardText::removeFirstLine()
{
    QTextCursor cursor(m_document.firstBlock());
    // Selecting up to the next block takes the paragraph break along; a sole block has no next
    // one, so just its text goes.
    if (m_document.blockCount() > 1)
        cursor.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor);
    else
        cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
}

QString RichCardText::plainText() const
{
    return m_document.toPlainText();
}

QByteArray RichCardText::rtf()
{
    // Empty paragraphs at either end are the source's layout, not the card's text.
    const auto blankBlock = [](const QTextBlock& block) { return block.text().trimmed().isEmpty(); };
    while (m_document.blockCount() > 1 && blankBlock(m_document.lastBlock())) {
        QTextCursor cursor(m_document.lastBlock());
        // One character back is the end of the previous block, so the break between the two goes
        // with the blank block and blockCount falls by one; without that the loop would not end.
        cursor.movePosition(QTextCursor::PreviousCharacter);
        cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
    }
    while (m_document.blockCount() > 1 && blankBlock(m_document.firstBlock())) {
        QTextCursor cursor(m_document.firstBlock());
        cursor.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
    }
    return rtf::write(m_document);
}

QByteArray RichCardText::plain(const QString& text)
{
    return rtf::fromPlainText(text.toUtf8());
}

} // namespace mirvano
