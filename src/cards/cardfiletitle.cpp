/*
 * Turns a card file's path into text for the user: the path goes through SystemPath::displayed
 * before it is cut or extended, and the Unchanged style never looks at it.
 */
#include "cards/cardfiletitle.h"

#include "platform/paths.h"
#include "platform/systempath.h"

namespace mirvano {

QString CardFileTitle::forPath(const QString& path, TitleStyle style, const QString& currentTitle)
{
    switch (style) {
    case TitleStyle::FullPath:
        return SystemPath::displayed(path) + QStringLiteral(" - Mirvano");
    case TitleStyle::FileName:
        return baseName(path);
    case TitleStyle::Unchanged:
        break;
    }
    return currentTitle;
}

QString CardFileTitle::baseName(const QString& path)
{
    return Paths::baseNameWithoutExtension(SystemPath::displayed(path));
}

} // namespace mirvano
