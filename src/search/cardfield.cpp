/*
 * Chooses a column name by comparing the field with the title.
 */
#include "search/cardfield.h"

namespace mirvano {

QString cardFieldName(CardField field)
{
    return field == CardField::Title ? QStringLiteral("Sana") : QStringLiteral("Tietoa");
}

} // namespace mirvano
