#pragma once

#include "cards/cardfield.h"

#include <QString>

namespace mirvano {

// One card of "Etsi kaikki": the first field (title, text, source, in that order) among those
// searched whose plain text holds the word, and where.
struct FoundCard {
    qint64 rowId = 0;
    CardField field = CardField::Title;
    // Where the word begins in the field's plain text, from 0, and its length.
    qsizetype position = 0;
    qsizetype length = 0;
    // The card's title on one line.
    QString title;
    // The words around the hit on one line, the hit at contextHit.
    QString context;
    qsizetype contextHit = 0;

    bool operator==(const FoundCard& other) const = default;

    // The row of a card whose field text holds the word at position.
    static FoundCard describe(qint64 rowId, CardField field, qsizetype position, qsizetype length,
                              const QString& title, const QString& text);
    // A title as a row shows it: on one line, cut short when long.
    static QString oneLineTitle(const QString& title);
};

} // namespace mirvano
