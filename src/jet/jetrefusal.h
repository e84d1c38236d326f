#pragma once

#include <QString>
#include <QStringList>

namespace mirvano {

// Why a table of a Jet file cannot be converted or imported, as facts: the limited child that
// reads the file reports them, and the program words them.
struct JetRefusal {
    enum class Kind {
        // libmdb cannot read the file, or a table of it, whole.
        Damaged,
        // A value is longer than the reader takes.
        ValueTooLong,
        // No table of that name; names lists the file's tables.
        NoTable,
        // No column of that name in table; names lists the table's columns.
        NoColumn,
        // The column holds pictures or other binary data.
        NoText,
    };
    Kind kind = Kind::Damaged;
    QString table;
    QString column;
    QStringList names;

    // The message in Finnish; jetPath names the file as the user gave it.
    QString message(const QString& jetPath) const;

    static QString damagedMessage(const QString& path);
    static QString tooLongMessage(const QString& path);
    // The reader refuses a value longer than this rather than cut it short.
    static constexpr qsizetype maxValueBytes = qsizetype{64} * 1024 * 1024;
};

} // namespace mirvano
