/*
 * Turns a text document into RTF in two parts. The body is written first, run by run, and each
 * font or colour a run refers to is added to a table; the header is built from the finished tables
 * afterwards and put in front. A run's format is resolved to table indexes and flags, and only its
 * differences from the format last written become control words. Body, tables and current format
 * are members that write() adds to without resetting, so one object serves one write().
 */
#include "rtfwriter.h"

#include "fontnames.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>

#include <cmath>

namespace mirvano::rtf {

namespace {

// Qt keeps a line break inside a paragraph as this character; it becomes \line, while \par is kept
// for the end of a block.
constexpr char16_t kLineSeparator = 0x2028;
constexpr char16_t kNoBreakSpace = 0x00A0;

void appendNumber(QByteArray& out, int value)
{
    out.append(QByteArray::number(value));
}

void appendEscaped(QByteArray& out, QStringView text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u'\\' || u == u'{' || u == u'}') {
            out.append('\\');
            out.append(char(u));
        } else if (u >= 0x20 && u < 0x80) {
            out.append(char(u));
        } else {
            out.append("\\u");
            appendNumber(out, qint16(u));
            out.append('?');
        }
    }
}

} // namespace

RtfWriter::RtfWriter(const QTextDocument& document, FontNames names)
    : m_document(document), m_fontNames(names)
{
    // Font 0 is the document's own font, the one \deff0 names.
    m_fonts.append(document.defaultFont().family());
    // Entry 0 stands for the automatic colour, so a RunFormat colour of 0 means none was set and
    // real colours start at 1.
    m_colours.append(QColor());
    // No table index is -1, so the first run always names its font. Its size is written too, as
    // resolve() gives at least 1 and the initial value is 0.
    m_current.font = -1;
}

QByteArray RtfWriter::write()
{
    m_body.reserve(m_document.characterCount() * 2 + 64);
    m_body.append("\\pard\\plain");
    for (QTextBlock block = m_document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            if (format.isImageFormat() || format.objectType() != QTextFormat::NoObject)
                continue;
            writeFormat(resolve(fragment.charFormatIndex(), format));
            writeText(fragment.text());
        }
        // Every paragraph ends with \par; the reader takes the last one as the end of the text.
        m_body.append("\\par\n");
    }
    // Closes the group that header() opens with "{\rtf1".
    m_body.append('}');
    // Only now are the tables complete, since resolve() fills them during the loop.
    QByteArray rtf = header();
    rtf.append(m_body);
    return rtf;
}

RtfWriter::RunFormat RtfWriter::resolve(int formatIndex, const QTextCharFormat& format)
{
    // Runs sharing a format index share one format, so fonts and colours are looked up once for
    // each index.
    const auto cached = m_resolved.constFind(formatIndex);
    if (cached != m_resolved.cend())
        return *cached;
    const QFont font = format.font().resolve(m_document.defaultFont());
    RunFormat run;
    run.font = fontIndex(font.family());
    // A font sized in pixels has no positive point size; 0.75 points a pixel assumes 96 dpi, so 16
    // pixels give 12 points and \fs24.
    const qreal points = font.pointSizeF() > 0 ? font.pointSizeF() : font.pixelSize() * 0.75;
    run.halfPoints = std::max(1, int(std::lround(points * 2)));
    run.bold = font.bold();
    run.italic = font.italic();
    run.underline = font.underline() || format.underlineStyle() != QTextCharFormat::NoUnderline;
    run.strike = font.strikeOut();
    // A transparent brush (HTML's "background: transparent") paints nothing; RTF has no alpha, so
    // writing its colour would paint black.
    const auto paints = [](const QBrush& brush) {
        return brush.style() != Qt::NoBrush && brush.color().alpha() > 0;
    };
    if (paints(format.foreground()))
        run.colour = colourIndex(format.foreground().color());
    if (paints(format.background()))
        run.highlight = colourIndex(format.background().color());
    m_resolved.insert(formatIndex, run);
    return run;
}

int RtfWriter::fontIndex(const QString& family)
{
    // The position in the list is the number written after \f, so entries are only ever appended.
    const qsizetype index = m_fonts.indexOf(family);
    if (index >= 0)
        return int(index);
    m_fonts.append(family);
    return int(m_fonts.size() - 1);
}

int RtfWriter::colourIndex(const QColor& colour)
{
    const QColor rgb = colour.toRgb();
    for (qsizetype i = 1; i < m_colours.size(); ++i) {
        // rgb() leaves out alpha, so a half-transparent red shares the entry of an opaque one.
        if (m_colours.at(i).rgb() == rgb.rgb())
            return int(i);
    }
    m_colours.append(rgb);
    return int(m_colours.size() - 1);
}

void RtfWriter::writeToggle(const char* word, bool before, bool after)
{
    if (before == after)
        return;
    m_body.append('\\');
    m_body.append(word);
    if (!after)
        m_body.append(word[0] == 'u' ? "none" : "0");
}

void RtfWriter::writeFormat(const RunFormat& format)
{
    if (format == m_current)
        return;
    if (format.font != m_current.font) {
        m_body.append("\\f");
        appendNumber(m_body, format.font);
    }
    if (format.halfPoints != m_current.halfPoints) {
        m_body.append("\\fs");
        appendNumber(m_body, format.halfPoints);
    }
    writeToggle("b", m_current.bold, format.bold);
    writeToggle("i", m_current.italic, format.italic);
    writeToggle("ul", m_current.underline, format.underline);
    writeToggle("strike", m_current.strike, format.strike);
    if (format.colour != m_current.colour) {
        m_body.append("\\cf");
        appendNumber(m_body, format.colour);
    }
    if (format.highlight != m_current.highlight) {
        m_body.append("\\highlight");
        appendNumber(m_body, format.highlight);
    }
    // The space ends the last control word and is swallowed by the reader. Without it the text
    // "12" after \fs24 would read as \fs2412.
    m_body.append(' ');
    m_current = format;
}

void RtfWriter::writeText(QStringView text)
{
    const char16_t* p = reinterpret_cast<const char16_t*>(text.data());
    const char16_t* end = p + text.size();
    while (p < end) {
        const char16_t* plain = p;
        // Characters that need no escaping are gathered and copied as one stretch; the one that
        // stops the stretch is handled by the switch below.
        while (p < end && *p >= 0x20 && *p < 0x80 && *p != u'\\' && *p != u'{' && *p != u'}')
            ++p;
        if (p > plain) {
            const qsizetype start = m_body.size();
            m_body.resize(start + (p - plain));
            char* out = m_body.data() + start;
            for (const char16_t* c = plain; c < p; ++c)
                *out++ = char(*c);
        }
        if (p == end)
            break;
        const char16_t c = *p++;
        switch (c) {
        case u'\t':
            m_body.append("\\tab ");
            break;
        case kLineSeparator:
            m_body.append("\\line ");
            break;
        case kNoBreakSpace:
            m_body.append("\\~");
            break;
        default:
            appendEscaped(m_body, QStringView(&c, 1));
            break;
        }
    }
}

QByteArray RtfWriter::header() const
{
    QByteArray out("{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl");
    for (qsizetype i = 0; i < m_fonts.size(); ++i) {
        out.append("{\\f");
        appendNumber(out, int(i));
        out.append("\\fnil\\fcharset0 ");
        QString name = m_fontNames == FontNames::Portable ? rtfFamily(m_fonts.at(i)) : m_fonts.at(i);
        // A semicolon ends a font table entry, so one inside the name would cut it short.
        name.remove(QLatin1Char(';'));
        appendEscaped(out, name);
        out.append(";}");
    }
    // The lone semicolon is the empty entry 0, which keeps the numbers in line with m_colours.
    out.append("}{\\colortbl ;");
    for (qsizetype i = 1; i < m_colours.size(); ++i) {
        const QColor& c = m_colours.at(i);
        out.append("\\red");
        appendNumber(out, c.red());
        out.append("\\green");
        appendNumber(out, c.green());
        out.append("\\blue");
        appendNumber(out, c.blue());
        out.append(';');
    }
    out.append("}\n");
    return out;
}

} // namespace mirvano::rtf
