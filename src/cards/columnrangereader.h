#pragma once

#include "cards/boundedfieldreader.h"
#include "platform/systempath.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace mirvano {

class SqliteDatabase;
class SqliteStatement;

// One field of a table's rows, read a range of row ids at a time in row id order through one
// prepared statement. Connections are not shared between threads: each thread that reads has a
// reader of its own.
class ColumnRangeReader final {
public:
    // A value longer than this is given as its first MaxWholeValue + 1 bytes, read without reading
    // the rest: the RTF reader reads no further (rtf::MaxReadSize) and reads the same from it as
    // from the whole.
    static constexpr qsizetype MaxWholeValue = qsizetype{64} * 1024 * 1024;

    // What names the column.
    struct Column {
        QString path;
        // The file the rows come from; a reader of its own opens nothing else under the path.
        SystemPath::Status file;
        QString table;
        // How the table's rows are addressed (see SqliteDatabase::rowIdName).
        QByteArray rowId;
        QString field;
    };
    // Gets each row's value, valid until it returns; return false to stop.
    using Visit = std::function<bool(qint64 rowId, QByteArrayView value)>;

    // Over a connection that outlives the reader.
    ColumnRangeReader(SqliteDatabase& db, const Column& column);
    // Over a read-only connection of its own; nullptr when the column's file cannot be opened or its
    // name now stands for another file.
    static std::unique_ptr<ColumnRangeReader> open(const Column& column);
    ~ColumnRangeReader();
    Q_DISABLE_COPY_MOVE(ColumnRangeReader)

    // Visits the rows after `after` up to and including `through` until visit returns false. False
    // when the read failed; the rows visited before stay visited.
    [[nodiscard]] bool read(qint64 after, qint64 through, const Visit& visit);
    // Why the last read failed, in English.
    QString lastError() const;

private:
    ColumnRangeReader(std::unique_ptr<SqliteDatabase> own, const Column& column);
    // The first row id after `after` up to `through`; nullopt when there is none or the read failed.
    std::optional<qint64> nextRowId(qint64 after, qint64 through, bool& failed);

    std::unique_ptr<SqliteDatabase> m_own;
    SqliteDatabase& m_db;
    QString m_field;
    std::unique_ptr<SqliteStatement> m_query;
    std::unique_ptr<SqliteStatement> m_nextRow;
    BoundedFieldReader m_alone;
};

} // namespace mirvano
