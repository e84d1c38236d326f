#include "favourites/menucaption.h"

namespace mirvano {

QString menuCaption(const QString& name)
{
    // A name as long as a page would make the menu as wide as the screen.
    constexpr qsizetype longest = 80;
    QString shown =
        name.size() <= longest ? name : name.left(longest / 2 - 1) + QChar(0x2026) + name.right(longest / 2);
    return shown.replace(QLatin1Char('&'), QLatin1String("&&"));
}

} // namespace mirvano
