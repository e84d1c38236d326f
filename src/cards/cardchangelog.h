#pragma once

#include <QByteArray>
#include <QList>
#include <QStringList>

namespace mirvano {

class SqliteDatabase;

// The log of the card table's changed rows that the index of "Etsi kaikki" drains: a plain table and
// five triggers on the card table that fill it. The triggers kept in the card file catch other
// programs' writes. The program's own connections run no trigger of the file's, so while the file has a
// log, each of them records its own writes with the same triggers made TEMP on that connection.
class CardChangeLog final {
public:
    static const char* const tableName;
    // The triggers' names in the card file.
    static QStringList triggerNames();

    // The statements that make the log and its triggers in the card file, for the card table's row
    // id under the name rowId (SqliteDatabase::rowIdName).
    static QList<QByteArray> createStatements(const QByteArray& rowId);
    // Whether the card file has a log of this shape beside its card table.
    static bool isPresent(SqliteDatabase& db);
    // Makes the connection's own triggers match the file: the same triggers as the file's while it has
    // a log, none while it has not. Called inside each write transaction, before anything is written;
    // false when they could not be made, and then nothing may be written unrecorded.
    static bool follow(SqliteDatabase& db);
};

} // namespace mirvano
