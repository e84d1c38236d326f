#pragma once

#include "search/searchoptions.h"
#include "search/searchresult.h"
#include "search/searchstate.h"

#include <QString>

namespace mirvano {

class RecordNavigator;

// One press of the search (SearchNext) without widgets. It reads the searched field's plain text
// card by card and never moves the navigator or loads the boxes; it updates state and says what
// the window must show. shownRowId is the card the window shows (navigator.currentRowId(); -1 past
// the end). The walk ends only after the last card: a card with an empty title is searched like
// any other.
//
// The caller, for each result kind (after HideCardBoxes, WalkingCards and a wait cursor):
// - Nothing: no card was read and nothing changed; only the final picture refresh.
// - Hit: if startedNew, append the word as typed to the search box's list; move the navigator
//   to rowId (moveToRowId) unless it is shown; ShowCardBoxes; focus the searched box (Text1 for
//   titles, Text2 for texts); select length characters from position - 1; enable "X".
// - Ended: if startedNew, append the word as typed to the list; ShowCardBoxes; message
//   "Etsintä lopetettu." (exclamation, OK) titled "Etsi: " + the word as typed; focus the search
//   box; disable "X"; if backToFirst, move the navigator to the first card.
// Then for every kind: RefreshPictureIndicator, RefreshPictureWindow, LayOutCardPicture; clear
// WalkingCards. state is already updated (and reset on Ended).
SearchResult pressSearch(RecordNavigator& cards, const QString& typedWord, const SearchOptions& options,
                         qint64 shownRowId, SearchState& state);

} // namespace mirvano
