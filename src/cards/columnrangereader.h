#pragma once

#include "platform/systempath.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <functional>
#include <memory>

namespace mirvano {

class SqliteDatabase;
class SqliteStatement;

// One field of a table's rows, read a range of row ids at a time in row id order through one
// prepared statement. Connections are not shared between threads: each thread that reads has a
// reader of its own.
class ColumnRangeReader final {
public:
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

    std::unique_ptr<SqliteDatabase> m_own;
    SqliteDatabase& m_db;
    std::unique_ptr<SqliteStatement> m_query;
};

} // namespace mirvano
