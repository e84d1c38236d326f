/*
 * Walks the blocks and fragments of a rich text and writes them as HTML, keeping no state between
 * calls. blockRuns() does the shared work: it takes the CSS from style() and the text from
 * escaped(), and adds a span only where there is CSS. paragraphs() and inlineText() differ in how
 * they join the blocks and in what they do with empty ones.
 */
#include "exchange/richhtml.h"

#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextDocument>
#include <QTextFragment>

namespace mirvano {

namespace {
// A family name as a CSS string inside a double-quoted attribute.
QString cssString(const QString& text)
{
    QString css = text;
    // Backslashes go first, or those added before the quotes would be doubled. The HTML escaping
    // comes after the CSS one, so a double quote in a name cannot end the attribute.
    css.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('\''), QStringLiteral("\\'"));
    return QLatin1Char('\'') + RichHtml::escaped(css) + QLatin1Char('\'');
}

QString pointSize(qreal points)
{
    return QString::number(points, 'g', 4) + QStringLiteral("pt");
}
} // namespace

QString RichHtml::escaped(const QString& text)
{
    QString html;
    // Leaves an eighth of spare room for entities: 800 characters reserve 900. The string still
    // grows if that is too little.
    html.reserve(text.size() + text.size() / 8);
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '&':
            html += QStringLiteral("&amp;");
            break;
        case '<':
            html += QStringLiteral("&lt;");
            break;
        case '>':
            html += QStringLiteral("&gt;");
            break;
        case '"':
            html += QStringLiteral("&quot;");
            break;
        // A line break inside a block is held as a line separator character, not as a new block,
        // so it turns into a <br> within the same paragraph.
        case QChar::LineSeparator:
        case '\n':
            html += QStringLiteral("<br>");
            break;
        case QChar::Nbsp:
            html += QStringLiteral("&nbsp;");
            break;
        default:
            // Control characters other than the tab are not allowed in HTML text.
            if (c.unicode() < 0x20 && c != QLatin1Char('\t'))
                html += QLatin1Char(' ');
            else
                html += c;
        }
    }
    return html;
}

QString RichHtml::style(const QTextCharFormat& format)
{
    QStringList parts;
    const QFont font = format.font();
    // font() gives a family even when the format sets none; asking for the property keeps the
    // page's own font on plain runs.
    if (format.hasProperty(QTextFormat::FontFamilies) || format.hasProperty(QTextFormat::FontFamily))
        parts << QStringLiteral("font-family:") + cssString(font.family());
    if (format.hasProperty(QTextFormat::FontPointSize))
        parts << QStringLiteral("font-size:") + pointSize(format.fontPointSize());
    if (font.bold())
        parts << QStringLiteral("font-weight:bold");
    if (font.italic())
        parts << QStringLiteral("font-style:italic");
    if (font.underline())
        parts << QStringLiteral("text-decoration:underline");
    if (format.hasProperty(QTextFormat::ForegroundBrush))
        parts << QStringLiteral("color:") + format.foreground().color().name();
    return parts.join(QLatin1Char(';'));
}

QString RichHtml::blockRuns(const QTextBlock& block)
{
    QString html;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        if (!fragment.isValid())
            continue;
        const QString css = style(fragment.charFormat());
        const QString text = escaped(fragment.text());
        // The two-argument arg() fills both places in one pass, so a %1 or %2 typed in the text is
        // left alone. The CSS needs no more escaping, as cssString() has already escaped the
        // family name.
        if (css.isEmpty())
            html += text;
        else
            html += QStringLiteral("<span style=\"%1\">%2</span>").arg(css, text);
    }
    return html;
}

QString RichHtml::paragraphs(const QTextDocument& document)
{
    QString html;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QString runs = blockRuns(block);
        // An empty paragraph keeps its line, as in the card's box.
        html += QStringLiteral("<p>") + (runs.isEmpty() ? QStringLiteral("<br>") : runs) +
                QStringLiteral("</p>\n");
    }
    return html;
}

QString RichHtml::inlineText(const QTextDocument& document)
{
    QStringList lines;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        lines << blockRuns(block);
    // Empty blocks at the end would leave the heading with trailing breaks. Those at the start or
    // in the middle stay: A, empty, B, empty gives A<br><br>B.
    while (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    return lines.join(QStringLiteral("<br>"));
}

} // namespace mirvano
