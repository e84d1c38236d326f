#pragma once

#include <QString>

namespace mirvano {

// The rich-text fields of a card that the walks read.
enum class CardField { Title, Text, Source };

// The column of the card table that holds the field.
QString cardFieldName(CardField field);

} // namespace mirvano
