#pragma once

#include <QtGlobal>

#include <sqlite3.h>

namespace mirvano {

// Lowers the longest value a connection produces while alive. A stored value past it fails the
// step with SQLITE_TOOBIG before any of its bytes are read, and so does a computed one (a
// generated column) before it is made. Only around steps of reading statements: a bind past the
// limit would fail too.
class SqliteLengthLimit final {
public:
    SqliteLengthLimit(sqlite3* db, qsizetype limit)
        : m_db(db), m_before(sqlite3_limit(db, SQLITE_LIMIT_LENGTH, int(limit)))
    {}
    ~SqliteLengthLimit() { sqlite3_limit(m_db, SQLITE_LIMIT_LENGTH, m_before); }
    Q_DISABLE_COPY_MOVE(SqliteLengthLimit)

private:
    sqlite3* m_db;
    int m_before;
};

} // namespace mirvano
