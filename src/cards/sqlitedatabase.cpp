#include "cards/sqlitedatabase.h"

#include "cards/cardchangelog.h"
#include "cards/sqlitefailure.h"
#include "platform/privatefile.h"
#include "platform/systempath.h"

#include <QStringList>

#include <sqlite3.h>

namespace mirvano {

namespace {

// A card file may come from anyone: nothing it carries runs on the program's connections. No trigger or
// view of the file's own (TEMP ones, which only the program makes, still run), no function the schema
// names unless SQLite calls it harmless, no extension, and none of the statements that could corrupt
// the file on purpose. Each setting is read back: a connection that did not take one is not used.
bool runsNothingOfTheFile(sqlite3* db)
{
    const auto set = [db](int option, int wanted) {
        int now = -1;
        return sqlite3_db_config(db, option, wanted, &now) == SQLITE_OK && now == wanted;
    };
    // SQLITE_DBCONFIG_TRUSTED_SCHEMA is what PRAGMA trusted_schema sets.
    return set(SQLITE_DBCONFIG_DEFENSIVE, 1) && set(SQLITE_DBCONFIG_ENABLE_TRIGGER, 0) &&
           set(SQLITE_DBCONFIG_ENABLE_VIEW, 0) && set(SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0) &&
           set(SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0);
}

} // namespace

// SQLite puts off the real close while a statement is still unfinalized, so a SqliteStatement may
// be destroyed after its database.
SqliteDatabase::~SqliteDatabase()
{
    sqlite3_close_v2(m_db);
}

std::unique_ptr<SqliteDatabase> SqliteDatabase::open(const QString& path, QString* error, Access access,
                                                     int lockWaitMs)
{
    const SystemPath::Status before = SystemPath::status(path);
    if (!before.isRegularFile) {
        if (error)
            *error = Failure{before.exists ? FailureCause::NotAFile : FailureCause::Missing, {}}.text();
        return nullptr;
    }
    sqlite3* db = nullptr;
    // An absolute path never starts with "file:", so SQLite cannot take it for a URI. The name goes
    // to the system in its own bytes, which need not be UTF-8.
    const QByteArray name = SystemPath::toBytes(SystemPath::absolute(path, SystemPath::processFolder()));
    const int mode = access == Access::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
    const int rc = sqlite3_open_v2(name.constData(), &db, mode | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        if (error)
            *error = SqliteFailure::of(db, rc).text();
        sqlite3_close_v2(db);
        return nullptr;
    }
    sqlite3_extended_result_codes(db, 1);
    if (!runsNothingOfTheFile(db)) {
        if (error)
            *error = QStringLiteral(
                "SQLite ei suostunut avaamaan tiedostoa niin, ettei mikään sen oma komento suoritu.");
        sqlite3_close_v2(db);
        return nullptr;
    }
    // Otherwise a quoted field name that the table lacks reads as a text literal of that name.
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    sqlite3_busy_timeout(db, lockWaitMs);
    std::unique_ptr<SqliteDatabase> result(new SqliteDatabase(db));
    if (const SystemPath::Status after = SystemPath::status(path); after.isSameFileAs(before))
        result->m_opened = after;
    // A crash at any moment must leave the file consistent: rollback journal, full sync.
    if (access == Access::ReadWrite)
        result->exec("PRAGMA synchronous = FULL");
    return result;
}

bool SqliteDatabase::copyTo(const QString& target,
                            const std::function<bool(qint64 done, qint64 total)>& progress, QString* error,
                            int pagesPerStep)
{
    const auto failed = [error](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    // A copy no more readable than the card file, whatever the umask allows.
    QString reason;
    if (!SystemPath::status(target).exists &&
        !PrivateFile::create(target, SystemPath::fromBytes(sqlite3_db_filename(m_db, "main")), &reason))
        return failed(reason);
    sqlite3* copy = nullptr;
    const QByteArray name = SystemPath::toBytes(SystemPath::absolute(target, SystemPath::processFolder()));
    const int opened =
        sqlite3_open_v2(name.constData(), &copy, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    const std::unique_ptr<sqlite3, int (*)(sqlite3*)> closeCopy(copy, sqlite3_close_v2);
    if (opened == SQLITE_OK && !runsNothingOfTheFile(copy))
        return failed(QStringLiteral(
            "SQLite ei suostunut avaamaan kopiota niin, ettei mikään sen oma komento suoritu."));
    if (opened != SQLITE_OK)
        return failed(SqliteFailure::of(copy, opened).text());
    sqlite3_backup* backup = sqlite3_backup_init(copy, "main", m_db, "main");
    if (!backup)
        return failed(SqliteFailure::last(copy).text());
    // A lock another program keeps is waited for a while (each step waits its busy timeout), not forever.
    constexpr int busyStepsAllowed = 10;
    int busySteps = 0;
    int rc = SQLITE_OK;
    bool stopped = false;
    while (rc == SQLITE_OK || ((rc == SQLITE_BUSY || rc == SQLITE_LOCKED) && busySteps < busyStepsAllowed)) {
        rc = sqlite3_backup_step(backup, pagesPerStep);
        if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) {
            ++busySteps;
            sqlite3_sleep(20);
        } else {
            busySteps = 0;
        }
        const qint64 total = sqlite3_backup_pagecount(backup);
        if (progress && !progress(total - sqlite3_backup_remaining(backup), total)) {
            stopped = true;
            break;
        }
    }
    sqlite3_backup_finish(backup);
    if (stopped)
        return failed(Failure::sentence(FailureCause::Stopped));
    if (rc != SQLITE_DONE)
        return failed(SqliteFailure::of(copy, rc).text());
    return true;
}

bool SqliteDatabase::exec(const char* sql)
{
    return sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

QString SqliteDatabase::lastError() const
{
    return QString::fromUtf8(sqlite3_errmsg(m_db));
}

// SQLite falls back to reading only when a file asked for with ReadWrite is write-protected, so
// this can be true for either access.
bool SqliteDatabase::isReadOnly() const
{
    return sqlite3_db_readonly(m_db, "main") == 1;
}

bool SqliteDatabase::lastErrorWasLock() const
{
    // Extended codes keep the basic one in the low byte: SQLITE_BUSY_SNAPSHOT, 517, masks to 5,
    // SQLITE_BUSY.
    const int code = sqlite3_errcode(m_db) & 0xff;
    return code == SQLITE_BUSY || code == SQLITE_LOCKED;
}

qint64 SqliteDatabase::dataVersion()
{
    SqliteStatement version(*this, "PRAGMA data_version");
    return version.step() ? version.columnInt64(0) : -1;
}

QByteArray SqliteDatabase::rowIdName(const QString& table)
{
    QStringList columns;
    {
        SqliteStatement info(*this, "SELECT name FROM pragma_table_info(?)");
        info.bind(1, table);
        while (info.step())
            columns << info.columnText(0);
    }
    // A column of the same name would hide the row id, so such an alias is skipped: with a column
    // RowID, _rowid_ is tried next. The first free alias settles it, since a table without row ids
    // rejects them all.
    for (const char* alias : {"rowid", "_rowid_", "oid"}) {
        if (columns.contains(QLatin1String(alias), Qt::CaseInsensitive))
            continue;
        const SqliteStatement probe(*this, QByteArray("SELECT ") + alias + " FROM " + sqlIdentifier(table) +
                                               " LIMIT 0");
        return probe.isValid() ? QByteArray(alias) : QByteArray();
    }
    return QByteArray();
}

QString SqliteDatabase::findTable(const QString& name)
{
    SqliteStatement query(*this, "SELECT name FROM sqlite_master WHERE type = 'table'");
    while (query.step()) {
        QString table = query.columnText(0);
        if (table.compare(name, Qt::CaseInsensitive) == 0)
            return table;
    }
    return QString();
}

// A failed prepare leaves m_stmt null, which turns bind(), step() and reset() into no-ops, so
// hasError() stays true.
SqliteStatement::SqliteStatement(SqliteDatabase& db, const QByteArray& sql)
{
    if (sqlite3_prepare_v3(db.handle(), sql.constData(), int(sql.size()), SQLITE_PREPARE_PERSISTENT, &m_stmt,
                           nullptr) != SQLITE_OK) {
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
        m_error = true;
    }
}

SqliteStatement::~SqliteStatement()
{
    sqlite3_finalize(m_stmt);
}

void SqliteStatement::bind(int index, const QString& text)
{
    if (!m_stmt)
        return;
    const QByteArray utf8 = text.toUtf8();
    bound(sqlite3_bind_text64(m_stmt, index, utf8.constData(), sqlite3_uint64(utf8.size()), SQLITE_TRANSIENT,
                              SQLITE_UTF8));
}

void SqliteStatement::bind(int index, qint64 value)
{
    if (m_stmt)
        bound(sqlite3_bind_int64(m_stmt, index, value));
}

void SqliteStatement::bindBlob(int index, QByteArrayView bytes)
{
    if (m_stmt)
        bound(
            sqlite3_bind_blob64(m_stmt, index, bytes.data(), sqlite3_uint64(bytes.size()), SQLITE_TRANSIENT));
}

void SqliteStatement::bound(int rc)
{
    // A value SQLite refuses (too big, no memory) leaves its parameter NULL: stepping then would
    // write NULL in the place of the user's text.
    if (rc != SQLITE_OK)
        m_bindFailed = true;
}

bool SqliteStatement::step()
{
    if (!m_stmt || m_done)
        return false;
    if (m_bindFailed) {
        m_done = true;
        m_error = true;
        return false;
    }
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    m_done = true;
    m_error = rc != SQLITE_DONE;
    return false;
}

void SqliteStatement::reset()
{
    if (!m_stmt)
        return;
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
    m_done = false;
    m_error = false;
    m_bindFailed = false;
}

qint64 SqliteStatement::columnInt64(int column) const
{
    return sqlite3_column_int64(m_stmt, column);
}

QString SqliteStatement::columnText(int column) const
{
    const QByteArrayView bytes = columnBytes(column);
    return QString::fromUtf8(bytes);
}

QByteArrayView SqliteStatement::columnBytes(int column) const
{
    // The text has to be fetched before its length: fetching may convert the value to UTF-8, and
    // the byte count must be that of the converted form.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column));
    if (!text)
        return {};
    return QByteArrayView(text, sqlite3_column_bytes(m_stmt, column));
}

bool SqliteStatement::columnIsNull(int column) const
{
    return sqlite3_column_type(m_stmt, column) == SQLITE_NULL;
}

SqliteTransaction::SqliteTransaction(SqliteDatabase& db) : m_db(db)
{
    m_active = m_db.exec("BEGIN IMMEDIATE");
    // The file's own triggers do not run here: what this connection writes to the cards is logged for
    // the index by triggers of its own, or not written at all.
    if (m_active && !CardChangeLog::follow(m_db)) {
        m_db.exec("ROLLBACK");
        m_active = false;
    }
}

SqliteTransaction::~SqliteTransaction()
{
    if (m_active)
        m_db.exec("ROLLBACK");
}

bool SqliteTransaction::commit()
{
    if (!m_active)
        return false;
    // A COMMIT refused because of a lock leaves the transaction open, so m_active stays set: the
    // caller can try again, and otherwise the destructor rolls back.
    if (!m_db.exec("COMMIT"))
        return false;
    m_active = false;
    return true;
}

QByteArray sqlIdentifier(const QString& name)
{
    QByteArray quoted = name.toUtf8();
    // An inner quote is doubled, so a"b ends up as "a""b".
    quoted.replace('"', "\"\"");
    return '"' + quoted + '"';
}

} // namespace mirvano
