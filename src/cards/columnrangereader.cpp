#include "cards/columnrangereader.h"

#include "cards/sqlitedatabase.h"
#include "cards/sqlitelengthlimit.h"
#include "rtf/rtf.h"

#include <sqlite3.h>

#include <array>
#include <vector>

namespace mirvano {

static_assert(ColumnRangeReader::MaxWholeValue == rtf::MaxReadSize);

namespace {

// A card has a few fields; a row's values are kept on the stack.
constexpr qsizetype kMostFields = 8;
// The page cache of a reader's own connection: the pages of a b-tree's path and then some.
constexpr const char* kReaderCache = "PRAGMA cache_size = -256";

QByteArray rangeQuery(const ColumnRangeReader::Column& column, const QByteArray& selected,
                      const QByteArray& limit = {})
{
    return "SELECT " + column.rowId + selected + " FROM " + sqlIdentifier(column.table) + " WHERE " +
           column.rowId + " > ? AND " + column.rowId + " <= ? ORDER BY " + column.rowId + limit;
}

QByteArray valuesQuery(const ColumnRangeReader::Column& column)
{
    QByteArray selected;
    for (const QString& field : column.fields)
        selected += ", " + sqlIdentifier(field);
    return rangeQuery(column, selected);
}

QByteArray nextRowQuery(const ColumnRangeReader::Column& column)
{
    return rangeQuery(column, {}, " LIMIT 1");
}

} // namespace

ColumnRangeReader::ColumnRangeReader(SqliteDatabase& db, const Column& column)
    : m_db(db), m_fields(column.fields.mid(0, kMostFields)),
      m_query(std::make_unique<SqliteStatement>(db, valuesQuery(column))),
      m_nextRow(std::make_unique<SqliteStatement>(db, nextRowQuery(column))),
      m_alone(db, column.table, column.rowId)
{}

ColumnRangeReader::ColumnRangeReader(std::unique_ptr<SqliteDatabase> own, const Column& column)
    : ColumnRangeReader(*own, column)
{
    m_own = std::move(own);
}

ColumnRangeReader::~ColumnRangeReader()
{
    // The statements go before their connection.
    m_query.reset();
    m_nextRow.reset();
}

std::unique_ptr<ColumnRangeReader> ColumnRangeReader::open(const Column& column)
{
    std::unique_ptr<SqliteDatabase> db =
        SqliteDatabase::open(column.path, nullptr, SqliteDatabase::Access::ReadOnly);
    if (!db || !db->openedFile().isSameFileAs(column.file))
        return nullptr;
    // A reader reads each page of its range once: a page cache of SQLite's usual size would only
    // hold memory, once for each worker.
    if (!db->exec(kReaderCache))
        return nullptr;
    std::unique_ptr<ColumnRangeReader> reader(new ColumnRangeReader(std::move(db), column));
    return reader->isValid() ? std::move(reader) : nullptr;
}

bool ColumnRangeReader::isValid() const
{
    return !m_fields.isEmpty() && m_query->isValid() && m_nextRow->isValid();
}

bool ColumnRangeReader::read(qint64 after, qint64 through, const Visit& visit)
{
    return readRows(after, through,
                    [&visit](qint64 rowId, Values values) { return visit(rowId, values[0]); });
}

bool ColumnRangeReader::readRows(qint64 after, qint64 through, const RowVisit& visit)
{
    if (!isValid())
        return false;
    return stepRows(*m_query, after, through, visit);
}

bool ColumnRangeReader::stepRows(SqliteStatement& query, qint64 after, qint64 through, const RowVisit& visit)
{
    const auto fields = int(m_fields.size());
    for (;;) {
        query.reset();
        query.bind(1, after);
        query.bind(2, through);
        bool goOn = true;
        while (goOn) {
            bool row = false;
            {
                // A value too long to read whole stops the step before SQLite reads or makes it.
                const SqliteLengthLimit bounded(m_db.handle(), MaxWholeValue);
                row = query.step();
            }
            if (!row)
                break;
            after = query.columnInt64(0);
            std::array<QByteArrayView, kMostFields> values;
            for (int i = 0; i < fields; ++i)
                values[std::size_t(i)] = query.columnBytes(i + 1);
            goOn = visit(after, Values(values.data(), std::size_t(fields)));
        }
        const bool tooLong = query.hasError() && sqlite3_errcode(m_db.handle()) == SQLITE_TOOBIG;
        const bool failed = query.hasError() && !tooLong;
        // Ends the read transaction, so that a reader kept between reads holds no lock on the file.
        query.reset();
        if (!goOn || !tooLong)
            return !failed;
        // The row the step stopped at is read alone, as far as it can be, and the rows after it go on.
        bool nextFailed = false;
        const std::optional<qint64> stoppedAt = nextRowId(after, through, nextFailed);
        if (!stoppedAt)
            return !nextFailed;
        after = *stoppedAt;
        if (!readAlone(after, visit, goOn))
            return false;
        if (!goOn)
            return true;
    }
}

bool ColumnRangeReader::readAlone(qint64 rowId, const RowVisit& visit, bool& goOn)
{
    std::vector<QByteArray> pieces;
    pieces.reserve(std::size_t(m_fields.size()));
    for (const QString& field : m_fields) {
        const std::optional<FieldPiece> piece = m_alone.read(rowId, field, MaxWholeValue + 1);
        if (!piece && m_alone.failed())
            return false;
        // A row deleted since the step is not visited.
        if (!piece)
            return true;
        pieces.push_back(piece->bytes);
    }
    std::array<QByteArrayView, kMostFields> values;
    for (std::size_t i = 0; i < pieces.size(); ++i)
        values[i] = pieces[i];
    goOn = visit(rowId, Values(values.data(), pieces.size()));
    return true;
}

bool ColumnRangeReader::readRows(std::span<const qint64> rowIds, const RowVisit& visit)
{
    if (rowIds.empty())
        return true;
    if (!isValid())
        return false;
    // Rows close together are read as a range, the others skipped; rows far apart one by one.
    constexpr qint64 kRangeWhenOneIn = 4;
    const qint64 first = rowIds.front();
    const qint64 last = rowIds.back();
    if (qint64(rowIds.size()) * kRangeWhenOneIn >= last - first + 1) {
        std::size_t next = 0;
        bool goOn = true;
        return readRows(first - 1, last, [&](qint64 rowId, Values values) {
            while (next < rowIds.size() && rowIds[next] < rowId)
                ++next;
            if (next < rowIds.size() && rowIds[next] == rowId)
                goOn = visit(rowId, values);
            return goOn && next < rowIds.size();
        });
    }
    if (!m_db.exec("BEGIN"))
        return false;
    bool read = true;
    bool goOn = true;
    for (std::size_t i = 0; read && goOn && i < rowIds.size(); ++i) {
        const std::optional<bool> found = readRow(rowIds[i], [&goOn, &visit](qint64 rowId, Values values) {
            goOn = visit(rowId, values);
            return false;
        });
        read = found.has_value();
    }
    return m_db.exec("COMMIT") && read;
}

std::optional<bool> ColumnRangeReader::readRow(qint64 rowId, const RowVisit& visit)
{
    bool found = false;
    if (!readRows(rowId - 1, rowId, [&found, &visit](qint64 visited, Values values) {
            found = true;
            return visit(visited, values);
        }))
        return std::nullopt;
    return found;
}

std::optional<qint64> ColumnRangeReader::nextRowId(qint64 after, qint64 through, bool& failed)
{
    SqliteStatement& next = *m_nextRow;
    next.reset();
    next.bind(1, after);
    next.bind(2, through);
    std::optional<qint64> rowId;
    if (next.step())
        rowId = next.columnInt64(0);
    failed = next.hasError();
    next.reset();
    return rowId;
}

QString ColumnRangeReader::lastError() const
{
    return isValid() ? m_db.lastError() : QStringLiteral("the column cannot be read");
}

} // namespace mirvano
