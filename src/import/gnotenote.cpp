/*
 * Parses a Gnote or Tomboy XML note into a card with formatted text. read() walks the document
 * once and picks out the title, the first content body and the tags; the body goes to
 * ContentReader, which descends nested elements recursively. They share one stream reader, so each
 * helper has to consume its element up to the end tag before the caller reads on. The card is
 * built only when the whole document parsed without error.
 */
#include "import/gnotenote.h"

#include "import/richcardtext.h"

#include <QXmlStreamReader>

namespace mirvano {

namespace {
// Each nested element is one more recursive call, so this bounds the stack a deeply nested note
// can use.
constexpr int maxDepth = 256;
const QLatin1String notebookTag("system:notebook:");

// Holds references to the reader and the callback, so both must outlive it; in read() they do.
struct ContentReader {
    ContentReader(QXmlStreamReader& reader, const std::function<void(const QString&)>& heard)
        : xml(reader), leftOut(heard)
    {}
    QXmlStreamReader& xml;
    const std::function<void(const QString&)>& leftOut;
    RichCardText text;
    int listDepth = 0;
    // A list's last item ends at the list's end; the note's own line end usually follows it.
    bool lineEndDue = false;

    // Settles the line end a closed list left due: text starting with a line end brings its own,
    // while "After" directly behind the list gets one put before it.
    void appendText(const QString& characters, const RunFormat& format)
    {
        if (lineEndDue && !characters.startsWith(QLatin1Char('\n')))
            text.endLine();
        lineEndDue = false;
        text.append(characters, format);
    }

    // Takes the format by value and returns it changed, so nested elements inherit it while the
    // text after the end tag goes back to the caller's format. Other names leave it as it is.
    RunFormat formatOf(QStringView name, QStringView prefix, RunFormat format)
    {
        if (name == u"bold") {
            format.bold = true;
        } else if (name == u"italic") {
            format.italic = true;
        } else if (prefix == u"size" && name == u"small") {
            format.pointSize = 7;
        } else if (prefix == u"size" && name == u"large") {
            format.pointSize = 11;
        } else if (prefix == u"size" && name == u"huge") {
            format.pointSize = 14;
        } else if (name == u"strikethrough") {
            leftOut(QStringLiteral("yliviivaus"));
        } else if (name == u"highlight") {
            leftOut(QStringLiteral("korostus"));
        } else if (name == u"monospace") {
            leftOut(QStringLiteral("tasalevyinen kirjasin"));
        } else if (prefix == u"link") {
            leftOut(QStringLiteral("linkit"));
        }
        return format;
    }

    // Reads the element just begun up to its end.
    bool element(RunFormat format, int depth)
    {
        if (depth > maxDepth) {
            // The raised error also makes atEnd() true, so the callers stop reading and read()
            // reports the problem.
            xml.raiseError(QStringLiteral("liian syvä rakenne"));
            return false;
        }
        const QStringView name = xml.name();
        if (name == u"list") {
            ++listDepth;
        } else if (name == u"list-item") {
            // The item starts a line of its own, which already covers a line end due from a list
            // before it.
            lineEndDue = false;
            text.endLine();
            // The indent is two spaces per outer list: none at depth 1, two at depth 2.
            text.append(QString(qsizetype(listDepth - 1) * 2, QLatin1Char(' ')) + QStringLiteral("• "),
                        format);
        }
        // Saved now because name is a view of the reader's current element, which readNext()
        // replaces.
        const bool isList = name == u"list";
        format = formatOf(name, xml.prefix(), format);
        while (!xml.atEnd()) {
            switch (xml.readNext()) {
            case QXmlStreamReader::StartElement:
                if (!element(format, depth + 1))
                    return false;
                break;
            case QXmlStreamReader::Characters:
                appendText(xml.text().toString(), format);
                break;
            case QXmlStreamReader::EndElement:
                if (isList) {
                    --listDepth;
                    lineEndDue = true;
                }
                return true;
            default:
                break;
            }
        }
        // The document ended or broke before this element's end tag.
        return false;
    }
};

// The text of a simple element such as <title> or <tag>.
QString elementText(QXmlStreamReader& xml)
{
    // Child elements add their text; by default the reader would raise an error on them.
    return xml.readElementText(QXmlStreamReader::IncludeChildElements);
}

// The body of <note-content>, up to its end; its own default format is not kept.
void readContent(QXmlStreamReader& xml, ContentReader& content)
{
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            if (!content.element({}, 1))
                return;
        } else if (token == QXmlStreamReader::Characters) {
            content.appendText(xml.text().toString(), {});
        } else if (token == QXmlStreamReader::EndElement) {
            return;
        }
    }
}

QString xmlProblem(const QXmlStreamReader& xml)
{
    return xml.error() == QXmlStreamReader::PrematureEndOfDocumentError
               ? QStringLiteral("XML päättyy kesken (rivi %1)").arg(xml.lineNumber())
               : QStringLiteral("virheellinen XML rivillä %1: %2")
                     .arg(xml.lineNumber())
                     .arg(xml.errorString());
}

// The card of a note: the content begins with the title on a line of its own, which the card shows
// as its title.
ImportedCard cardOf(QString title, const QString& notebook, std::optional<ContentReader>& content)
{
    ImportedCard card;
    if (content) {
        const QString firstLine = content->text.firstLine().trimmed();
        // A note without a title takes its first line, which then equals the title and is removed
        // below. A first line that differs from a given title stays in the text.
        if (title.isEmpty())
            title = firstLine;
        if (firstLine == title)
            content->text.removeFirstLine();
        card.text = content->text.rtf();
    }
    card.title = RichCardText::plain(title);
    card.source = RichCardText::plain(notebook);
    return card;
}
} // namespace

GnoteNote::Read GnoteNote::read(const QByteArray& bytes, const std::function<void(const QString&)>& leftOut)
{
    QXmlStreamReader xml(bytes);
    QString title;
    QString notebook;
    bool isTemplate = false;
    bool isNote = false;
    std::optional<ContentReader> content;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QStringView name = xml.name();
        // The first element must be the root <note>; only then are the others looked at.
        if (!isNote) {
            if (name != u"note") {
                xml.raiseError(QStringLiteral("tiedosto ei ole Gnoten tai Tomboyn muistiinpano"));
                break;
            }
            isNote = true;
        } else if (name == u"title") {
            title = elementText(xml).trimmed();
        } else if (name == u"note-content" && !content) {
            content.emplace(xml, leftOut);
            // Consumes the whole body, so elements inside it named title or tag do not reach the
            // other branches.
            readContent(xml, *content);
        } else if (name == u"tag") {
            const QString tag = elementText(xml).trimmed();
            // The tag "system:notebook:Työ" gives the source "Työ"; of several notebook tags the
            // last one counts.
            if (tag.startsWith(notebookTag))
                notebook = tag.mid(notebookTag.size());
            else if (tag == QLatin1String("system:template"))
                isTemplate = true;
        }
    }
    Read read;
    if (xml.hasError()) {
        read.error = xmlProblem(xml);
        return read;
    }
    if (!isNote) {
        read.error = QStringLiteral("tiedosto ei ole Gnoten tai Tomboyn muistiinpano");
        return read;
    }
    if (!isTemplate)
        read.card = cardOf(title, notebook, content);
    return read;
}

} // namespace mirvano
