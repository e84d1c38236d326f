/*
 * Reads the text columns of cards through two prepared statements, one for a span of row ids and
 * one for a single id. Both grow from the same SELECT, so visitRows() can step either and hand its
 * rows to the visitor. readCards() picks between them by how densely the wanted ids lie. The
 * statements are reused from read to read, so a visitor must not start another read on the same
 * reader.
 */
#include "search/cardfieldsreader.h"

#include "cards/sqlitedatabase.h"

namespace mirvano {

namespace {

// The row id is column 0 and the fields are 1 to 3, the positions visitRows() reads. The caller
// completes the open WHERE.
QByteArray select(const QByteArray& rowId)
{
    return "SELECT " + rowId + ", " + CardFieldsReader::columns() + " FROM " +
           sqlIdentifier(QStringLiteral("tietoa")) + " WHERE ";
}

// A visitor that stops early still counts as success; only a query error gives false.
bool visitRows(SqliteStatement& query, const CardFieldsReader::Visit& visit, bool* any = nullptr)
{
    bool goOn = true;
    while (goOn && query.step()) {
        if (any)
            *any = true;
        goOn =
            visit(query.columnInt64(0), {query.columnBytes(1), query.columnBytes(2), query.columnBytes(3)});
    }
    const bool failed = query.hasError();
    // Ends the read transaction, so that a reader kept between reads holds no lock on the file.
    query.reset();
    return !failed;
}

} // namespace

QByteArray CardFieldsReader::columns()
{
    return QByteArray("Sana, Tietoa, ") + sqlIdentifier(QStringLiteral("Tietolähde"));
}

CardFieldsReader::CardFieldsReader(SqliteDatabase& db, const QByteArray& rowId)
    : m_db(db), m_range(std::make_unique<SqliteStatement>(db, select(rowId) + rowId + " > ? AND " + rowId +
                                                                  " <= ? ORDER BY " + rowId)),
      m_card(std::make_unique<SqliteStatement>(db, select(rowId) + rowId + " = ?"))
{}

CardFieldsReader::CardFieldsReader(std::unique_ptr<SqliteDatabase> own, const QByteArray& rowId)
    : CardFieldsReader(*own, rowId)
{
    // Moving the pointer leaves the database object where it is, so m_db and the statements made
    // from it stay valid.
    m_own = std::move(own);
}

CardFieldsReader::~CardFieldsReader()
{
    // The statements go before their connection.
    m_range.reset();
    m_card.reset();
}

std::unique_ptr<CardFieldsReader> CardFieldsReader::open(const Source& source)
{
    std::unique_ptr<SqliteDatabase> db =
        SqliteDatabase::open(source.path, nullptr, SqliteDatabase::Access::ReadOnly);
    if (!db || !db->openedFile().isSameFileAs(source.file))
        return nullptr;
    std::unique_ptr<CardFieldsReader> reader(new CardFieldsReader(std::move(db), source.rowId));
    if (!reader->m_range->isValid() || !reader->m_card->isValid())
        return nullptr;
    return reader;
}

bool CardFieldsReader::readRange(qint64 after, qint64 through, const Visit& visit)
{
    SqliteStatement& query = *m_range;
    query.reset();
    query.bind(1, after);
    query.bind(2, through);
    return visitRows(query, visit);
}

std::optional<bool> CardFieldsReader::readCard(qint64 rowId, const Visit& visit)
{
    SqliteStatement& query = *m_card;
    query.reset();
    query.bind(1, rowId);
    bool found = false;
    if (!visitRows(query, visit, &found))
        return std::nullopt;
    return found;
}

bool CardFieldsReader::readCards(std::span<const qint64> rowIds, const Visit& visit)
{
    if (rowIds.empty())
        return true;
    // Cards close together are read as a range, the others skipped; cards far apart one by one.
    constexpr qint64 kRangeWhenOneIn = 4;
    const qint64 first = rowIds.front();
    const qint64 last = rowIds.back();
    // The ids must rise, as the first and last are taken as the bounds. Ids 10, 12 and 17 give 12
    // >= 8 and are read as a range; 10 and 500 give 8 < 491 and are read singly.
    if (qint64(rowIds.size()) * kRangeWhenOneIn >= last - first + 1) {
        std::size_t next = 0;
        bool goOn = true;
        const bool read = readRange(first - 1, last, [&](qint64 rowId, const Fields& fields) {
            // Both sequences rise, so one pass pairs them: wanted ids below this row have no card
            // and are dropped.
            while (next < rowIds.size() && rowIds[next] < rowId)
                ++next;
            if (next < rowIds.size() && rowIds[next] == rowId)
                goOn = visit(rowId, fields);
            return goOn && next < rowIds.size();
        });
        return read;
    }
    if (!m_db.exec("BEGIN"))
        return false;
    bool read = true;
    bool goOn = true;
    for (std::size_t i = 0; read && goOn && i < rowIds.size(); ++i) {
        const std::optional<bool> found =
            readCard(rowIds[i], [&goOn, &visit](qint64 rowId, const Fields& fields) {
                goOn = visit(rowId, fields);
                // An id matches one row at most, so stepping ends here; the visitor's own answer
                // travels in goOn.
                return false;
            });
        read = found.has_value();
    }
    // COMMIT stands first so that the transaction is ended after a failed read as well.
    return m_db.exec("COMMIT") && read;
}

} // namespace mirvano
