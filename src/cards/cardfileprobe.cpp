#include "cards/cardfileprobe.h"

#include "cards/sqlitedatabase.h"

#include <QFileInfo>

namespace mirvano {

CardFileProbe::Result CardFileProbe::probe(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return Result::Missing;
    if (!info.isFile())
        return Result::NotAFile;
    auto db = SqliteDatabase::open(path, nullptr);
    if (!db)
        return Result::NotADatabase;
    const QString table = db->findTable(QStringLiteral("tietoa"));
    if (table.isEmpty())
        return db->exec("SELECT 1 FROM sqlite_master LIMIT 1") ? Result::NoCardTable : Result::NotADatabase;
    SqliteStatement columns(*db, "SELECT Sana, Tietoa, \"Tietolähde\", Kuva, Temp1 FROM " +
                                     sqlIdentifier(table) + " LIMIT 0");
    return columns.isValid() ? Result::CardFile : Result::NoCardTable;
}

QString CardFileProbe::message(Result result, const QString& path)
{
    switch (result) {
    case Result::CardFile:
        return QString();
    case Result::Missing:
        return QStringLiteral("Tiedostoa ei löydy:\n%1").arg(path);
    case Result::NotAFile:
        return QStringLiteral("%1\non kansio eikä kortisto.").arg(path);
    case Result::NotADatabase:
        return QStringLiteral(
                   "Tiedostoa ei voi avata kortistona:\n%1\n\nSe ei ole Mirvanon kortisto, tai se on "
                   "vahingoittunut tai lukusuojattu.")
            .arg(path);
    case Result::NoCardTable:
        return QStringLiteral("Tiedosto ei ole kortisto:\n%1\n\nSiitä puuttuu korttien taulukko.").arg(path);
    }
    return QString();
}

} // namespace mirvano
