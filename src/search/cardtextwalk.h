#pragma once

#include "cards/cardfield.h"
#include "search/wordfinder.h"

#include <QString>
#include <QStringView>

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
    // Gets the text of a card, which lives until the visit returns; return false to stop the walk.
    using Visit = std::function<bool(qint64 rowId, QStringView text)>;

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
    // or the report's progress stops the walk. Worker threads read batches of cards over
    // connections of their own beside this thread, which visits. False when the card file could
    // not be read; the cards visited before stay visited. A field the reader cannot read whole is
    // visited with the part the box would show.
    static bool walk(RecordNavigator& cards, CardField field, qint64 afterRowId, const Visit& visit,
                     WalkReport* report = nullptr);

    // Gives the first place of a word in a card's text (WordFinder). Runs on worker threads: it
    // must read nothing that a visit changes.
    using Look = std::function<WordFinder::Match(qint64 rowId, QStringView text)>;
    // Gets what the look found in a card; return false to stop the walk.
    using MatchVisit = std::function<bool(qint64 rowId, WordFinder::Match match)>;
    // walk() for the search: the texts are looked through by the workers, and only what was found
    // comes back to this thread.
    static bool find(RecordNavigator& cards, CardField field, qint64 afterRowId, const Look& look,
                     const MatchVisit& visit, WalkReport* report = nullptr);
    // The plain text of one card's field; nullopt when there is no such card.
    static std::optional<QString> plainText(RecordNavigator& cards, qint64 rowId, CardField field);
};

} // namespace mirvano
