/*
 * Makes small SQLite card files for the search tests and writes to them past the program's own
 * saving. Functions that make a file return its path, or an empty string when a step they check
 * fails; those that run a statement return false instead. Cards are rows of the table tietoa, with
 * the title in Sana and the text in Tietoa. execAsAnotherProgram talks to the sqlite3 C interface
 * directly, while the rest go through SqliteDatabase or the test environment.
 */
#include "searchfixtures.h"

#include "cards/sqlitedatabase.h"

#include <QFile>

#include <sqlite3.h>

#include <memory>

namespace mirvano::test {

bool execAsAnotherProgram(const QString& file, const QByteArray& sql, const QVariantList& values)
{
    sqlite3* opened = nullptr;
    // Without SQLITE_OPEN_CREATE a missing file is an error here, not a new empty database.
    const int rc =
        sqlite3_open_v2(QFile::encodeName(file).constData(), &opened, SQLITE_OPEN_READWRITE, nullptr);
    // SQLite can hand back a handle even when opening fails, so it is owned before rc is checked.
    // Being declared before the statement, it is also closed after it.
    const std::unique_ptr<sqlite3, int (*)(sqlite3*)> db(opened, sqlite3_close_v2);
    if (rc != SQLITE_OK)
        return false;
    sqlite3_busy_timeout(db.get(), 2000);
    sqlite3_stmt* prepared = nullptr;
    if (sqlite3_prepare_v2(db.get(), sql.constData(), int(sql.size()), &prepared, nullptr) != SQLITE_OK)
        return false;
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> statement(prepared, sqlite3_finalize);
    for (qsizetype i = 0; i < values.size(); ++i) {
        const QVariant& value = values.at(i);
        // SQLite numbers parameters from 1, so values.at(0) goes to parameter 1.
        const int at = int(i) + 1;
        if (value.typeId() == QMetaType::QByteArray) {
            // These bytes are gone before the statement is stepped; SQLITE_TRANSIENT makes SQLite
            // take its own copy.
            const QByteArray bytes = value.toByteArray();
            sqlite3_bind_blob64(prepared, at, bytes.constData(), sqlite3_uint64(bytes.size()),
                                SQLITE_TRANSIENT);
        } else if (value.typeId() == QMetaType::QString) {
            const QByteArray utf8 = value.toString().toUtf8();
            sqlite3_bind_text64(prepared, at, utf8.constData(), sqlite3_uint64(utf8.size()), SQLITE_TRANSIENT,
                                SQLITE_UTF8);
        } else {
            sqlite3_bind_int64(prepared, at, value.toLongLong());
        }
    }
    int stepped = SQLITE_ROW;
    // Rows are stepped over and dropped, so a SELECT runs to its end too.
    while (stepped == SQLITE_ROW)
        stepped = sqlite3_step(prepared);
    return stepped == SQLITE_DONE;
}

QList<CardRow> titled(const QStringList& titles)
{
    QList<CardRow> rows;
    for (const QString& title : titles)
        rows << CardRow{title, QStringLiteral("teksti"), {}, {}, {}};
    return rows;
}

QString makeTitlesOnlyFile(const TestEnvironment& env, const QString& name, const QStringList& titles)
{
    const QString file = env.makeFile(name, QByteArray());
    auto db = SqliteDatabase::open(file, nullptr);
    if (!db || !db->exec("CREATE TABLE tietoa (Sana TEXT)"))
        return QString();
    SqliteStatement insert(*db, "INSERT INTO tietoa (Sana) VALUES (?)");
    for (const QString& title : titles) {
        // SQLite refuses new bindings on a statement that has been stepped and not reset.
        insert.reset();
        insert.bind(1, TestEnvironment::rtfOf(title));
        insert.step();
    }
    return file;
}

QString makeDamagedCardFile(const TestEnvironment& env, const QString& name)
{
    QList<CardRow> rows;
    for (int i = 0; i < 200; ++i)
        rows << CardRow{QStringLiteral("Kortti %1").arg(i), QString(2000, QLatin1Char('x')), {}, {}, {}};
    const QString path = env.makeCardFile(name, rows);
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        return QString();
    const qint64 half = file.size() / 2;
    file.seek(half);
    // Writes exactly to the old end, so the file keeps its size and only its content is broken.
    file.write(QByteArray(file.size() - half, char(0xff)));
    return path;
}

QString makeCardFileWithRowIds(const TestEnvironment& env, const QString& name, const QList<qint64>& rowIds,
                               const std::function<QString(qint64 rowId)>& text)
{
    const QString file = env.makeCardFile(name, QList<CardRow>{});
    auto db = SqliteDatabase::open(file, nullptr);
    if (!db)
        return QString();
    SqliteTransaction transaction(*db);
    SqliteStatement insert(*db, "INSERT INTO tietoa (rowid, Sana, Tietoa) VALUES (?, ?, ?)");
    for (const qint64 rowId : rowIds) {
        insert.reset();
        insert.bind(1, rowId);
        insert.bind(2, TestEnvironment::rtfOf(QStringLiteral("Kortti %1").arg(rowId)));
        insert.bind(3, TestEnvironment::rtfOf(text(rowId)));
        insert.step();
        // A row id given twice ends here, since rowid is unique.
        if (insert.hasError())
            return QString();
    }
    return transaction.commit() ? file : QString();
}

QByteArray nestedTooDeep(const QByteArray& readable, const QByteArray& hidden)
{
    // The 600 opening braces are matched by 600 closing ones, so only the depth is unusual.
    // Neither argument is escaped: braces or backslashes in them act as RTF.
    return "{\\rtf1 " + readable + QByteArray(600, '{') + hidden + QByteArray(600, '}') + "}";
}

bool storeRawTitleAndText(const QString& file, qint64 rowId, const QByteArray& rtf)
{
    auto db = SqliteDatabase::open(file, nullptr);
    if (!db)
        return false;
    SqliteStatement update(*db, "UPDATE tietoa SET Sana = ?, Tietoa = ? WHERE rowid = ?");
    update.bind(1, QString::fromLatin1(rtf));
    update.bind(2, QString::fromLatin1(rtf));
    update.bind(3, rowId);
    update.step();
    return !update.hasError();
}

} // namespace mirvano::test
