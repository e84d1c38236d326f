/*
 * Judges file names and typed patterns as text, for the preview, renaming and the list's filters.
 */
#include "files/filenamerules.h"

#include "pictures/picturefile.h"
#include "platform/paths.h"

namespace mirvano {

FileNameRules::Preview FileNameRules::previewOf(const QString& name)
{
    const QString end = ending(name);
    if (PictureFile::isOffered(name))
        return Preview::Picture;
    if (end == QLatin1String(".ico"))
        return Preview::Icon;
    return Preview::None;
}

bool FileNameRules::isAcceptableNewName(const QString& name)
{
    return !name.trimmed().isEmpty() && Paths::isPlainFileName(name);
}

std::optional<QStringList> FileNameRules::filtersOf(const QString& pattern)
{
    QStringList filters;
    // For example, " *.bmp ; ;*.*" gives *.bmp and *: blank parts are dropped, and * also matches
    // names without a dot. One part with a slash or backslash voids the whole pattern.
    for (const QString& part : pattern.split(QLatin1Char(';'))) {
        const QString filter = part.trimmed();
        if (filter.isEmpty())
            continue;
        if (filter.contains(QLatin1Char('/')) || filter.contains(QLatin1Char('\\')))
            return std::nullopt;
        filters << (filter == QLatin1String("*.*") ? QStringLiteral("*") : filter);
    }
    if (filters.isEmpty())
        return std::nullopt;
    return filters;
}

} // namespace mirvano
