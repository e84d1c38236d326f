/*
 * Makes a card from the text of one file, read as plain lines or as Markdown according to its
 * suffix. cardOf reads the file and decides on the markup; cardOfText splits the text into lines,
 * takes the title from the first line that is not blank and sends the rest to a RichCardText. In
 * Markdown the heading helpers set a line's base format, and InlineMarkup adds bold and italic on
 * top. The names of dropped effects travel back through leftOut.
 */
#include "import/textfolderimport.h"

#include "import/inlinemarkup.h"
#include "import/richcardtext.h"
#include "import/textfile.h"

#include <QRegularExpression>

#include <algorithm>

namespace mirvano {

namespace {
// "**" stands before "*" because the first match wins. A null name marks an effect that is kept.
const InlineMarkup::Marker markdownMarkers[] = {
    {"**", InlineMarkup::Effect::Bold, nullptr},  {"__", InlineMarkup::Effect::Bold, nullptr},
    {"*", InlineMarkup::Effect::Italic, nullptr}, {"~~", InlineMarkup::Effect::Plain, "yliviivaus"},
    {"`", InlineMarkup::Effect::Plain, "koodi"},
};

// The level of an ATX heading ("## Otsikko"), 0 for other lines.
int headingLevel(const QString& line)
{
    qsizetype hashes = 0;
    while (hashes < line.size() && line[hashes] == QLatin1Char('#'))
        ++hashes;
    if (hashes == 0 || hashes > 6)
        return 0;
    // "## Otsikko" gives 2 and so does a bare "##", but "#tag" gives 0, having no space after the
    // hash.
    return hashes == line.size() || line[hashes] == QLatin1Char(' ') ? int(hashes) : 0;
}

QString headingText(const QString& line, int level)
{
    QString text = line.mid(level).trimmed();
    // A closing run of hashes belongs to the marks.
    while (text.endsWith(QLatin1Char('#')))
        text.chop(1);
    return text.trimmed();
}

bool isSetextUnderline(const QString& line)
{
    static const QRegularExpression underline(QStringLiteral("^\\s*(=+|-+)\\s*$"));
    return underline.match(line).hasMatch();
}

qreal headingSize(int level)
{
    const qreal sizes[] = {16, 14, 12, 11, 10, 9};
    // Level 1 gives 16 points and level 6 gives 9; the clamp keeps the index within the table.
    return sizes[std::clamp(level, 1, 6) - 1];
}
} // namespace

QStringList TextFolderImport::suffixes()
{
    return {QStringLiteral(".txt"), QStringLiteral(".md"), QStringLiteral(".markdown"),
            QStringLiteral(".text")};
}

ImportedCard TextFolderImport::cardOfText(const QString& text, const QString& name, bool markdown,
                                          const std::function<void(const QString&)>& leftOut)
{
    QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    qsizetype first = 0;
    while (first < lines.size() && lines[first].trimmed().isEmpty())
        ++first;
    QString title = first < lines.size() ? lines[first].trimmed() : QString();
    // When the text is all blank, first equals lines.size(), so the title is empty, the body loop
    // does not run and the card is titled with the file's name.
    qsizetype bodyStart = first + 1;
    // A title can be marked by hashes on its own line or by a line of '=' or '-' below it; that
    // underline is skipped so that it does not open the body.
    if (markdown) {
        if (const int level = headingLevel(title))
            title = headingText(title, level);
        else if (bodyStart < lines.size() && isSetextUnderline(lines[bodyStart]) && !title.isEmpty())
            ++bodyStart;
    }
    RichCardText body;
    const InlineMarkup markup(markdownMarkers);
    for (qsizetype i = bodyStart; i < lines.size(); ++i) {
        const QString& line = lines[i];
        if (!markdown) {
            body.append(line + QLatin1Char('\n'));
            continue;
        }
        RunFormat format;
        QString shown = line;
        if (const int level = headingLevel(line.trimmed())) {
            format.bold = true;
            format.pointSize = headingSize(level);
            shown = headingText(line.trimmed(), level);
        }
        markup.append(body, shown, format, leftOut);
        // The break after the last line leaves an empty paragraph, which rtf drops.
        body.append(QStringLiteral("\n"));
    }
    ImportedCard card;
    card.title = RichCardText::plain(title.isEmpty() ? name : title);
    card.text = body.rtf();
    card.source = RichCardText::plain(name);
    return card;
}

std::optional<ImportedCard> TextFolderImport::cardOf(const QString& name, const QString& path,
                                                     QString* reason)
{
    const std::optional<QString> text = TextFile::read(path, reason);
    if (!text)
        return std::nullopt;
    const bool markdown = !name.endsWith(QLatin1String(".txt"), Qt::CaseInsensitive) &&
                          !name.endsWith(QLatin1String(".text"), Qt::CaseInsensitive);
    return cardOfText(*text, name, markdown, [this](const QString& what) { leaveOut(what); });
}

} // namespace mirvano
