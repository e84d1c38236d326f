/*
 * Reads and writes one row at a time through two statements, each prepared on first use and reset
 * after every row so it can be bound again.
 */
#include "searchindex/listtable.h"

#include "cards/sqlitedatabase.h"

namespace mirvano {

ListTable::ListTable(SqliteDatabase& db, const char* table, const char* keyColumn)
    : m_db(db), m_table(table), m_keyColumn(keyColumn)
{}

ListTable::~ListTable() = default;

bool ListTable::write(qint64 key, QByteArrayView value)
{
    // SQLite binds values, not names, so the table and column names are joined into the SQL as
    // given.
    if (!m_write)
        m_write = std::make_unique<SqliteStatement>(m_db, "INSERT OR REPLACE INTO " + m_table + " (" +
                                                              m_keyColumn + ", rivit) VALUES (?, ?)");
    SqliteStatement& insert = *m_write;
    insert.bind(1, key);
    insert.bindBlob(2, value);
    insert.step();
    const bool failed = !insert.isValid() || insert.hasError();
    insert.reset();
    return !failed;
}

std::optional<PostingList::Runs> ListTable::read(qint64 key, const PostingList::Bounds& bounds)
{
    if (!m_read)
        m_read = std::make_unique<SqliteStatement>(m_db, "SELECT rivit FROM " + m_table + " WHERE " +
                                                             m_keyColumn + " = ?");
    SqliteStatement& read = *m_read;
    read.bind(1, key);
    std::optional<PostingList::Runs> runs = PostingList::Runs{};
    // Decoded before the reset, while the row's bytes still stand.
    if (read.step())
        runs = PostingList::decode(read.columnBytes(0), bounds);
    // A failed step looks like a missing row, so without this check an error would pass for an
    // empty list.
    const bool failed = read.hasError() || !read.isValid();
    read.reset();
    if (failed)
        return std::nullopt;
    return runs;
}

} // namespace mirvano
