#pragma once

#include "import/importedcard.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace mirvano {

class SqliteDatabase;
class SqliteStatement;
class SqliteTransaction;

// The new card file an import fills: a copy of the empty card file under a temporary name beside
// the target, no more readable than the source, written in one transaction and given its name
// only when whole, never over an existing file. Pictures an import brings as bytes go into a
// folder "NAME_kuvat" beside it. Dropped unfinished, it leaves nothing behind.
class ImportedCardFile final {
public:
    ~ImportedCardFile();
    Q_DISABLE_COPY_MOVE(ImportedCardFile)

    // nullptr and a Finnish message when the temporary file cannot be made.
    static std::unique_ptr<ImportedCardFile> create(const QString& target, const QString& source,
                                                    QString* error);

    // False when the card could not be written (the import cannot go on).
    bool add(const ImportedCard& card);
    // Commits and gives the file its name; false with a Finnish message, and nothing left, when
    // it cannot.
    bool finish(QString* error);

    const QString& temporaryPath() const { return m_temporary; }
    // The folder of the pictures, made when the first picture came; empty for none.
    const QString& pictureFolder() const { return m_pictureFolder; }
    // Pictures that could not be kept, named for the closing message.
    const QStringList& picturesLeftOut() const { return m_picturesLeftOut; }

    // The folder beside target where its pictures go.
    static QString pictureFolderFor(const QString& target);

private:
    ImportedCardFile(QString target, QString source);
    QString keepPicture(const QByteArray& bytes);
    void discard();

    QString m_target;
    QString m_source;
    QString m_temporary;
    std::unique_ptr<SqliteDatabase> m_db;
    std::unique_ptr<SqliteTransaction> m_transaction;
    std::unique_ptr<SqliteStatement> m_insert;
    QString m_pictureFolder;
    bool m_pictureFolderRefused = false;
    QStringList m_pictures;
    QStringList m_picturesLeftOut;
    qint64 m_cards = 0;
    bool m_kept = false;
};

} // namespace mirvano
