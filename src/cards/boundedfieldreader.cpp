#include "cards/boundedfieldreader.h"

#include "cards/sqlitedatabase.h"
#include "cards/sqlitelengthlimit.h"

#include <sqlite3.h>

#include <algorithm>

namespace mirvano {

namespace {

bool readsInPlace(SqliteDatabase& db, const QString& table)
{
    SqliteStatement encoding(db, "PRAGMA encoding");
    if (!encoding.step() || encoding.columnText(0) != QLatin1String("UTF-8"))
        return false;
    // hidden 2 and 3: generated columns, virtual and stored.
    SqliteStatement generated(db, "SELECT count(*) FROM pragma_table_xinfo(?) WHERE hidden IN (2, 3)");
    generated.bind(1, table);
    return generated.step() && generated.columnInt64(0) == 0;
}

// Closes an incremental read however it ends.
class BlobHandle final {
public:
    BlobHandle() = default;
    ~BlobHandle() { sqlite3_blob_close(m_blob); }
    Q_DISABLE_COPY_MOVE(BlobHandle)
    sqlite3_blob** place() { return &m_blob; }
    sqlite3_blob* get() const { return m_blob; }

private:
    sqlite3_blob* m_blob = nullptr;
};

} // namespace

BoundedFieldReader::BoundedFieldReader(SqliteDatabase& db, const QString& table, const QByteArray& rowId)
    : m_db(db), m_table(table), m_rowId(rowId), m_direct(readsInPlace(db, table))
{}

std::optional<FieldPiece> BoundedFieldReader::read(qint64 rowId, const QString& field, qsizetype limit)
{
    m_failed = false;
    if (m_direct) {
        if (std::optional<FieldPiece> piece = readDirect(rowId, field, limit); piece || m_failed)
            return piece;
    }
    return readBySql(rowId, field, limit);
}

std::optional<FieldPiece> BoundedFieldReader::readDirect(qint64 rowId, const QString& field, qsizetype limit)
{
    // Fails, and leaves the field to SQL, for a value that is no text or blob, a row that is not
    // there and a table SQLite cannot read so (a view, a virtual table).
    BlobHandle blob;
    if (sqlite3_blob_open(m_db.handle(), "main", m_table.toUtf8().constData(), field.toUtf8().constData(),
                          rowId, 0, blob.place()) != SQLITE_OK)
        return std::nullopt;
    const qsizetype size = sqlite3_blob_bytes(blob.get());
    const qsizetype taken = std::min(size, limit);
    QByteArray bytes(taken, Qt::Uninitialized);
    if (sqlite3_blob_read(blob.get(), bytes.data(), int(taken), 0) != SQLITE_OK) {
        m_failed = true;
        return std::nullopt;
    }
    return FieldPiece{bytes, size <= limit};
}

std::optional<FieldPiece> BoundedFieldReader::readBySql(qint64 rowId, const QString& field, qsizetype limit)
{
    SqliteStatement query(m_db, "SELECT " + sqlIdentifier(field) + " FROM " + sqlIdentifier(m_table) +
                                    " WHERE " + m_rowId + " = ?");
    query.bind(1, rowId);
    bool found = false;
    {
        const SqliteLengthLimit bounded(m_db.handle(), limit);
        found = query.step();
    }
    if (found)
        return FieldPiece{query.columnBytes(0).toByteArray(), true};
    if (!query.hasError())
        return std::nullopt;
    if (sqlite3_errcode(m_db.handle()) == SQLITE_TOOBIG)
        return FieldPiece{QByteArray(), false};
    m_failed = true;
    return std::nullopt;
}

} // namespace mirvano
