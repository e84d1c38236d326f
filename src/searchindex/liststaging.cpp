/*
 * Rows of a temporary table hold the chunks, each under a rising number. The first keep makes the
 * table and both statements, so a build that puts nothing aside creates none. Both callbacks
 * capture this object and share its statements.
 */
#include "searchindex/liststaging.h"

#include "cards/sqlitedatabase.h"

namespace mirvano {

namespace {

const QByteArray stagingTable = QByteArrayLiteral("temp.mirvano_kokoamo");

} // namespace

ListStaging::ListStaging(SqliteDatabase& db) : m_db(db) {}

ListStaging::~ListStaging()
{
    drop();
}

bool ListStaging::create()
{
    if (m_created)
        return true;
    if (!m_db.exec(
            ("CREATE TABLE " + stagingTable + " (osa INTEGER PRIMARY KEY, rivit BLOB NOT NULL)").constData()))
        return false;
    m_created = true;
    m_keep = std::make_unique<SqliteStatement>(m_db,
                                               "INSERT INTO " + stagingTable + " (osa, rivit) VALUES (?, ?)");
    m_fetch = std::make_unique<SqliteStatement>(m_db, "SELECT rivit FROM " + stagingTable + " WHERE osa = ?");
    return m_keep->isValid() && m_fetch->isValid();
}

bool ListStaging::drop()
{
    // The statements go before their table: SQLite refuses to drop a table that a statement is
    // still reading.
    m_keep.reset();
    m_fetch.reset();
    if (!m_created)
        return true;
    m_created = false;
    return m_db.exec(("DROP TABLE IF EXISTS " + stagingTable).constData());
}

ListJoiner::Staging ListStaging::staging()
{
    ListJoiner::Staging staging;
    staging.keep = [this](QByteArrayView bytes) -> std::optional<qint64> {
        if (!create())
            return std::nullopt;
        // Counted up before the insert and not reset by drop(), so a failed insert uses its number
        // up: if 2 fails, the next chunk gets 3.
        const qint64 number = ++m_kept;
        m_keep->bind(1, number);
        m_keep->bindBlob(2, bytes);
        m_keep->step();
        const bool failed = m_keep->hasError();
        m_keep->reset();
        if (failed)
            return std::nullopt;
        return number;
    };
    staging.fetch = [this](qint64 number) -> std::optional<QByteArray> {
        if (!m_fetch)
            return std::nullopt;
        m_fetch->bind(1, number);
        std::optional<QByteArray> bytes;
        // Copied out because SQLite's column bytes last only until the reset below. With no such
        // row, the result stays nullopt.
        if (m_fetch->step())
            bytes = m_fetch->columnBytes(0).toByteArray();
        if (m_fetch->hasError())
            bytes.reset();
        m_fetch->reset();
        return bytes;
    };
    return staging;
}

} // namespace mirvano
