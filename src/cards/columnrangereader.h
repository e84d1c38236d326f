#pragma once

#include "cards/boundedfieldreader.h"
#include "platform/systempath.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <span>

namespace mirvano {

class SqliteDatabase;
class SqliteStatement;

// Some fields of a table's rows, read a range of row ids (or a list of them) at a time in row id
// order through prepared statements. Every connection that reads card texts on a worker thread is
// one of these readers' own, opened only on the file the caller has open. Connections are not
// shared between threads: each thread that reads has a reader of its own.
class ColumnRangeReader final {
public:
    // A value longer than this is given as its first MaxWholeValue + 1 bytes, read without reading
    // the rest: the RTF reader reads no further (rtf::MaxReadSize) and reads the same from it as
    // from the whole. A row thus costs at most this much memory a field, whatever the file claims.
    static constexpr qsizetype MaxWholeValue = qsizetype{64} * 1024 * 1024;

    // What names the fields.
    struct Column {
        QString path;
        // The file the rows come from; a reader of its own opens nothing else under the path.
        SystemPath::Status file;
        QString table;
        // How the table's rows are addressed (see SqliteDatabase::rowIdName).
        QByteArray rowId;
        // At least one.
        QStringList fields;
    };
    // Gets each row's first field, valid until it returns; return false to stop.
    using Visit = std::function<bool(qint64 rowId, QByteArrayView value)>;
    // Gets each row's fields in the order named, valid until it returns; return false to stop.
    using Values = std::span<const QByteArrayView>;
    using RowVisit = std::function<bool(qint64 rowId, Values values)>;

    // Over a connection that outlives the reader.
    ColumnRangeReader(SqliteDatabase& db, const Column& column);
    // Over a read-only connection of its own; nullptr when the column's file cannot be opened, its
    // name now stands for another file, or the fields cannot be read.
    static std::unique_ptr<ColumnRangeReader> open(const Column& column);
    ~ColumnRangeReader();
    Q_DISABLE_COPY_MOVE(ColumnRangeReader)

    // Visits the rows after `after` up to and including `through` until visit returns false. False
    // when the read failed; the rows visited before stay visited.
    [[nodiscard]] bool read(qint64 after, qint64 through, const Visit& visit);
    [[nodiscard]] bool readRows(qint64 after, qint64 through, const RowVisit& visit);
    // The rows of the rising row ids that exist, in one read transaction (a lock taken and checked
    // once, not once a row); false when the read failed.
    [[nodiscard]] bool readRows(std::span<const qint64> rowIds, const RowVisit& visit);
    // One row; nullopt when the read failed, false inside when there is no such row.
    std::optional<bool> readRow(qint64 rowId, const RowVisit& visit);
    // Why the last read failed, in English.
    QString lastError() const;

private:
    ColumnRangeReader(std::unique_ptr<SqliteDatabase> own, const Column& column);
    bool isValid() const;
    // Steps the query, bound to its range, through its rows; false when it failed.
    bool stepRows(SqliteStatement& query, qint64 after, qint64 through, const RowVisit& visit);
    // The first row id after `after` up to `through`; nullopt when there is none or the read failed.
    std::optional<qint64> nextRowId(qint64 after, qint64 through, bool& failed);
    // Each field of a row too long to read whole, as far as it can be read; false when it failed.
    bool readAlone(qint64 rowId, const RowVisit& visit, bool& goOn);

    std::unique_ptr<SqliteDatabase> m_own;
    SqliteDatabase& m_db;
    QStringList m_fields;
    std::unique_ptr<SqliteStatement> m_query;
    std::unique_ptr<SqliteStatement> m_nextRow;
    BoundedFieldReader m_alone;
};

} // namespace mirvano
