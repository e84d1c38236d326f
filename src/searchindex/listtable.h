#pragma once

#include "searchindex/postinglist.h"

#include <QByteArray>
#include <QByteArrayView>

#include <memory>
#include <optional>

namespace mirvano {

class SqliteDatabase;
class SqliteStatement;

// A table of the index's stored lists (PostingList), one row a key (an INTEGER PRIMARY KEY column
// beside a BLOB column `rivit`): the trigram lists and the base-form lists both go through it. Each
// of its statements is prepared once and used for every row.
class ListTable final {
public:
    ListTable(SqliteDatabase& db, const char* table, const char* keyColumn);
    ~ListTable();
    Q_DISABLE_COPY_MOVE(ListTable)

    // Writes the key's row, replacing one there; false when the write failed (a full disk).
    bool write(qint64 key, QByteArrayView value);
    // The key's list (empty when it has no row); nullopt when the read failed or the list is damaged
    // or breaks the bounds.
    std::optional<PostingList::Runs> read(qint64 key, const PostingList::Bounds& bounds);

private:
    SqliteDatabase& m_db;
    QByteArray m_table;
    QByteArray m_keyColumn;
    std::unique_ptr<SqliteStatement> m_write;
    std::unique_ptr<SqliteStatement> m_read;
};

} // namespace mirvano
