#include "cards/cardfield.h"

namespace mirvano {

QString cardFieldName(CardField field)
{
    switch (field) {
    case CardField::Title:
        return QStringLiteral("Sana");
    case CardField::Text:
        return QStringLiteral("Tietoa");
    case CardField::Source:
        return QStringLiteral("Tietolähde");
    }
    return {};
}

} // namespace mirvano
