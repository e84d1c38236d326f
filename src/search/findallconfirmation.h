#pragma once

#include "search/foundcard.h"

#include <functional>
#include <vector>

namespace mirvano {

class HitFinder;
class SearchIndex;

// Confirms cards with a HitFinder as the walk would find them, over the index's connection and
// read-only connections of worker threads: the first piece on the calling thread, so that the first
// page comes at once, the rest in pieces on the workers, handed back in row id order. The cards are
// either the index's candidates or, for a word the lists cannot serve, every card of the table.
class FindAllConfirmation final {
public:
    // Gets each card confirmed, in row id order; false stops.
    using Found = std::function<bool(FoundCard card)>;
    // Asked now and then whether the answer is still wanted; false stops.
    using Wanted = std::function<bool()>;
    enum class Ended { Done, Stopped, ReadFailed };

    struct Query {
        unsigned fields = 0;
        const HitFinder& finder;
        Found found;
        Wanted wanted;
    };
    // The candidates, rising row ids.
    static Ended candidates(SearchIndex& index, const std::vector<qint64>& rowIds, const Query& query);
    // Every card of the table.
    static Ended everyCard(SearchIndex& index, const Query& query);
};

} // namespace mirvano
