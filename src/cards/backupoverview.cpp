/*
 * Turns the copies that CardFileBackup lists for one card file into days, sizes and a total, and
 * words them in Finnish. The order of the listing is kept from there through rows, so a row number
 * in the backups window is also an index into copies.
 */
#include "cards/backupoverview.h"

#include "cards/backupbound.h"
#include "cards/cardfilebackup.h"

#include <QFileInfo>

namespace mirvano {

BackupOverview BackupOverview::of(const QString& folder, const QString& cardFilePath)
{
    BackupOverview overview;
    for (const QString& path : CardFileBackup::copiesOf(folder, cardFilePath)) {
        // A file gone since the listing counts as 0 bytes.
        const qint64 bytes = QFileInfo(path).size();
        overview.copies.append(Copy{path, CardFileBackup::dayOf(path), bytes});
        overview.totalBytes += bytes;
    }
    return overview;
}

QList<QStringList> BackupOverview::rows() const
{
    QList<QStringList> shown;
    for (const Copy& copy : copies)
        shown << QStringList{copy.day.toString(QStringLiteral("d.M.yyyy")),
                             BackupBound::sizeText(copy.bytes)};
    return shown;
}

QString BackupOverview::summary() const
{
    // One copy needs the singular noun; zero takes the plural wording.
    if (copies.size() == 1)
        return QStringLiteral("Tallessa on 1 varmuuskopio, %1.").arg(BackupBound::sizeText(totalBytes));
    return QStringLiteral("Tallessa on %1 varmuuskopiota, yhteensä %2.")
        .arg(copies.size())
        .arg(BackupBound::sizeText(totalBytes));
}

} // namespace mirvano
