#include "editing/pastedtext.h"

#include "editing/longparagraph.h"
#include "rtf/rtf.h"

#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace mirvano {

namespace {
// The names word processors on Linux offer rich text under.
const QString rtfFormats[] = {QStringLiteral("text/rtf"), QStringLiteral("text/richtext"),
                              QStringLiteral("application/rtf")};

QByteArray offeredRtf(const QMimeData& source)
{
    for (const QString& format : rtfFormats) {
        if (!source.hasFormat(format))
            continue;
        QByteArray data = source.data(format);
        // A program that puts plain characters under a rich-text name is read as plain text.
        if (data.trimmed().startsWith("{\\rtf"))
            return data;
    }
    return {};
}

// HTML's sizes in points, as browsers and word processors read them: unsized text is at the
// initial "medium" of 12 points, and a stated size beats the older <font size> beside it. Qt
// measures both against the box's font instead, and lets <font size> win.
QTextDocumentFragment withHtmlSizes(const QTextDocumentFragment& fragment)
{
    constexpr qreal mediumPoints = 12;
    // Qt's factors for <font size=1> to <font size=7>.
    constexpr qreal htmlSizeFactors[] = {0.7, 0.8, 1.0, 1.2, 1.5, 2, 2.4};
    QTextDocument document;
    QTextCursor cursor(&document);
    cursor.insertFragment(fragment);
    QList<std::pair<QTextCursor, QTextCharFormat>> resized;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment part = it.fragment();
            QTextCharFormat format = part.charFormat();
            const bool adjusted = format.hasProperty(QTextFormat::FontSizeAdjustment);
            const bool sized = format.hasProperty(QTextFormat::FontPointSize) ||
                               format.hasProperty(QTextFormat::FontPixelSize);
            if (sized && !adjusted)
                continue;
            if (!sized) {
                const int htmlSize =
                    std::clamp(format.intProperty(QTextFormat::FontSizeAdjustment) + 3, 1, 7);
                format.setFontPointSize(mediumPoints * htmlSizeFactors[htmlSize - 1]);
            }
            format.clearProperty(QTextFormat::FontSizeAdjustment);
            QTextCursor range(&document);
            range.setPosition(part.position());
            range.setPosition(part.position() + part.length(), QTextCursor::KeepAnchor);
            resized.append({range, format});
        }
    }
    for (auto& [range, format] : resized)
        range.setCharFormat(format);
    return QTextDocumentFragment(&document);
}
} // namespace

bool PastedText::canRead(const QMimeData& source)
{
    return source.hasText() || source.hasHtml() || !offeredRtf(source).isEmpty();
}

PastedText PastedText::from(const QMimeData& source)
{
    PastedText pasted;
    if (pasted.takeRtf(offeredRtf(source)) || (source.hasHtml() && pasted.takeHtml(source.html())))
        return pasted;
    pasted.m_plain = source.text();
    pasted.m_characters = pasted.m_plain.size();
    return pasted;
}

bool PastedText::takeRtf(const QByteArray& rtf)
{
    if (rtf.isEmpty())
        return false;
    rtf::ReadResult counted;
    const qsizetype characters = rtf::plainText(rtf, counted).size();
    // Too large to read is too large to paste; its size in bytes stands for its characters.
    m_characters = counted.error == rtf::ReadError::TooLarge ? rtf.size() : characters;
    // A rich text without characters (a picture alone) leaves the other forms to try.
    if (m_characters == 0)
        return false;
    if (m_characters > MaxCharacters)
        return true;
    QTextDocument document;
    // What could be read is pasted, as a box shows what it could read of a damaged card.
    (void)rtf::readOffered(rtf, document);
    m_rich = QTextDocumentFragment(&document);
    return true;
}

bool PastedText::takeHtml(const QString& html)
{
    // Reading the markup costs as much as laying it out, so its size is measured first.
    m_characters = html.size();
    if (m_characters > MaxCharacters)
        return true;
    const QTextDocumentFragment fragment = QTextDocumentFragment::fromHtml(html);
    m_characters = fragment.toPlainText().size();
    if (m_characters == 0)
        return false;
    m_rich = withHtmlSizes(fragment);
    return true;
}

qsizetype PastedText::longestParagraph() const
{
    return LongParagraph::longestIn(m_rich ? m_rich->toPlainText() : m_plain);
}

void PastedText::insertAt(QTextCursor& cursor) const
{
    if (m_rich)
        cursor.insertFragment(*m_rich);
    else
        cursor.insertText(m_plain);
}

} // namespace mirvano
