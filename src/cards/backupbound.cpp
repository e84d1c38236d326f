/*
 * Tests a planned copy against the share of the disk that must stay free, and words the rule and
 * sizes in Finnish; the limits on count and total size are worded here but not applied.
 */
#include "cards/backupbound.h"

#include <QLocale>

#include <array>

namespace mirvano {

bool BackupBound::leavesRoom(qint64 bytes, const DiskSpace& space) const
{
    // Of a disk of 1000 bytes 100 must stay free, so with 400 available a copy of 300 passes and
    // one of 301 does not. Dividing first keeps the product within range.
    return space.available - bytes >= space.total / 100 * freePercent;
}

QString BackupBound::described() const
{
    return QStringLiteral(
               "Kustakin kortistosta pidetään enintään %1 varmuuskopiota, yhteensä enintään %2 kertaa "
               "kortiston koko. Kopio otetaan, kun kortisto on muuttunut edellisestä kopiosta, "
               "eikä koskaan, jos levylle jäisi alle %3 % vapaata tilaa.")
        .arg(copies)
        .arg(sizeTimes)
        .arg(freePercent);
}

QString BackupBound::sizeText(qint64 bytes)
{
    static constexpr std::array units{"t", "kt", "Mt", "Gt", "Tt"};
    const QLocale finnish(QLocale::Finnish, QLocale::Finland);
    if (bytes < 1024)
        return QStringLiteral("%1 t").arg(bytes);
    auto size = double(bytes);
    std::size_t unit = 0;
    // 12800 bytes are divided once and read "12,5 kt"; the last unit is kept however big the size.
    while (size >= 1024 && unit + 1 < units.size()) {
        size /= 1024;
        ++unit;
    }
    return QStringLiteral("%1 %2").arg(finnish.toString(size, 'f', 1), QLatin1String(units[unit]));
}

} // namespace mirvano
