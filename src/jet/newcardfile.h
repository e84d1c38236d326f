#pragma once

#include <QString>
#include <QStringList>

#include <memory>

namespace mirvano {

class SqliteDatabase;
class SqliteStatement;
class SqliteTransaction;

// A card file being filled: written under a temporary name beside its final one, which it takes
// only once complete, and never over an existing file. Dropped unfinished, nothing is left.
class NewCardFile final {
public:
    ~NewCardFile();
    Q_DISABLE_COPY_MOVE(NewCardFile)

    // nullptr and a Finnish message when the folder takes no new file.
    static std::unique_ptr<NewCardFile> create(const QString& path, QString* error);

    // Appends a card: the values of the card file's columns in their order.
    bool add(const QStringList& fields);
    // Commits and gives the file its final name; false with a Finnish message when the name is
    // taken meanwhile or the file cannot be completed (the temporary file is removed).
    bool finish(QString* error);

    // Takes name for other unless a file, folder or link already has it.
    static bool renameWithoutReplacing(const QString& from, const QString& to);

private:
    explicit NewCardFile(QString path, QString temporary);
    bool begin();
    void discard();

    QString m_path;
    QString m_temporary;
    std::unique_ptr<SqliteDatabase> m_db;
    std::unique_ptr<SqliteTransaction> m_transaction;
    std::unique_ptr<SqliteStatement> m_insert;
};

} // namespace mirvano
