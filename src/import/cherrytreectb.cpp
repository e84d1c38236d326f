/*
 * Walks the node tree of an SQLite document depth first and gives one card for each call of next.
 * open checks the file and lets prepare compile the queries and load the tree's ids into m_roots
 * and m_children, while names, texts and pictures stay in the database until visit reads them.
 * Between calls the place in the tree is kept in m_path, the stack of entered nodes, and m_visited
 * keeps damaged or circular listings from looping.
 */
#include "import/cherrytreectb.h"

#include "cards/sqlitedatabase.h"
#include "import/cherrytreerichtext.h"
#include "import/richcardtext.h"
#include "platform/systempath.h"

#include <QFile>

namespace mirvano {

namespace {
QString notCherryTree(const QString& path)
{
    return QStringLiteral("Tiedosto ei ole CherryTree-asiakirja:\n%1").arg(SystemPath::displayed(path));
}
} // namespace

CherryTreeCtb::CherryTreeCtb() = default;
// The statements go before the connection they were prepared on. The destructor is defined here
// because the header only declares the types its pointers hold.
CherryTreeCtb::~CherryTreeCtb()
{
    m_node.reset();
    m_picture.reset();
    m_codeboxes.reset();
    m_tables.reset();
}

bool CherryTreeCtb::looksLikeSqlite(const QString& path)
{
    QFile file(path);
    // The signature is 16 bytes with its closing zero, hence the explicit length. A shorter file
    // gives fewer bytes and compares unequal.
    return file.open(QIODevice::ReadOnly) && file.read(16) == QByteArrayView("SQLite format 3\0", 16);
}

std::unique_ptr<CherryTreeCtb> CherryTreeCtb::open(const QString& path, QString* error)
{
    // The constructor is private, so make_unique could not reach it.
    std::unique_ptr<CherryTreeCtb> reader(new CherryTreeCtb);
    reader->m_file = path;
    // Tested before opening, so that a file of another kind gets the plain message instead of a
    // database error.
    if (!looksLikeSqlite(path)) {
        if (error)
            *error = notCherryTree(path);
        return nullptr;
    }
    QString why;
    reader->m_db = SqliteDatabase::open(path, &why, SqliteDatabase::Access::ReadOnly);
    if (!reader->m_db) {
        if (error)
            *error = QStringLiteral("CherryTree-asiakirjaa ei voitu avata:\n%1\n\n%2")
                         .arg(SystemPath::displayed(path), why);
        return nullptr;
    }
    if (!reader->prepare(error))
        return nullptr;
    return reader;
}

bool CherryTreeCtb::prepare(QString* error)
{
    SqliteDatabase& db = *m_db;
    // The size is tested inside the query, so an oversized text is never handed over: it comes
    // back as NULL, with its length in the fourth column to tell it from an absent one.
    m_node = std::make_unique<SqliteStatement>(
        db, QByteArrayLiteral("SELECT name, CASE WHEN length(txt) <= ?2 THEN txt END, syntax, length(txt) "
                              "FROM node WHERE node_id = ?1"));
    // Sorted by sequence within each father, so appending keeps the document's order; node_id
    // settles equal sequences.
    SqliteStatement children(db,
                             "SELECT node_id, father_id FROM children ORDER BY father_id, sequence, node_id");
    SqliteStatement count(db, "SELECT count(*) FROM node");
    // Also the test for the right kind of database: without the tables or columns named here the
    // statements are not valid.
    if (!m_node->isValid() || !children.isValid() || !count.isValid() || !count.step()) {
        if (error)
            *error = notCherryTree(m_file);
        return false;
    }
    m_nodeCount = count.columnInt64(0);
    while (children.step()) {
        const qint64 node = children.columnInt64(0);
        const qint64 father = children.columnInt64(1);
        // A father of 0 marks a top-level node.
        if (father == 0)
            m_roots.push_back(node);
        else
            m_children[father].push_back(node);
    }
    // step() ends the loop on an error as well as after the last row, and a half-read tree must
    // not pass for a whole one.
    if (children.hasError()) {
        if (error)
            *error = QStringLiteral("CherryTree-asiakirja on vahingoittunut:\n%1\n\n%2")
                         .arg(SystemPath::displayed(m_file), db.lastError());
        return false;
    }
    // These tables are optional. Without one its statement stays null, which visit takes as "the
    // node has none". Images with a file name are not counted as pictures.
    if (!db.findTable(QStringLiteral("image")).isEmpty())
        m_picture = std::make_unique<SqliteStatement>(
            db, "SELECT CASE WHEN length(png) <= ?2 THEN png END FROM image WHERE node_id = ?1 "
                "AND length(png) > 0 AND (filename IS NULL OR filename = '') ORDER BY offset");
    if (!db.findTable(QStringLiteral("codebox")).isEmpty())
        m_codeboxes =
            std::make_unique<SqliteStatement>(db, "SELECT count(*) FROM codebox WHERE node_id = ?1");
    if (!db.findTable(QStringLiteral("grid")).isEmpty())
        m_tables = std::make_unique<SqliteStatement>(db, "SELECT count(*) FROM grid WHERE node_id = ?1");
    return true;
}

bool CherryTreeCtb::visit(qint64 id, ImportedCard& card)
{
    // Marked before anything is read, so a node that lists itself as a child is not entered again.
    m_visited.insert(id);
    const auto leftOut = [this](const QString& what) { leaveOut(what); };
    // The statement is shared by all nodes, and SQLite takes new bindings only after a reset.
    m_node->reset();
    m_node->bind(1, id);
    m_node->bind(2, maxValueBytes);
    QString name;
    RichCardText text;
    // An id that has no row in node is not an error: its card has an empty title and text.
    if (m_node->step()) {
        name = m_node->columnText(0);
        const QByteArrayView txt = m_node->columnBytes(1);
        // NULL with a length above zero means the query held the text back for its size; a truly
        // empty one reads as length 0.
        if (m_node->columnIsNull(1) && m_node->columnInt64(3) > 0)
            leaveOut(QStringLiteral("liian suuret tekstit"));
        // Only this syntax stores XML; the text of any other is taken as it is.
        if (m_node->columnText(2) == QLatin1String("custom-colors")) {
            if (!CherryTreeRichText::readNodeXml(txt, text, leftOut))
                skip(name, QStringLiteral("solmun tekstissä on virheellinen XML; teksti jäi osittain pois"));
        } else {
            text.append(QString::fromUtf8(txt));
        }
    } else if (m_node->hasError()) {
        fail(QStringLiteral("CherryTree-asiakirja on vahingoittunut:\n%1\n\n%2")
                 .arg(SystemPath::displayed(m_file), m_db->lastError()));
        return false;
    }
    const auto counted = [id](SqliteStatement* statement) {
        if (!statement)
            return false;
        statement->reset();
        statement->bind(1, id);
        return statement->step() && statement->columnInt64(0) > 0;
    };
    if (counted(m_codeboxes.get()))
        leaveOut(QStringLiteral("koodilaatikot"));
    if (counted(m_tables.get()))
        leaveOut(QStringLiteral("taulukot"));
    // The first row by offset becomes the card's picture. A second row is only tested for, to note
    // that more were left behind.
    if (m_picture) {
        m_picture->reset();
        m_picture->bind(1, id);
        m_picture->bind(2, maxValueBytes);
        if (m_picture->step())
            card.pictureData = m_picture->columnBytes(0).toByteArray();
        if (m_picture->step())
            leaveOut(QStringLiteral("solmun muut kuvat"));
    }
    // Collected before this node joins m_path, so it holds the ancestors only: under A and B the
    // source reads "A / B".
    QStringList parents;
    for (const Frame& frame : m_path)
        parents << frame.name;
    card.title = RichCardText::plain(name);
    card.text = text.rtf();
    card.source = RichCardText::plain(parents.join(QStringLiteral(" / ")));
    card.picture.clear();
    // With 512 nodes already entered, the next one still gives its card but is not entered, so its
    // children are never reached and the walk goes on with its siblings.
    if (m_path.size() < size_t(maxDepth))
        m_path.push_back(Frame{id, name});
    else
        leaveOut(QStringLiteral("solmut yli %1 tason syvyydeltä").arg(maxDepth));
    return true;
}

bool CherryTreeCtb::next(ImportedCard& card)
{
    if (!failure().isEmpty())
        return false;
    card = ImportedCard();
    // For a root 1 with children 2 and 3, the first call reads 1 and the second reads 2; the third
    // finds 2 without children, pops it and reads 3.
    for (;;) {
        if (m_path.empty()) {
            if (m_nextRoot >= m_roots.size())
                return false;
            const qint64 root = m_roots[m_nextRoot++];
            if (!m_visited.contains(root))
                return visit(root, card);
            continue;
        }
        Frame& top = m_path.back();
        const auto found = m_children.constFind(top.id);
        if (found != m_children.cend() && top.nextChild < qsizetype(found->size())) {
            // nextChild advances before visit, which may grow m_path and leave the reference top
            // dangling.
            const qint64 child = (*found)[size_t(top.nextChild++)];
            // A node listed twice, or under its own child, is read once.
            if (!m_visited.contains(child))
                return visit(child, card);
            continue;
        }
        m_path.pop_back();
    }
}

} // namespace mirvano
