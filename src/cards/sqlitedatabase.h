#pragma once

#include "platform/systempath.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

struct sqlite3;
struct sqlite3_stmt;

namespace mirvano {

// One open SQLite connection. Opening never creates a file.
class SqliteDatabase final {
public:
    ~SqliteDatabase();
    Q_DISABLE_COPY_MOVE(SqliteDatabase)

    enum class Access { ReadWrite, ReadOnly };
    // How long a statement waits for another connection's lock before it fails, unless told.
    static constexpr int defaultLockWaitMs = 2000;
    // nullptr and a Finnish sentence of the cause when the file cannot be opened as a database. Statements
    // wait lockWaitMs for another connection's lock, the first (which reads the schema) included.
    static std::unique_ptr<SqliteDatabase> open(const QString& path, QString* error,
                                                Access access = Access::ReadWrite,
                                                int lockWaitMs = defaultLockWaitMs);

    sqlite3* handle() const { return m_db; }
    // The file opened, as its name showed it both just before and just after opening; a status of
    // no file when the name was given to another file in between.
    const SystemPath::Status& openedFile() const { return m_opened; }
    bool exec(const char* sql);
    QString lastError() const;
    bool isReadOnly() const;
    // The actual name of a table, matched without regard to case; empty when absent or unreadable.
    QString findTable(const QString& name);
    // The last error was another connection's lock that did not end within the busy timeout.
    bool lastErrorWasLock() const;
    // Changes whenever another connection commits a change to the file (PRAGMA data_version).
    qint64 dataVersion();
    // An expression for SQLite's own row id of the table under a name no column takes; empty
    // when every alias is a column's name or the table has no row id (WITHOUT ROWID).
    QByteArray rowIdName(const QString& table);

    // Copies the database, consistent as of one moment, into target (a new file no more readable
    // than this one; a file there keeps its permissions and is replaced) with SQLite's online backup, a few
    // pages at a time; another connection's write meanwhile starts the copy again. progress hears the pages
    // copied and their total and may stop the copy by returning false. False with a Finnish sentence of
    // the cause when it failed or was stopped.
    bool copyTo(const QString& target, const std::function<bool(qint64 done, qint64 total)>& progress,
                QString* error, int pagesPerStep = 1024);

private:
    explicit SqliteDatabase(sqlite3* db) : m_db(db) {}
    sqlite3* m_db;
    SystemPath::Status m_opened;
};

// A prepared statement; values are always bound, never spliced into SQL.
class SqliteStatement final {
public:
    SqliteStatement(SqliteDatabase& db, const QByteArray& sql);
    ~SqliteStatement();
    Q_DISABLE_COPY_MOVE(SqliteStatement)

    bool isValid() const { return m_stmt != nullptr; }
    void bind(int index, const QString& text);
    void bind(int index, qint64 value);
    // Bytes as a BLOB, copied.
    void bindBlob(int index, QByteArrayView bytes);
    // Advances; true while a row is available. Errors end the walk (see hasError()).
    bool step();
    bool hasError() const { return m_error; }
    bool done() const { return m_done; }
    void reset();

    qint64 columnInt64(int column) const;
    QString columnText(int column) const;
    // The UTF-8 bytes of a text column, valid until the next step or reset.
    QByteArrayView columnBytes(int column) const;
    bool columnIsNull(int column) const;

private:
    void bound(int rc);

    sqlite3_stmt* m_stmt = nullptr;
    bool m_error = false;
    bool m_done = false;
    // A value could not be bound: the statement fails at its step instead of writing NULL.
    bool m_bindFailed = false;
};

// BEGIN IMMEDIATE on construction; ROLLBACK unless commit() succeeded. The connection's own writes to
// the cards are logged for the index (CardChangeLog::follow), or the transaction does not begin.
class SqliteTransaction final {
public:
    explicit SqliteTransaction(SqliteDatabase& db);
    ~SqliteTransaction();
    Q_DISABLE_COPY_MOVE(SqliteTransaction)
    bool isActive() const { return m_active; }
    bool commit();

private:
    SqliteDatabase& m_db;
    bool m_active = false;
};

// A field or table name as an SQL identifier (double-quoted).
QByteArray sqlIdentifier(const QString& name);

} // namespace mirvano
