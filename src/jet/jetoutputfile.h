#pragma once

#include "jet/jetjob.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace mirvano {

class SqliteDatabase;
class SqliteStatement;
class SqliteTransaction;

// The file the limited child fills for a job, in one transaction: the cards of a copy of the
// empty card file, or a table Mallit of templates in an empty file. Either lies under a temporary
// name the program discards unless the child reports it whole, so SQLite keeps its journal in
// memory and syncs nothing on the way; a new card file is synced once, whole, at the end, before
// the program renames it into place.
class JetOutputFile final {
public:
    ~JetOutputFile();
    Q_DISABLE_COPY_MOVE(JetOutputFile)

    // nullptr when the file cannot be opened or prepared.
    static std::unique_ptr<JetOutputFile> open(JetJob::Kind kind, const QString& path);
    // Whether a value of the row is a rich text (RTF); the others are kept as they are.
    static bool isRichText(JetJob::Kind kind, qsizetype value);

    // Appends a row: the values of the table's columns in their order.
    bool add(const QStringList& values);
    // Commits the rows and, for a new card file, syncs it: false when either fails.
    bool commit();

private:
    JetOutputFile() = default;

    std::unique_ptr<SqliteDatabase> m_db;
    std::unique_ptr<SqliteTransaction> m_transaction;
    std::unique_ptr<SqliteStatement> m_insert;
    int m_columns = 0;
    // The new card file's, synced after the commit; empty for a scratch file of templates.
    QString m_syncedPath;
};

} // namespace mirvano
