#pragma once

#include <QtGlobal>

namespace mirvano {

// What one search press found; the caller shows it (see pressSearch()).
struct SearchResult {
    enum class Kind {
        // No cards, or a blank word: the press changes nothing but the final picture refresh.
        Nothing,
        // An occurrence: show card rowId and select length characters from position.
        Hit,
        // Nothing more was found: "Etsintä lopetettu.".
        Ended,
        // The user stopped the walk: the search state is as before the press, nothing to show.
        Cancelled,
    };

    Kind kind = Kind::Nothing;
    // The press started a new search: the word as typed goes to the top of the history list.
    bool startedNew = false;
    // Hit: the card that holds it.
    qint64 rowId = 0;
    // Hit: 1-based position in the searched field's plain text (selection start position - 1).
    int position = 0;
    // Hit: the number of characters to select (the trimmed word's length).
    int length = 0;
    // Hit: how many cards past the reference card the hit lies; the reference card is the first
    // card when startedNew, otherwise the card shown before the press.
    int cardsPassed = 0;
    // Ended: the navigator goes back to the first card ("Nyk.K." was not checked).
    bool backToFirst = false;
    // The card file could not be read to the end; the press ended as if past the last card.
    bool readFailed = false;
};

} // namespace mirvano
