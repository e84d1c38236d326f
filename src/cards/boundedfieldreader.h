#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace mirvano {

class SqliteDatabase;

// A field's value as read: whole, or its beginning when it is longer than the reader was let read.
struct FieldPiece {
    QByteArray bytes;
    bool whole = true;
};

// Reads one field of one row no further than a given number of bytes, asking the value's length
// before reading its bytes, so a field of any size costs at most that much memory and time.
class BoundedFieldReader final {
public:
    // Over a connection that outlives the reader.
    BoundedFieldReader(SqliteDatabase& db, const QString& table, const QByteArray& rowId);

    // The field of the row: whole when it holds at most limit bytes, else its first limit bytes
    // (none when its bytes cannot be reached without making the whole value, as for a generated
    // column). nullopt when the row does not exist or the read failed (failed()).
    std::optional<FieldPiece> read(qint64 rowId, const QString& field, qsizetype limit);
    bool failed() const { return m_failed; }

private:
    std::optional<FieldPiece> readDirect(qint64 rowId, const QString& field, qsizetype limit);
    std::optional<FieldPiece> readBySql(qint64 rowId, const QString& field, qsizetype limit);

    SqliteDatabase& m_db;
    QString m_table;
    QByteArray m_rowId;
    // Whether the stored bytes can be read in place: SQLite's incremental reads give the bytes of
    // the database's encoding and, in a table with generated columns, those of another column.
    bool m_direct = false;
    bool m_failed = false;
};

} // namespace mirvano
