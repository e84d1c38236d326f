#pragma once

#include "search/findall.h"

#include <functional>
#include <vector>

namespace mirvano {

class SearchIndex;
class WordFinder;

// Confirms the index's candidates with WordFinder, so that "Etsi kaikki" through the index finds
// exactly what the walk finds: the first candidates on the calling thread over the index's
// connection, so that the first page comes at once, the rest in pieces on worker threads over
// read-only connections of their own, handed back in row id order.
class FindAllConfirmation final {
public:
    // Gets each card confirmed, in row id order; false stops.
    using Found = std::function<bool(FoundCard card)>;
    // Asked now and then whether the answer is still wanted; false stops.
    using Wanted = std::function<bool()>;

    // False when stopped.
    static bool run(SearchIndex& index, const std::vector<qint64>& rowIds, unsigned fields,
                    const WordFinder& finder, qsizetype length, const Found& found, const Wanted& wanted);
};

} // namespace mirvano
