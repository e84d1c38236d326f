#include "cards/cardfiletitle.h"

#include "platform/paths.h"

namespace mirvano {

QString CardFileTitle::forPath(const QString& path, TitleStyle style, const QString& currentTitle)
{
    switch (style) {
    case TitleStyle::FullPath:
        return path + QStringLiteral(" - Mirvano");
    case TitleStyle::FileName:
        return baseName(path);
    case TitleStyle::Unchanged:
        break;
    }
    return currentTitle;
}

QString CardFileTitle::baseName(const QString& path)
{
    return Paths::baseNameWithoutExtension(path);
}

} // namespace mirvano
