#include "search/searchindex.h"

#include "cards/sqlitedatabase.h"
#include "rtf/rtf.h"
#include "search/searchtext.h"

#include <QSet>
#include <QStringList>

#include <array>

namespace mirvano {

const char* const SearchIndex::tableName = "mirvano_hakemisto";
const char* const SearchIndex::logName = "mirvano_hakemisto_muutokset";

namespace {

const QString cardTable = QStringLiteral("tietoa");
// Each field of a card is an entry of its own, numbered card row id * 4 + field; row ids beyond
// this do not fit, and such a card file is walked.
constexpr qint64 kMostRowId = qint64{1} << 60;
constexpr qint64 kFieldsPerCard = 4;
constexpr std::array<CardField, 3> kFields{CardField::Title, CardField::Text, CardField::Source};
// FTS5's memory for terms before it writes them out, while building and as it is by default; and
// its default merging.
constexpr qint64 kBuildHashBytes = qint64{64} << 20;
constexpr qint64 kDefaultHashBytes = qint64{1} << 20;
constexpr qint64 kDefaultAutomerge = 4;
// The trigrams of a word a query looks up at most.
constexpr qsizetype kMostTrigrams = 6;

bool fitsIndex(qint64 rowId)
{
    return rowId > -kMostRowId && rowId < kMostRowId;
}

qint64 entryOf(qint64 rowId, CardField field)
{
    return rowId * kFieldsPerCard + qint64(field);
}

// The text an entry holds: the field's plain text lower-cased as the search word is, so that the
// tokenizer's own folding meets the same characters in both. Empty when it holds no trigram.
QString indexedText(QByteArrayView rtf)
{
    QString text = rtf::plainText(rtf);
    if (text.size() < 3)
        return {};
    SearchText::lowerInPlace(text);
    return text;
}

QByteArray fieldColumns()
{
    return QByteArray("Sana, Tietoa, ") + sqlIdentifier(QStringLiteral("Tietolähde"));
}

// The SQL that puts a row into the log unless the log already names it: the first entry of a row
// keeps the texts the index holds for it. No conflict is left to resolve, since the statement that
// fired the trigger would impose its own resolution (REPLACE, FAIL, ...) on the trigger's insert.
QByteArray logUnlessLogged(const QByteArray& row, const QByteArray& select)
{
    const QByteArray log = SearchIndex::logName;
    return "INSERT INTO " + log + " (rivi, vanha, sana, tietoa, lahde) " + select +
           " NOT EXISTS (SELECT 1 FROM " + log + " WHERE rivi = " + row + ");";
}

QByteArray logOld(const QByteArray& row, const QByteArray& columns)
{
    return logUnlessLogged(row, "SELECT " + row + ", 1, " + columns + " WHERE");
}

QByteArray logNew(const QByteArray& row)
{
    return logUnlessLogged(row, "SELECT " + row + ", 0, NULL, NULL, NULL WHERE");
}

// Writes (puts in, or takes out with FTS5's delete) the entries of a card's three fields that hold
// a trigram.
bool writeEntries(SqliteStatement& statement, qint64 rowId, const std::array<QByteArrayView, 3>& fields)
{
    for (const CardField field : kFields) {
        const QString text = indexedText(fields.at(std::size_t(field)));
        if (text.isEmpty())
            continue;
        statement.bind(1, entryOf(rowId, field));
        statement.bind(2, text);
        statement.step();
        const bool failed = statement.hasError();
        statement.reset();
        if (failed)
            return false;
    }
    return true;
}

// An entry that every sound index holds, numbered below every card's: a query that does not find
// it has met an index whose structure was lost.
constexpr qint64 kSentinelEntry = -(qint64{1} << 62) - 1;
const QString sentinelText = QStringLiteral("\uE000\uE001\uE002");

} // namespace

QStringList SearchIndex::triggerNames()
{
    return {QStringLiteral("mirvano_hakemisto_ennen_lisaysta"), QStringLiteral("mirvano_hakemisto_lisays"),
            QStringLiteral("mirvano_hakemisto_ennen_muutosta"), QStringLiteral("mirvano_hakemisto_muutos"),
            QStringLiteral("mirvano_hakemisto_poisto")};
}

SearchIndex::SearchIndex(std::unique_ptr<SqliteDatabase> db, QByteArray rowId)
    : m_db(std::move(db)), m_rowId(std::move(rowId))
{}

SearchIndex::~SearchIndex() = default;

std::unique_ptr<SearchIndex> SearchIndex::open(const QString& cardFile)
{
    std::unique_ptr<SqliteDatabase> db = SqliteDatabase::open(cardFile, nullptr);
    if (!db || db->isReadOnly() || db->findTable(cardTable) != cardTable)
        return nullptr;
    QByteArray rowId = db->rowIdName(cardTable);
    return std::unique_ptr<SearchIndex>(new SearchIndex(std::move(db), std::move(rowId)));
}

bool SearchIndex::exists(const char* type, const QString& name)
{
    SqliteStatement query(*m_db, "SELECT 1 FROM sqlite_master WHERE type = ? AND name = ?");
    query.bind(1, QString::fromLatin1(type));
    query.bind(2, name);
    return query.step();
}

SearchIndex::State SearchIndex::state()
{
    if (m_rowId.isEmpty())
        return State::Unusable;
    if (!exists("table", QString::fromLatin1(tableName)) || !exists("table", QString::fromLatin1(logName)))
        return State::Missing;
    for (const QString& trigger : triggerNames()) {
        if (!exists("trigger", trigger))
            return State::Missing;
    }
    SqliteStatement sentinel(*m_db, QByteArray("SELECT 1 FROM ") + tableName + " WHERE " + tableName +
                                        " MATCH ? AND rowid = ?");
    sentinel.bind(1, u'"' + sentinelText + u'"');
    sentinel.bind(2, kSentinelEntry);
    return sentinel.step() ? State::Ready : State::Damaged;
}

bool SearchIndex::dropAll()
{
    for (const QString& trigger : triggerNames()) {
        if (!m_db->exec(("DROP TRIGGER IF EXISTS " + sqlIdentifier(trigger)).constData()))
            return false;
    }
    return m_db->exec((QByteArray("DROP TABLE IF EXISTS ") + logName).constData()) &&
           m_db->exec((QByteArray("DROP TABLE IF EXISTS ") + tableName).constData());
}

bool SearchIndex::createAll()
{
    const QByteArray table = sqlIdentifier(cardTable);
    const QByteArray& id = m_rowId;
    const QByteArray columns = fieldColumns();
    const QByteArray oldColumns = "OLD.Sana, OLD.Tietoa, OLD." + sqlIdentifier(QStringLiteral("Tietolähde"));
    // A REPLACE may delete a row without its delete trigger: the trigger before the insert or the
    // change logs the row it is about to take the place of.
    const QByteArray replaced =
        logUnlessLogged("NEW." + id, "SELECT " + id + ", 1, " + columns + " FROM " + table + " WHERE " + id +
                                         " = NEW." + id + " AND");
    const QByteArray changed = "OLD." + id + " IS NOT NEW." + id + " OR OLD.Sana IS NOT NEW.Sana OR " +
                               "OLD.Tietoa IS NOT NEW.Tietoa OR OLD." +
                               sqlIdentifier(QStringLiteral("Tietolähde")) + " IS NOT NEW." +
                               sqlIdentifier(QStringLiteral("Tietolähde"));
    const QStringList names = triggerNames();
    const auto trigger = [&](int name, const char* timing, const QByteArray& condition,
                             const QByteArray& body) {
        const QByteArray when = condition.isEmpty() ? QByteArray() : " WHEN " + condition;
        return "CREATE TRIGGER " + sqlIdentifier(names.at(name)) + " " + timing + " ON " + table + when +
               " BEGIN " + body + " END";
    };
    const QList<QByteArray> statements{
        QByteArray("CREATE TABLE ") + logName +
            " (rivi INTEGER PRIMARY KEY, vanha INTEGER NOT NULL, sana, tietoa, lahde)",
        QByteArray("CREATE VIRTUAL TABLE ") + tableName +
            " USING fts5(teksti, tokenize = 'trigram', detail = none, content = '', columnsize = 0)",
        trigger(0, "BEFORE INSERT", {}, replaced),
        trigger(1, "AFTER INSERT", {}, logNew("NEW." + id)),
        trigger(2, "BEFORE UPDATE", "OLD." + id + " IS NOT NEW." + id, replaced),
        // Only a change of a searched field or of the row id is logged.
        trigger(3, "AFTER UPDATE", changed, logOld("OLD." + id, oldColumns) + logNew("NEW." + id)),
        trigger(4, "AFTER DELETE", {}, logOld("OLD." + id, oldColumns)),
    };
    for (const QByteArray& statement : statements) {
        if (!m_db->exec(statement.constData()))
            return false;
    }
    return true;
}

bool SearchIndex::fill(const Progress& progress)
{
    {
        SqliteStatement bounds(*m_db, "SELECT min(" + m_rowId + "), max(" + m_rowId + ") FROM " +
                                          sqlIdentifier(cardTable));
        if (!bounds.step() || !fitsIndex(bounds.columnInt64(0)) || !fitsIndex(bounds.columnInt64(1)))
            return false;
    }
    SqliteStatement cards(*m_db, "SELECT " + m_rowId + ", " + fieldColumns() + " FROM " +
                                     sqlIdentifier(cardTable) + " ORDER BY " + m_rowId);
    SqliteStatement insert(*m_db, QByteArray("INSERT INTO ") + tableName + " (rowid, teksti) VALUES (?, ?)");
    if (!insert.isValid())
        return false;
    // Built in large pieces, merged once at the end rather than level by level on the way.
    if (!config("hashsize", kBuildHashBytes) || !config("automerge", 0))
        return false;
    insert.bind(1, kSentinelEntry);
    insert.bind(2, sentinelText);
    insert.step();
    insert.reset();
    while (cards.step()) {
        const qint64 rowId = cards.columnInt64(0);
        if (!writeEntries(insert, rowId, {cards.columnBytes(1), cards.columnBytes(2), cards.columnBytes(3)}))
            return false;
        if (progress && !progress(rowId))
            return false;
    }
    if (cards.hasError())
        return false;
    // One segment answers a query with one look-up a trigram; the drains' small pieces are merged
    // as FTS5 merges by default.
    return m_db->exec((QByteArray("INSERT INTO ") + tableName + " (" + tableName + ") VALUES ('optimize')")
                          .constData()) &&
           config("hashsize", kDefaultHashBytes) && config("automerge", kDefaultAutomerge);
}

bool SearchIndex::config(const char* name, qint64 value)
{
    SqliteStatement set(*m_db,
                        QByteArray("INSERT INTO ") + tableName + " (" + tableName + ", rank) VALUES (?, ?)");
    set.bind(1, QString::fromLatin1(name));
    set.bind(2, value);
    set.step();
    return set.isValid() && !set.hasError();
}

bool SearchIndex::build(const Progress& progress)
{
    if (m_rowId.isEmpty())
        return false;
    SqliteTransaction transaction(*m_db);
    if (!transaction.isActive() || !dropAll() || !createAll() || !fill(progress))
        return false;
    return transaction.commit();
}

bool SearchIndex::drop()
{
    SqliteTransaction transaction(*m_db);
    return transaction.isActive() && dropAll() && transaction.commit();
}

bool SearchIndex::lastFailureWasLock() const
{
    return m_db->lastErrorWasLock();
}

qint64 SearchIndex::pendingRows()
{
    SqliteStatement count(*m_db, QByteArray("SELECT count(*) FROM ") + logName);
    return count.step() ? count.columnInt64(0) : -1;
}

bool SearchIndex::drain()
{
    {
        // Most queries find nothing to bring in, and then write nothing.
        SqliteStatement any(*m_db, QByteArray("SELECT EXISTS (SELECT 1 FROM ") + logName + ")");
        if (!any.step())
            return false;
        if (any.columnInt64(0) == 0)
            return true;
    }
    SqliteTransaction transaction(*m_db);
    if (!transaction.isActive())
        return false;
    SqliteStatement logged(*m_db, QByteArray("SELECT rivi, vanha, sana, tietoa, lahde FROM ") + logName);
    SqliteStatement remove(*m_db, QByteArray("INSERT INTO ") + tableName + " (" + tableName +
                                      ", rowid, teksti) VALUES ('delete', ?, ?)");
    SqliteStatement insert(*m_db, QByteArray("INSERT INTO ") + tableName + " (rowid, teksti) VALUES (?, ?)");
    SqliteStatement current(*m_db, "SELECT " + fieldColumns() + " FROM " + sqlIdentifier(cardTable) +
                                       " WHERE " + m_rowId + " = ?");
    if (!remove.isValid() || !insert.isValid() || !current.isValid())
        return false;
    while (logged.step()) {
        const qint64 rowId = logged.columnInt64(0);
        if (!fitsIndex(rowId))
            return false;
        // The texts the index holds for the row go out; the row's texts now come in.
        if (logged.columnInt64(1) != 0 &&
            !writeEntries(remove, rowId,
                          {logged.columnBytes(2), logged.columnBytes(3), logged.columnBytes(4)}))
            return false;
        current.bind(1, rowId);
        if (current.step() &&
            !writeEntries(insert, rowId,
                          {current.columnBytes(0), current.columnBytes(1), current.columnBytes(2)}))
            return false;
        if (current.hasError())
            return false;
        current.reset();
    }
    if (logged.hasError())
        return false;
    logged.reset();
    return m_db->exec((QByteArray("DELETE FROM ") + logName).constData()) && transaction.commit();
}

bool SearchIndex::canServe(const QString& word)
{
    if (word.size() < 3)
        return false;
    for (const QChar c : word) {
        if (c.isSurrogate() || c.unicode() == 0)
            return false;
    }
    return true;
}

bool SearchIndex::candidates(const QString& word, unsigned fields,
                             const std::function<bool(const Candidate&)>& visit)
{
    // Trigrams of the word, each quoted so that no character of it is query syntax: the first, the
    // last and a few evenly between. Every trigram of a hit is in the index, so any of them make a
    // filter that keeps every hit; more only narrow it, at the cost of a posting list each.
    const qsizetype count = word.size() - 2;
    const qsizetype taken = std::min<qsizetype>(count, kMostTrigrams);
    QSet<QString> seen;
    QStringList terms;
    for (qsizetype i = 0; i < taken; ++i) {
        const qsizetype at = taken == 1 ? 0 : i * (count - 1) / (taken - 1);
        const QString trigram = word.mid(at, 3);
        if (seen.contains(trigram))
            continue;
        seen.insert(trigram);
        terms << u'"' + QString(trigram).replace(u'"', QStringLiteral("\"\"")) + u'"';
    }
    SqliteStatement query(*m_db, QByteArray("SELECT rowid FROM ") + tableName + " WHERE " + tableName +
                                     " MATCH ? ORDER BY rowid");
    query.bind(1, terms.join(QStringLiteral(" AND ")));
    // A card's entries come one after another; it is visited once the next card's entry comes.
    Candidate card;
    bool goOn = true;
    while (goOn && query.step()) {
        const qint64 entry = query.columnInt64(0);
        const qint64 rowId = entry >> 2;
        const unsigned bit = 1U << unsigned(entry & 3);
        if ((fields & bit) == 0)
            continue;
        if (card.fields != 0 && card.rowId != rowId) {
            goOn = visit(card);
            card = {};
        }
        card.rowId = rowId;
        card.fields |= bit;
    }
    if (query.hasError())
        return false;
    if (goOn && card.fields != 0)
        visit(card);
    return true;
}

std::optional<QList<SearchIndex::Candidate>> SearchIndex::candidates(const QString& word, unsigned fields)
{
    QList<Candidate> found;
    if (!candidates(word, fields, [&found](const Candidate& card) {
            found.append(card);
            return true;
        }))
        return std::nullopt;
    return found;
}

std::optional<SearchIndex::StoredCard> SearchIndex::storedCard(qint64 rowId)
{
    if (!m_cardRead)
        m_cardRead = std::make_unique<SqliteStatement>(*m_db, "SELECT " + fieldColumns() + " FROM " +
                                                                  sqlIdentifier(cardTable) + " WHERE " +
                                                                  m_rowId + " = ?");
    SqliteStatement& card = *m_cardRead;
    card.reset();
    card.bind(1, rowId);
    std::optional<StoredCard> stored;
    if (card.step())
        stored = StoredCard{card.columnBytes(0).toByteArray(), card.columnBytes(1).toByteArray(),
                            card.columnBytes(2).toByteArray()};
    card.reset();
    return stored;
}

} // namespace mirvano
