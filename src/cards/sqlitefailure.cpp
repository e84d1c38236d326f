/*
 * Turns an SQLite result code into a Failure the user can be told about. last() fetches the
 * connection's extended code and gives it to of(), which adds errno, the message and the file path
 * and hands all of it to classify(). classify() needs no connection: it chooses by the primary
 * code and leaves read-only and system errors to helpers. of() reads the connection's current
 * error state, so it has to run before another call on that connection replaces it.
 */
#include "cards/sqlitefailure.h"

#include "platform/systempath.h"
#include "platform/writeaccess.h"

#include <sqlite3.h>

namespace mirvano {

namespace {
bool namesMissingSchemaPart(const QString& message)
{
    // These share the general code SQLITE_ERROR, so only the start of the message tells them
    // apart: "no such function: f" matches, "no such table: t" does not and ends as Unknown.
    for (const char* start : {"unknown function", "no such function", "unsafe use of", "no such collation"}) {
        if (message.startsWith(QLatin1String(start)))
            return true;
    }
    return false;
}

Failure readOnly(int extendedCode, const QString& path)
{
    switch (extendedCode) {
    case SQLITE_READONLY_DBMOVED:
        return {FailureCause::FileMoved, {}};
    case SQLITE_READONLY_DIRECTORY:
        return {FailureCause::ReadOnlyFolder, {}};
    default:
        break;
    }
    // The file is asked before its folder, so when both refuse writing the file's cause is the one
    // reported.
    if (!path.isEmpty()) {
        if (const std::optional<FailureCause> file = WriteAccess::fileRefusal(path))
            return {*file, {}};
        if (const std::optional<FailureCause> folder = WriteAccess::folderRefusal(path))
            return {*folder, {}};
    }
    // SQLite opened the file read-only, though the system now lets it be written.
    return {FailureCause::ReadOnlyFile, {}};
}

Failure fromSystem(int systemErrno, FailureCause otherwise)
{
    // An errno of 0 means the system gave no reason, so the caller's fallback cause is used.
    const Failure system = Failure::ofErrno(systemErrno);
    return systemErrno == 0 ? Failure{otherwise, {}} : system;
}
} // namespace

Failure SqliteFailure::classify(int extendedCode, int systemErrno, const QString& message,
                                const QString& path)
{
    // The low byte of an extended code is its primary code: SQLITE_READONLY_DBMOVED is 1032, and
    // 1032 & 0xff is 8, SQLITE_READONLY. readOnly() still gets the whole code to tell the variants
    // apart.
    switch (extendedCode & 0xff) {
    case SQLITE_OK:
    case SQLITE_ROW:
    case SQLITE_DONE:
        return {};
    case SQLITE_FULL:
        return {FailureCause::DiskFull, {}};
    case SQLITE_READONLY:
        return readOnly(extendedCode, path);
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return {FailureCause::Locked, {}};
    case SQLITE_NOTADB:
        return {FailureCause::NotADatabase, {}};
    case SQLITE_CORRUPT:
        return {FailureCause::Damaged, {}};
    case SQLITE_NOMEM:
        return {FailureCause::OutOfMemory, {}};
    case SQLITE_TOOBIG:
        return {FailureCause::TooBig, {}};
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return {FailureCause::NoPermission, {}};
    case SQLITE_INTERRUPT:
        return {FailureCause::Stopped, {}};
    case SQLITE_IOERR:
        return fromSystem(systemErrno, FailureCause::DeviceError);
    case SQLITE_CANTOPEN:
        return fromSystem(systemErrno, FailureCause::Missing);
    case SQLITE_CONSTRAINT:
        // SQLite names the rule that refused ("CHECK constraint failed: ...").
        return {FailureCause::SchemaRule, message};
    case SQLITE_ERROR:
        if (namesMissingSchemaPart(message))
            return {FailureCause::SchemaFunction, message};
        break;
    default:
        break;
    }
    return {FailureCause::Unknown, message};
}

Failure SqliteFailure::of(sqlite3* db, int resultCode)
{
    if (!db)
        return classify(resultCode, 0, QString::fromUtf8(sqlite3_errstr(resultCode)), QString());
    // The name is null or empty for a database without a file; the path is then empty and
    // readOnly() skips its file checks.
    const char* file = sqlite3_db_filename(db, "main");
    return classify(resultCode, sqlite3_system_errno(db), QString::fromUtf8(sqlite3_errmsg(db)),
                    file && *file ? SystemPath::fromBytes(file) : QString());
}

Failure SqliteFailure::last(sqlite3* db)
{
    return of(db, db ? sqlite3_extended_errcode(db) : SQLITE_MISUSE);
}

} // namespace mirvano
