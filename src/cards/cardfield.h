#pragma once

#include <QString>

namespace mirvano {

// The rich-text fields of a card that the walks read.
enum class CardField { Title, Text, Source };

// The column of the card table that holds the field.
QString cardFieldName(CardField field);

// A choice of fields is a set of these bits; every field chosen is allCardFields.
constexpr unsigned cardFieldBit(CardField field)
{
    return 1U << unsigned(field);
}
constexpr unsigned allCardFields = 0b111;

} // namespace mirvano
