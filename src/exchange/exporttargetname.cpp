/*
 * Works out target names from text alone, without looking at the disk.
 */
#include "exchange/exporttargetname.h"

#include <QFileInfo>

namespace mirvano {

QString ExportTargetName::proposed(const QString& cardFile, ExportFormat format)
{
    const QFileInfo info(cardFile);
    return info.path() + QLatin1Char('/') + info.completeBaseName() + ExportFormats::extension(format);
}

QString ExportTargetName::forFormat(const QString& path, ExportFormat format)
{
    if (path.trimmed().isEmpty())
        return path;
    const QString name = QFileInfo(path).fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // A dot at the very start marks a hidden name, not an ending: ".kortit" becomes
    // ".kortit.html".
    if (dot <= 0)
        return path + ExportFormats::extension(format);
    const QString ending = name.mid(dot + 1);
    // For ODT, "kortit.htm" becomes "kortit.odt", since aliases count too, while "kortit.varmuus"
    // stays as it is.
    if (!ExportFormats::fromName(ending))
        return path;
    return path.left(path.size() - ending.size() - 1) + ExportFormats::extension(format);
}

} // namespace mirvano
