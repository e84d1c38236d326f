/*
 * Builds SQLite files for tests by creating an empty file in the test's environment and running
 * the given SQL on it, either through the program's own SqliteDatabase or on a raw sqlite3
 * connection with one extra SQL function registered. Both ways report failure as an empty path, so
 * a caller checks the path before using it.
 */
#include "databasefiles.h"

#include "cards/sqlitedatabase.h"
#include "testenvironment.h"

#include <QFile>

#include <sqlite3.h>

#include <memory>

namespace mirvano::test {

QString DatabaseFiles::make(const TestEnvironment& env, const QString& name, const char* sql)
{
    // SQLite takes an empty file for an empty database.
    const QString path = env.makeFile(name, QByteArray());
    auto db = SqliteDatabase::open(path, nullptr);
    if (!db || !db->exec(sql))
        return QString();
    return path;
}

QString DatabaseFiles::makeWithFunction(const TestEnvironment& env, const QString& name, const char* sql,
                                        const char* function)
{
    const QString path = env.makeFile(name, QByteArray());
    sqlite3* db = nullptr;
    const std::unique_ptr<sqlite3, int (*)(sqlite3*)> closer(
        sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK
            ? db
            : nullptr,
        sqlite3_close_v2);
    // sqlite3_open_v2 can hand back a handle even when it fails, so that handle is closed here;
    // closer holds null in this case and runs no deleter.
    if (!closer) {
        sqlite3_close_v2(db);
        return QString();
    }
    const auto one = [](sqlite3_context* context, int, sqlite3_value**) { sqlite3_result_int(context, 1); };
    if (sqlite3_create_function_v2(db, function, 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS,
                                   nullptr, one, nullptr, nullptr, nullptr) != SQLITE_OK ||
        sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        return QString();
    return path;
}

QByteArray DatabaseFiles::bytesOf(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened gives the same empty array as an empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace mirvano::test
