#include "search/searchpress.h"

#include "cards/recordnavigator.h"
#include "search/cardtextwalk.h"
#include "search/searchtext.h"

#include <algorithm>
#include <optional>

namespace mirvano {

namespace {

struct WalkPlan {
    // The walk visits the cards after this rowid.
    qint64 after = 0;
    // The card looked at from state.start; every other card is searched from its first character.
    qint64 continued = 0;
    // cardsPassed before the first card is visited.
    int passedBefore = 0;
};

// Where the walk starts; nullopt when there is no shown card to go on from.
std::optional<WalkPlan> planWalk(const SearchOptions& options, qint64 shownRowId, SearchState::Phase phase)
{
    if (!options.currentCardOnly && phase == SearchState::NewSearch)
        return WalkPlan{0, 0, -1};
    if (shownRowId <= 0)
        return std::nullopt;
    if (!options.currentCardOnly && phase == SearchState::NextCard)
        return WalkPlan{shownRowId, 0, 0};
    return WalkPlan{shownRowId - 1, shownRowId, 0};
}

SearchResult press(RecordNavigator& cards, const QString& typedWord, const SearchOptions& options,
                   qint64 shownRowId, SearchState& state, CardTextWalk::WalkReport& watch)
{
    SearchResult result;
    const QString word = SearchText::searchWord(typedWord);
    if (word.isEmpty() || cards.isEmpty())
        return result;
    result.startedNew = !options.currentCardOnly && state.phase == SearchState::NewSearch;
    const std::optional<WalkPlan> plan = planWalk(options, shownRowId, state.phase);
    bool found = false;
    // The walk works on a copy: a cancelled press leaves the search where it stood.
    SearchState walked = state;
    if (plan) {
        int passed = plan->passedBefore;
        const bool read = CardTextWalk::walk(
            cards, options.field, plan->after,
            [&](qint64 rowId, QString& text) {
                const bool continuing = rowId == plan->continued;
                if (options.currentCardOnly && !continuing)
                    return false;
                if (!continuing)
                    ++passed;
                SearchText::lowerInPlace(text);
                const qsizetype from = continuing ? std::max(walked.start - 1, 0) : 0;
                const qsizetype hit = from <= text.size() ? text.indexOf(word, from) : -1;
                if (hit < 0)
                    return !options.currentCardOnly;
                found = true;
                result.kind = SearchResult::Kind::Hit;
                result.rowId = rowId;
                result.position = int(hit) + 1;
                result.length = int(word.size());
                result.cardsPassed = passed;
                walked.start = int(hit) + 2;
                walked.phase =
                    text.indexOf(word, hit + 1) >= 0 ? SearchState::SameCard : SearchState::NextCard;
                return false;
            },
            &watch);
        result.readFailed = !read;
    }
    if (watch.cancelled)
        return SearchResult{SearchResult::Kind::Cancelled};
    if (!found) {
        result.kind = SearchResult::Kind::Ended;
        result.backToFirst = !options.currentCardOnly;
        walked.reset();
    }
    state = walked;
    return result;
}

} // namespace

SearchResult pressSearch(RecordNavigator& cards, const QString& typedWord, const SearchOptions& options,
                         qint64 shownRowId, SearchState& state, CardTextWalk::WalkReport* report)
{
    CardTextWalk::WalkReport ownReport;
    return press(cards, typedWord, options, shownRowId, state, report ? *report : ownReport);
}

} // namespace mirvano
