#pragma once

#include "searchindex/listjoiner.h"

#include <memory>

namespace mirvano {

class SqliteDatabase;
class SqliteStatement;

// Where a build puts aside the parts of its lists (ListJoiner) while it reads: a table of the
// connection's temporary database, a file of SQLite's own that no other connection sees and that
// goes with the connection. Nothing of the card file is written, so the build's readers on
// connections of their own never wait for it, and a build stopped or refused leaves the card file
// as it was. Made in the caller's transaction, whose end takes the table with it.
class ListStaging final {
public:
    explicit ListStaging(SqliteDatabase& db);
    ~ListStaging();
    Q_DISABLE_COPY_MOVE(ListStaging)

    // Valid while this lives.
    ListJoiner::Staging staging();
    // Lets go of the table and what it holds; false when it could not.
    bool drop();

private:
    bool create();

    SqliteDatabase& m_db;
    bool m_created = false;
    qint64 m_kept = 0;
    std::unique_ptr<SqliteStatement> m_keep;
    std::unique_ptr<SqliteStatement> m_fetch;
};

} // namespace mirvano
