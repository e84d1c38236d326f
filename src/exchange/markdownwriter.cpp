/*
 * Turns each card into a piece of Markdown and writes it at once, keeping nothing between cards.
 * The text goes block by block through line(), which gathers runs of equal weight and slant,
 * escapes them, adds the emphasis marks and only then treats the start of the line. That order
 * matters: escaping later would also escape the asterisks and character references the code itself
 * has put in.
 */
#include "exchange/markdownwriter.h"

#include "exchange/cardtexts.h"

#include <QFileInfo>
#include <QIODevice>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QUrl>

namespace mirvano {

namespace {
// Characters that could begin or end Markdown's own marks anywhere in a line.
bool marksAnywhere(QChar c)
{
    return QStringView(u"\\`*_[]<>&!|~").contains(c);
}

// Marks that count only where a line begins: headings, lists, quotes, rules.
QString escapedLineStart(QString line)
{
    // A number with a point or bracket would begin a numbered list. The backslash goes between
    // them, as a digit cannot be escaped: "12. sana" becomes "12\. sana".
    static const QRegularExpression ordered(QStringLiteral("^(\\d{1,9})([.)])"));
    static const QRegularExpression leadingSpaces(QStringLiteral("^ +"));
    const QRegularExpressionMatch spaces = leadingSpaces.match(line);
    // Spaces at the start would make an indented code block; as character references they stay text.
    QString indent;
    if (spaces.hasMatch()) {
        indent = QStringLiteral("&#32;").repeated(spaces.capturedLength());
        line.remove(0, spaces.capturedLength());
    }
    if (!line.isEmpty() && QStringView(u"#+-=>").contains(line.front()))
        line.prepend(QLatin1Char('\\'));
    else if (const QRegularExpressionMatch m = ordered.match(line); m.hasMatch())
        line.insert(m.capturedEnd(1), QLatin1Char('\\'));
    return indent + line;
}

// A stretch of text with one combination of bold and italic, the only formatting kept.
struct Run {
    bool bold = false;
    bool italic = false;
    QString text;
};

// Two asterisks for bold, one for italic, three for both. For a bold "  sana ", first is 2 and
// last is 6, which gives "  **sana** ".
QString marked(const Run& run)
{
    const QString mark =
        QString(run.bold ? 2 : 0, QLatin1Char('*')) + QString(run.italic ? 1 : 0, QLatin1Char('*'));
    if (mark.isEmpty())
        return run.text;
    // Emphasis cannot begin or end with a space: the spaces go outside the marks.
    const qsizetype first = run.text.indexOf(QRegularExpression(QStringLiteral("\\S")));
    if (first < 0)
        return run.text;
    qsizetype last = run.text.size();
    while (run.text.at(last - 1).isSpace())
        --last;
    return run.text.left(first) + mark + run.text.mid(first, last - first) + mark + run.text.mid(last);
}
} // namespace

QString MarkdownWriter::escaped(const QString& text)
{
    QString markdown;
    markdown.reserve(text.size() + text.size() / 16);
    for (const QChar c : text) {
        if (marksAnywhere(c))
            markdown += QLatin1Char('\\');
        // Control characters other than the tab become spaces, so a line break within the text
        // cannot end a heading or a line early.
        markdown += c.unicode() < 0x20 && c != QLatin1Char('\t') ? QChar(QLatin1Char(' ')) : c;
    }
    return markdown;
}

QString MarkdownWriter::line(const QTextBlock& block)
{
    QList<Run> runs;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        if (!fragment.isValid())
            continue;
        const QFont font = fragment.charFormat().font();
        QString text = fragment.text();
        text.replace(QChar::LineSeparator, QLatin1Char(' ')).replace(QChar::Nbsp, QLatin1Char(' '));
        // Fragments also split where only something else changes, such as the colour. Joining them
        // avoids "**a****b**", where the closing and opening marks would run together.
        if (!runs.isEmpty() && runs.back().bold == font.bold() && runs.back().italic == font.italic())
            runs.back().text += text;
        else
            runs << Run{font.bold(), font.italic(), text};
    }
    QString line;
    for (Run& run : runs) {
        run.text = escaped(run.text);
        line += marked(run);
    }
    return escapedLineStart(line);
}

bool MarkdownWriter::writeCard(const ExportedCard& card)
{
    QString markdown =
        QStringLiteral("## ") + escaped(CardTexts::oneLine(card.title)) + QStringLiteral("\n\n");
    QTextDocument text;
    CardTexts::readRich(card.text, text);
    QStringList lines;
    const auto endParagraph = [&] {
        // The backslash and line break stand only between lines, because a backslash at the end of
        // a paragraph would show as text. Lines "a" and "b" give "a\", then "b", then an empty
        // line.
        if (!lines.isEmpty())
            markdown += lines.join(QStringLiteral("\\\n")) + QStringLiteral("\n\n");
        lines.clear();
    };
    for (QTextBlock block = text.begin(); block.isValid(); block = block.next()) {
        const QString converted = line(block);
        if (converted.trimmed().isEmpty())
            endParagraph();
        else
            lines << converted;
    }
    // The last paragraph has no empty block after it to end it.
    endParagraph();
    const QString source = CardTexts::oneLine(card.source);
    if (!source.isEmpty())
        markdown += escaped(CardTexts::sourceLabel() + source) + QStringLiteral("\n\n");
    const QString picture = CardTexts::pictureFile(card);
    if (!picture.isEmpty()) {
        // The encoded address can hold sequences such as "%20", and the file name percent signs of
        // its own. One arg() call puts in both without reading either for place markers.
        markdown += QStringLiteral("[Kuva: %1](<%2>)\n\n")
                        .arg(escaped(QFileInfo(picture).fileName()),
                             QString::fromLatin1(QUrl::fromLocalFile(picture).toEncoded()));
    }
    const QByteArray bytes = markdown.toUtf8();
    return m_out.write(bytes) == bytes.size();
}

bool MarkdownWriter::finish()
{
    // Each card is written complete and the format has no closing part, so nothing is left to do.
    return true;
}

} // namespace mirvano
