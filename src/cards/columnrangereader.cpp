/*
 * Reads one column of a table in row id order, one range of row ids per call, through a statement
 * prepared once in the constructor. read() binds the two bounds, hands each row to the visitor and
 * resets the statement, so one reader serves many ranges in turn. The connection is either
 * borrowed from the caller or, through open(), owned by the reader.
 */
#include "cards/columnrangereader.h"

#include "cards/sqlitedatabase.h"

namespace mirvano {

namespace {

// The lower bound is excluded and the upper included: after 10 through 20 gives rows 11 to 20, and
// passing 20 as the next `after` neither repeats nor skips a row.
QByteArray rangeQuery(const ColumnRangeReader::Column& column)
{
    return "SELECT " + column.rowId + ", " + sqlIdentifier(column.field) + " FROM " +
           sqlIdentifier(column.table) + " WHERE " + column.rowId + " > ? AND " + column.rowId +
           " <= ? ORDER BY " + column.rowId;
}

} // namespace

ColumnRangeReader::ColumnRangeReader(SqliteDatabase& db, const Column& column)
    : m_db(db), m_query(std::make_unique<SqliteStatement>(db, rangeQuery(column)))
{}

// Relies on m_own being declared first: m_db refers into it, and the statement is destroyed before
// its connection.
ColumnRangeReader::ColumnRangeReader(std::unique_ptr<SqliteDatabase> own, const Column& column)
    : m_own(std::move(own)), m_db(*m_own),
      m_query(std::make_unique<SqliteStatement>(m_db, rangeQuery(column)))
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
    query.reset();
    query.bind(1, after);
    query.bind(2, through);
    bool goOn = true;
    while (goOn && query.step())
        goOn = visit(query.columnInt64(0), query.columnBytes(1));
    // Taken before the reset below. A visitor that stops early is not a failure.
    const bool failed = query.hasError();
    // Ends the read transaction, so that a reader kept between reads holds no lock on the file.
    query.reset();
    return !failed;
}

QString ColumnRangeReader::lastError() const
{
    return m_query->isValid() ? m_db.lastError() : QStringLiteral("the column cannot be read");
}

} // namespace mirvano
