#pragma once

#include "platform/failure.h"

struct sqlite3;

namespace mirvano {

// What an SQLite failure means for the user, from its result code, the system's errno behind it
// and, for the causes only its words name (the function a schema lacks), SQLite's message.
class SqliteFailure final {
public:
    // The failure that gave resultCode on db; db may be null when opening failed before a
    // connection existed.
    static Failure of(sqlite3* db, int resultCode);
    // The failure of db's last call.
    static Failure last(sqlite3* db);
    // The cause alone, for a result code, an errno and SQLite's message; path is the database file
    // (asked whether the file or its mount refuses writing).
    static Failure classify(int extendedCode, int systemErrno, const QString& message, const QString& path);
};

} // namespace mirvano
