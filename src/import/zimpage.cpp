/*
 * Turns the text of one Zim page into a card. read skips the header lines, then takes the rest
 * line by line: headingLevel settles the base format, and InlineMarkup lays bold and italic over
 * it and appends the runs to one RichCardText. The title comes from the file name through
 * pagePath, not from the page's text, so a heading at the top stays in the body.
 */
#include "import/zimpage.h"

#include "import/inlinemarkup.h"
#include "import/richcardtext.h"

#include <QRegularExpression>

namespace mirvano {

namespace {
const InlineMarkup::Marker zimMarkers[] = {
    {"**", InlineMarkup::Effect::Bold, nullptr},
    {"//", InlineMarkup::Effect::Italic, nullptr},
    {"__", InlineMarkup::Effect::Plain, "korostus"},
    {"~~", InlineMarkup::Effect::Plain, "yliviivaus"},
    {"''", InlineMarkup::Effect::Plain, "tasalevyinen teksti"},
};

// Zim's heading of level 1 has six '=' on each side, level 5 two.
int headingLevel(const QString& line, QString* text)
{
    // \1 asks for as many '=' after the text as before it, so "=== A ==" is no heading.
    static const QRegularExpression heading(QStringLiteral("^(={2,6})\\s+(.*?)\\s+\\1\\s*$"));
    const QRegularExpressionMatch match = heading.match(line);
    if (!match.hasMatch())
        return 0;
    *text = match.captured(2);
    // Six signs give 7 - 6 = 1 and two give 7 - 2 = 5, so a level fits the five sizes in read.
    return 7 - int(match.capturedLength(1));
}

bool isHeaderLine(const QString& line)
{
    static const QRegularExpression header(QStringLiteral("^[A-Za-z][A-Za-z-]*: "));
    return header.match(line).hasMatch();
}
} // namespace

QString ZimPage::pagePath(const QString& relativeName)
{
    // "Koti/Ala_sivu.txt" becomes "Koti:Ala sivu".
    QString path = relativeName;
    if (path.endsWith(QLatin1String(".txt"), Qt::CaseInsensitive))
        path.chop(4);
    return path.replace(QLatin1Char('/'), QLatin1Char(':')).replace(QLatin1Char('_'), QLatin1Char(' '));
}

ImportedCard ZimPage::read(const QString& text, const QString& relativeName,
                           const std::function<void(const QString&)>& leftOut)
{
    const QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    qsizetype first = 0;
    // Without this first line nothing is skipped, so a page that begins with "Huom: " keeps that
    // line.
    if (!lines.isEmpty() && lines.constFirst().startsWith(QLatin1String("Content-Type: text/x-zim-wiki"))) {
        while (first < lines.size() && isHeaderLine(lines[first]))
            ++first;
    }
    const InlineMarkup markup(zimMarkers);
    RichCardText body;
    static const QRegularExpression link(QStringLiteral("\\[\\[|\\{\\{"));
    for (qsizetype i = first; i < lines.size(); ++i) {
        const QString& line = lines[i];
        RunFormat format;
        QString shown = line;
        QString heading;
        if (const int level = headingLevel(line, &heading)) {
            const qreal sizes[] = {16, 14, 12, 11, 10};
            format.bold = true;
            format.pointSize = sizes[level - 1];
            shown = heading;
        }
        // The brackets stay in the text; leftOut is called once for a line, however many links it
        // holds.
        if (line.contains(link))
            leftOut(QStringLiteral("linkit ja upotetut kuvat (tekstinä)"));
        markup.append(body, shown, format, leftOut);
        body.append(QStringLiteral("\n"));
    }
    ImportedCard card;
    card.title = RichCardText::plain(pagePath(relativeName));
    card.text = body.rtf();
    card.source = RichCardText::plain(relativeName);
    return card;
}

} // namespace mirvano
