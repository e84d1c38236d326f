#include "cards/cardfileprobe.h"

#include "cards/sqlitedatabase.h"
#include "platform/systempath.h"

namespace mirvano {

CardFileProbe::Result CardFileProbe::probe(const QString& path)
{
    const SystemPath::Status info = SystemPath::status(path);
    if (!info.exists)
        return Result::Missing;
    if (info.isFolder)
        return Result::Folder;
    // A FIFO, a device or a link to one: reading it could block or never end.
    if (!info.isRegularFile)
        return Result::NotAFile;
    if (!info.isReadable)
        return Result::Unreadable;
    // Asking is quick: a file another program holds is reported at once, not after a long wait.
    auto db = SqliteDatabase::open(path, nullptr, SqliteDatabase::Access::ReadWrite, lockWaitMilliseconds);
    if (!db)
        return Result::NotADatabase;
    const QString table = db->findTable(QStringLiteral("tietoa"));
    if (table.isEmpty()) {
        if (db->lastErrorWasLock())
            return Result::Locked;
        SqliteStatement view(
            *db, "SELECT 1 FROM sqlite_master WHERE type = 'view' AND name = 'tietoa' COLLATE NOCASE");
        if (view.step())
            return Result::CardTableIsView;
        if (view.hasError())
            return db->lastErrorWasLock() ? Result::Locked : Result::NotADatabase;
        return Result::NoCardTable;
    }
    const QByteArray rowId = db->rowIdName(table);
    if (rowId.isEmpty())
        return Result::NoCardTable;
    SqliteStatement columns(*db, "SELECT " + rowId + ", Sana, Tietoa, \"Tietolähde\", Kuva, Temp1 FROM " +
                                     sqlIdentifier(table) + " LIMIT 1");
    if (!columns.isValid())
        return db->lastErrorWasLock() ? Result::Locked : Result::NoCardTable;
    columns.step();
    if (columns.hasError())
        return db->lastErrorWasLock() ? Result::Locked : Result::NotADatabase;
    return Result::CardFile;
}

QString CardFileProbe::message(Result result, const QString& storedPath)
{
    const QString path = SystemPath::displayed(storedPath);
    switch (result) {
    case Result::CardFile:
        return QString();
    case Result::Missing:
        return QStringLiteral("Tiedostoa ei löydy:\n%1").arg(path);
    case Result::Folder:
        return QStringLiteral("%1\non kansio eikä kortisto.").arg(path);
    case Result::NotAFile:
        return QStringLiteral("%1\nei ole tavallinen tiedosto (se on esimerkiksi laite tai putki) eikä "
                              "kortisto.")
            .arg(path);
    case Result::Unreadable:
        return QStringLiteral("Tiedostoa ei voi lukea:\n%1\n\nSinulla ei ole lukuoikeutta siihen.").arg(path);
    case Result::Locked:
        return QStringLiteral("Kortisto on toisen ohjelman käytössä:\n%1\n\nYritä myöhemmin uudelleen.")
            .arg(path);
    case Result::NotADatabase:
        return QStringLiteral(
                   "Tiedostoa ei voi avata kortistona:\n%1\n\nSe ei ole Mirvanon kortisto, tai se on "
                   "vahingoittunut tai lukusuojattu.")
            .arg(path);
    case Result::NoCardTable:
        return QStringLiteral("Tiedosto ei ole kortisto:\n%1\n\nSiitä puuttuu korttien taulukko.").arg(path);
    case Result::CardTableIsView:
        return QStringLiteral("Tiedostoa ei avata kortistona:\n%1\n\nSen kortit eivät ole taulukossa vaan "
                              "näkymässä, joka ajaisi tiedoston omia komentoja. Mirvano ei aja niitä.")
            .arg(path);
    }
    return QString();
}

} // namespace mirvano
