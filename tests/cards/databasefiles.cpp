/*
 * Builds small SQLite files from SQL text and reads raw file bytes for comparison.
 */
#include "databasefiles.h"

#include "cards/sqlitedatabase.h"
#include "testenvironment.h"

#include <QFile>

namespace mirvano::test {

QString DatabaseFiles::make(const TestEnvironment& env, const QString& name, const char* sql)
{
    // SQLite takes an empty file for an empty database.
    const QString path = env.makeFile(name, QByteArray());
    auto db = SqliteDatabase::open(path, nullptr);
    // The file made above is not removed when the SQL fails.
    if (!db || !db->exec(sql))
        return QString();
    return path;
}

QByteArray DatabaseFiles::bytesOf(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened gives the same result as an empty one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace mirvano::test
