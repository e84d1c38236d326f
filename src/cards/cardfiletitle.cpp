#include "cards/cardfiletitle.h"

#include "platform/paths.h"

namespace mirvano {

QString CardFileTitle::forPath(const QString& path, const QString& fullPathInTitle,
                               const QString& currentTitle)
{
    if (fullPathInTitle == QLatin1String("t"))
        return path + QStringLiteral(" - Mirvano");
    if (fullPathInTitle == QLatin1String("f"))
        return baseName(path);
    return currentTitle;
}

QString CardFileTitle::baseName(const QString& path)
{
    return Paths::baseNameWithoutExtension(path);
}

} // namespace mirvano
