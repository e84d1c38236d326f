#pragma once

#include "search/cardtextwalk.h"
#include "search/searchoptions.h"
#include "search/searchresult.h"
#include "search/searchstate.h"

#include <QString>

namespace mirvano {

class RecordNavigator;

// One press of the search without widgets. It reads the searched field's plain text card by
// card and never moves the navigator or loads the boxes; it updates state and says what the
// window must show. shownRowId is the card the window shows (navigator.currentRowId(); -1 past
// the end). The walk ends only after the last card: a card with an empty title is searched like
// any other.
//
// The caller (SearchController), inside a card session walk and with a wait cursor:
// - Nothing: no card was read and nothing changed.
// - Hit: if startedNew, append the word as typed to the search box's list; move the navigator
//   to rowId unless it is shown; after the walk, focus the searched box (the title or the text)
//   and select length characters from position - 1; enable "X".
// - Ended: if startedNew, append the word as typed to the list; after the walk, the message
//   "Etsintä lopetettu." (exclamation, OK) titled "Etsi: " + the word as typed; focus the search
//   box; disable "X"; if backToFirst, move the navigator to the first card.
// The end of the walk refreshes the card's picture for every kind. state is already updated
// (and reset on Ended).
// - Cancelled: the report's progress stopped the walk; state is unchanged and nothing is shown or
//   added.
// report (optional) watches the walk and counts the fields read only in part.
SearchResult pressSearch(RecordNavigator& cards, const QString& typedWord, const SearchOptions& options,
                         qint64 shownRowId, SearchState& state, CardTextWalk::WalkReport* report = nullptr);

} // namespace mirvano
