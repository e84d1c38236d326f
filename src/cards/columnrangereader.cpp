#include "cards/columnrangereader.h"

#include "cards/sqlitedatabase.h"
#include "cards/sqlitelengthlimit.h"
#include "rtf/rtf.h"

#include <sqlite3.h>

namespace mirvano {

static_assert(ColumnRangeReader::MaxWholeValue == rtf::MaxReadSize);

namespace {

QByteArray rangeQuery(const ColumnRangeReader::Column& column, const QByteArray& selected,
                      const QByteArray& limit = {})
{
    return "SELECT " + column.rowId + selected + " FROM " + sqlIdentifier(column.table) + " WHERE " +
           column.rowId + " > ? AND " + column.rowId + " <= ? ORDER BY " + column.rowId + limit;
}

QByteArray valuesQuery(const ColumnRangeReader::Column& column)
{
    return rangeQuery(column, ", " + sqlIdentifier(column.field));
}

QByteArray nextRowQuery(const ColumnRangeReader::Column& column)
{
    return rangeQuery(column, {}, " LIMIT 1");
}

} // namespace

ColumnRangeReader::ColumnRangeReader(SqliteDatabase& db, const Column& column)
    : m_db(db), m_field(column.field), m_query(std::make_unique<SqliteStatement>(db, valuesQuery(column))),
      m_nextRow(std::make_unique<SqliteStatement>(db, nextRowQuery(column))),
      m_alone(db, column.table, column.rowId)
{}

ColumnRangeReader::ColumnRangeReader(std::unique_ptr<SqliteDatabase> own, const Column& column)
    : m_own(std::move(own)), m_db(*m_own), m_field(column.field),
      m_query(std::make_unique<SqliteStatement>(m_db, valuesQuery(column))),
      m_nextRow(std::make_unique<SqliteStatement>(m_db, nextRowQuery(column))),
      m_alone(m_db, column.table, column.rowId)
{}

ColumnRangeReader::~ColumnRangeReader() = default;

std::unique_ptr<ColumnRangeReader> ColumnRangeReader::open(const Column& column)
{
    std::unique_ptr<SqliteDatabase> db =
        SqliteDatabase::open(column.path, nullptr, SqliteDatabase::Access::ReadOnly);
    if (!db || !db->openedFile().isSameFileAs(column.file))
        return nullptr;
    return std::unique_ptr<ColumnRangeReader>(new ColumnRangeReader(std::move(db), column));
}

bool ColumnRangeReader::read(qint64 after, qint64 through, const Visit& visit)
{
    SqliteStatement& query = *m_query;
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
            goOn = visit(after, query.columnBytes(1));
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
        const std::optional<FieldPiece> piece = m_alone.read(after, m_field, MaxWholeValue + 1);
        if (!piece && m_alone.failed())
            return false;
        // A row deleted since the step is not visited.
        if (piece && !visit(after, piece->bytes))
            return true;
    }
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
    return m_query->isValid() ? m_db.lastError() : QStringLiteral("the column cannot be read");
}

} // namespace mirvano
