/*
 * Writes the cards of a card file as a source for one import format. ImportBenchSources::write
 * picks the writer; all but CSV go through eachCard, which numbers the cards and gives them their
 * titles. The folder formats share writeFolder and differ in the function that makes a file's text
 * and in the suffix. The two CherryTree writers build the same two-level tree, one by nesting XML
 * elements, the other by rows that name the parent.
 */
#include "importbenchsources.h"

#include "cards/recordnavigator.h"
#include "cards/sqlitedatabase.h"
#include "exchange/cardexport.h"
#include "search/cardtextwalk.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <functional>
#include <memory>

namespace mirvano::bench {

namespace {
// A card's text split where its first word ends, so each format can make that word bold.
struct SplitText {
    // Empty when the text is empty or starts with white space; the two parts joined always give
    // the whole text again.
    QString firstWord;
    QString rest;
};

SplitText split(QStringView text)
{
    // "Tuore leipä" gives "Tuore" and " leipä": the space stays with the rest, so no writer has to
    // put it back.
    qsizetype end = 0;
    while (end < text.size() && !text[end].isSpace())
        ++end;
    return {text.left(end).toString(), text.mid(end).toString()};
}

QString titleOf(qint64 number)
{
    // Only letters, a space and digits, so the writers can put a title into XML without escaping
    // it.
    return QStringLiteral("Kortti %1").arg(number);
}

using CardVisit = std::function<bool(qint64 number, const QString& title, QStringView text)>;

bool eachCard(RecordNavigator& cards, const CardVisit& visit)
{
    qint64 number = 0;
    return CardTextWalk::walk(cards, CardField::Text, 0, [&](qint64, QStringView text) {
        // Numbers run from 1 in the order of the walk; the value the walk itself passes along is
        // not used.
        ++number;
        return visit(number, titleOf(number), text);
    });
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // Empty bytes also succeed, since 0 bytes written equals the size 0; writeCtb creates its
    // empty file this way.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

bool writeFolder(RecordNavigator& cards, const QString& folder,
                 const std::function<QString(qint64, const QString&, const SplitText&)>& fileText,
                 const QString& suffix)
{
    if (!QDir().mkpath(folder))
        return false;
    return eachCard(cards, [&](qint64 number, const QString& title, QStringView text) {
        // The number keeps the names apart: card 12 of a text folder becomes kortti12.txt.
        const QString name = folder + QStringLiteral("/kortti%1").arg(number) + suffix;
        return writeFile(name, fileText(number, title, split(text)).toUtf8());
    });
}

QString gnoteNote(qint64, const QString& title, const SplitText& text)
{
    // One arg call with all three values fills the places in a single pass, so a "%1" inside a
    // card's text is left as it is. The title goes in twice, as the element and as the first line
    // of the content.
    return QStringLiteral(
               "<?xml version=\"1.0\"?>\n<note version=\"0.3\" "
               "xmlns:link=\"http://beatniksoftware.com/tomboy/link\" "
               "xmlns:size=\"http://beatniksoftware.com/tomboy/size\" "
               "xmlns=\"http://beatniksoftware.com/tomboy\">"
               "<title>%1</title><text xml:space=\"preserve\"><note-content version=\"0.1\">%1\n\n"
               "<bold>%2</bold>%3</note-content></text><tags><tag>system:notebook:Muistikirja</tag></tags>"
               "</note>\n")
        .arg(title, text.firstWord.toHtmlEscaped(), text.rest.toHtmlEscaped());
}

QString zimPage(qint64, const QString& title, const SplitText& text)
{
    return QStringLiteral(
               "Content-Type: text/x-zim-wiki\nWiki-Format: zim 0.6\n\n====== %1 ======\n\n**%2**%3\n")
        .arg(title, text.firstWord, text.rest);
}

QString textFile(qint64, const QString& title, const SplitText& text)
{
    // Plain text has no bold, so the two parts are simply joined again under the title line.
    return QStringLiteral("%1\n%2%3\n").arg(title, text.firstWord, text.rest);
}

// Both CherryTree writers use this: the first word becomes a heavy run and the rest a plain one,
// each escaped for XML.
QString richText(const SplitText& text)
{
    return QStringLiteral("<rich_text weight=\"heavy\">%1</rich_text><rich_text>%2</rich_text>")
        .arg(text.firstWord.toHtmlEscaped(), text.rest.toHtmlEscaped());
}

// Every tenth card a root, the nine after it its children, as a tree of notes often is.
bool isRoot(qint64 number)
{
    // Cards 1, 11 and 21 are roots; 2 to 10 belong to 1, 12 to 20 to 11.
    return number % 10 == 1;
}

bool writeCtd(RecordNavigator& cards, const QString& path)
{
    // The data goes to a temporary file that takes the place of path only at commit. A failed
    // write makes commit return false, which is why the writes below need no check of their own.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<cherrytree>\n");
    bool rootOpen = false;
    const bool walked = eachCard(cards, [&](qint64 number, const QString& title, QStringView text) {
        // A root's element stays open to take in its children, so the next root has to close it
        // first: card 11 ends the node of card 1.
        if (isRoot(number) && rootOpen)
            file.write("</node>\n");
        // The card's text is filled in last, so that a "%2" within it cannot be taken for a place
        // still to fill.
        const QString node =
            QStringLiteral("<node name=\"%1\" unique_id=\"%2\" prog_lang=\"custom-colors\">%3")
                .arg(title)
                .arg(number)
                .arg(richText(split(text)));
        file.write(node.toUtf8());
        if (isRoot(number))
            rootOpen = true;
        else
            file.write("</node>\n");
        return true;
    });
    // The last root has no successor to close it. With no cards at all, nothing is open here.
    if (rootOpen)
        file.write("</node>\n");
    file.write("</cherrytree>\n");
    return walked && file.commit();
}

bool writeCtb(RecordNavigator& cards, const QString& path)
{
    // The database opens only a file that is there; an empty one is an empty database.
    if (!writeFile(path, {}))
        return false;
    QString error;
    std::unique_ptr<SqliteDatabase> db = SqliteDatabase::open(path, &error);
    // Columns that the inserts below do not name stay null, and the image table stays empty.
    if (!db ||
        !db->exec("CREATE TABLE node (node_id INTEGER UNIQUE, name TEXT, txt TEXT, syntax TEXT, tags TEXT, "
                  "is_ro INTEGER, is_richtxt INTEGER, has_codebox INTEGER, has_table INTEGER, "
                  "has_image INTEGER, level INTEGER, ts_creation INTEGER, ts_lastsave INTEGER);"
                  "CREATE TABLE children (node_id INTEGER UNIQUE, father_id INTEGER, sequence INTEGER);"
                  "CREATE TABLE image (node_id INTEGER, offset INTEGER, justification TEXT, anchor TEXT, "
                  "png BLOB, filename TEXT, link TEXT, time INTEGER);"))
        return false;
    // One transaction around all the inserts; otherwise SQLite would commit each of them
    // separately, which is far slower.
    SqliteTransaction transaction(*db);
    SqliteStatement node(*db, "INSERT INTO node (node_id, name, txt, syntax, is_richtxt) "
                              "VALUES (?1, ?2, ?3, 'custom-colors', 1)");
    SqliteStatement child(*db, "INSERT INTO children VALUES (?1, ?2, ?3)");
    qint64 root = 0;
    const bool walked = eachCard(cards, [&](qint64 number, const QString& title, QStringView text) {
        // Set before the rows are bound, as the cards that follow name this root as their father.
        if (isRoot(number))
            root = number;
        // The statements are prepared once and used for each card; SQLite takes new values only
        // after a reset.
        node.reset();
        node.bind(1, number);
        node.bind(2, title);
        node.bind(3, QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<node>%1</node>")
                         .arg(richText(split(text))));
        child.reset();
        child.bind(1, number);
        // A root has father 0; card 12 has father 11.
        child.bind(2, isRoot(number) ? qint64{0} : root);
        // The card number serves as the sequence too: it rises through the walk, so siblings keep
        // the order of the cards.
        child.bind(3, number);
        // An insert's step gives no row: only an error says it failed.
        node.step();
        child.step();
        return !node.hasError() && !child.hasError();
    });
    // Committed only when the walk got through each card without an error.
    return walked && transaction.commit();
}
} // namespace

bool ImportBenchSources::write(ImportFormat format, RecordNavigator& cards, const QString& path)
{
    switch (format) {
    case ImportFormat::Csv: {
        // The export gets the cards directly, so the made-up titles and the bold first word do not
        // apply to CSV.
        ExportRequest request;
        request.format = ExportFormat::Csv;
        request.target = path;
        return CardExport::run(cards, request).result == ExportOutcome::Result::Written;
    }
    case ImportFormat::TextFolder:
        return writeFolder(cards, path, textFile, QStringLiteral(".txt"));
    case ImportFormat::Gnote:
        return writeFolder(cards, path, gnoteNote, QStringLiteral(".note"));
    case ImportFormat::Zim:
        return writeFolder(cards, path, zimPage, QStringLiteral(".txt"));
    case ImportFormat::CherryTree:
        return path.endsWith(QLatin1String(".ctd")) ? writeCtd(cards, path) : writeCtb(cards, path);
    }
    // Reached only by a value that none of the cases names, as each case returns by itself.
    return false;
}

} // namespace mirvano::bench
