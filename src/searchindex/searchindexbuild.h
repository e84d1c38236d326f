#pragma once

#include "cards/columnrangereader.h"

#include <QByteArray>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace mirvano {

class ListJoiner;
class WordForms;

// Makes the index's lists from every card of the table: the ordered reading path
// (OrderedWorkerPool) reads pieces of the table (cards that follow one another by row id), turns
// their fields (title, text, source, as `here` and `source` name them) into plain text and collects
// their keys; the calling thread joins the pieces' lists in row id order and tells the progress of
// each card.
class SearchIndexBuild final {
public:
    // Told of each card in row id order; false stops the build.
    using Progress = std::function<bool(qint64 rowId)>;
    // Each key (TrigramKeys) with its list as stored (PostingList), in rising key order.
    using Lists = std::vector<std::pair<quint64, QByteArray>>;

    // The cards with row ids first..last, joined into lists; false when stopped, a read failed or
    // the lists could not be put aside. With forms, the base-form lists (BaseFormIndex) of the same
    // cards go into formLists, from the same reading.
    static bool run(ColumnRangeReader& here, const ColumnRangeReader::Column& source, qint64 first,
                    qint64 last, const Progress& progress, ListJoiner& lists,
                    const WordForms* forms = nullptr, ListJoiner* formLists = nullptr);
    // The same, every list held and given whole; nullopt when stopped or a read failed.
    static std::optional<Lists> run(ColumnRangeReader& here, const ColumnRangeReader::Column& source,
                                    qint64 first, qint64 last, const Progress& progress,
                                    const WordForms* forms = nullptr, Lists* formLists = nullptr);
};

} // namespace mirvano
