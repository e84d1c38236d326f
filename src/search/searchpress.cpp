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
    const WordFinder finder(word);
    result.startedNew = !options.currentCardOnly && state.phase == SearchState::NewSearch;
    const std::optional<WalkPlan> plan = planWalk(options, shownRowId, state.phase);
    bool found = false;
    // The walk works on a copy: a cancelled press leaves the search where it stood.
    SearchState walked = state;
    if (plan) {
        int passed = plan->passedBefore;
        // Taken before the walk: the look runs on other threads while the visit changes walked.
        const qint64 continued = plan->continued;
        const qsizetype continuedFrom = std::max(walked.start - 1, 0);
        const bool read = CardTextWalk::find(
            cards, options.field, plan->after,
            [&finder, continued, continuedFrom](qint64 rowId, QStringView text) {
                return finder.matchIn(text, rowId == continued ? continuedFrom : 0);
            },
            [&](qint64 rowId, WordFinder::Match match) {
                const bool continuing = rowId == continued;
                if (options.currentCardOnly && !continuing)
                    return false;
                if (!continuing)
                    ++passed;
                if (match.at < 0)
                    return !options.currentCardOnly;
                found = true;
                result.kind = SearchResult::Kind::Hit;
                result.rowId = rowId;
                result.position = int(match.at) + 1;
                result.length = int(word.size());
                result.cardsPassed = passed;
                walked.start = int(match.at) + 2;
                walked.phase = match.again ? SearchState::SameCard : SearchState::NextCard;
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
