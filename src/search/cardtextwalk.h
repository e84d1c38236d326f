#pragma once

#include "search/cardfield.h"

#include <QString>

#include <functional>
#include <optional>

namespace mirvano {

class RecordNavigator;
class WalkProgress;

// The walk shared by the search and the card list: the plain text of one field of each card,
// exactly as its box would show it, read straight from the table without moving the navigator
// or loading the bound boxes.
class CardTextWalk final {
public:
    // Gets the text of a card; return false to stop the walk. The text may be changed in place.
    using Visit = std::function<bool(qint64 rowId, QString& text)>;

    // What a walk tells its caller besides the cards.
    struct WalkReport {
        // Told of each card read; may stop the walk (the user cancelled it).
        WalkProgress* progress = nullptr;
        bool cancelled = false;
        // Fields the reader could not read whole, each card counted once over walks that go on
        // from one another (each starts at or after the last card of the one before).
        int partlyRead = 0;
        qint64 countedThrough = 0;
    };

    // Visits the cards after afterRowId (0: from the first) in table order until visit returns false
    // or the report's progress stops the walk. False when the card file could not be read; the
    // cards visited before stay visited. A field the reader cannot read whole is visited with the
    // part the box would show.
    static bool walk(RecordNavigator& cards, CardField field, qint64 afterRowId, const Visit& visit,
                     WalkReport* report = nullptr);
    // The plain text of one card's field; nullopt when there is no such card.
    static std::optional<QString> plainText(RecordNavigator& cards, qint64 rowId, CardField field);
};

} // namespace mirvano
