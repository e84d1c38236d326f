#include "searchindex/searchindexbuild.h"

#include "cards/batchplanner.h"
#include "cards/orderedworkerpool.h"
#include "rtf/rtf.h"
#include "searchindex/baseformcollector.h"
#include "searchindex/trigramcollector.h"

#include <algorithm>
#include <array>
#include <memory>
#include <unordered_map>

namespace mirvano {

namespace {

// Row ids a piece covers (cards, where few were deleted); pieces at most.
constexpr qint64 kCardsPerPiece = 1024;
constexpr qint64 kMostPieces = 512;
// Pieces a thread may read ahead of the one whose turn it is.
constexpr int kPiecesAheadPerThread = 2;

struct Piece {
    qint64 after = 0;
    qint64 through = 0;
    std::unique_ptr<TrigramCollector> lists;
    std::unique_ptr<BaseFormCollector> forms;
};

using JoinedLists = std::unordered_map<quint64, PostingList::Writer>;

bool readPiece(ColumnRangeReader& reader, Piece& piece, const WordForms* forms)
{
    piece.lists = std::make_unique<TrigramCollector>();
    if (forms)
        piece.forms = std::make_unique<BaseFormCollector>(*forms);
    std::vector<qint64> rowIds;
    std::vector<std::array<QString, 3>> texts;
    std::vector<std::array<QByteArray, 2>> shortFields;
    // The texts as they are read, the titles and sources after them: the reader keeps the head of
    // the text before, which the texts of one field nearly always share and the fields of one card
    // often do not.
    const bool read =
        reader.readRows(piece.after, piece.through, [&](qint64 rowId, ColumnRangeReader::Values fields) {
            rowIds.push_back(rowId);
            texts.push_back({QString(), rtf::plainText(fields[1]), QString()});
            shortFields.push_back({fields[0].toByteArray(), fields[2].toByteArray()});
            return true;
        });
    if (!read)
        return false;
    for (std::size_t i = 0; i < texts.size(); ++i)
        texts[i][0] = rtf::plainText(shortFields[i][0]);
    for (std::size_t i = 0; i < texts.size(); ++i)
        texts[i][2] = rtf::plainText(shortFields[i][1]);
    // The forms as written, before the trigrams lower the texts.
    for (std::size_t i = 0; i < texts.size() && piece.forms; ++i)
        piece.forms->addCard(rowIds[i], texts[i]);
    for (std::size_t i = 0; i < texts.size(); ++i)
        piece.lists->addCard(rowIds[i], texts[i]);
    piece.lists->finish();
    return true;
}

// The joined lists as stored, in rising key order.
SearchIndexBuild::Lists finished(JoinedLists& joined)
{
    SearchIndexBuild::Lists lists;
    lists.reserve(joined.size());
    for (auto& [key, list] : joined)
        lists.emplace_back(key, list.finish());
    std::sort(lists.begin(), lists.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return lists;
}

} // namespace

std::optional<SearchIndexBuild::Lists>
SearchIndexBuild::run(ColumnRangeReader& here, const ColumnRangeReader::Column& source, qint64 first,
                      qint64 last, const Progress& progress, const WordForms* forms, Lists* formLists)
{
    std::vector<Piece> pieces;
    for (const BatchPlanner::Piece& range : BatchPlanner::even(first, last, kCardsPerPiece, kMostPieces))
        pieces.push_back({range.after, range.through, nullptr, nullptr});
    // Each piece's lists are joined into the whole as soon as its turn comes and let go, and the
    // workers read only a few pieces ahead: the build holds the lists once, not once more a piece.
    JoinedLists joined;
    JoinedLists joinedForms;
    const int threads = OrderedWorkerPool::workersBeside();
    const std::size_t ahead = std::size_t(kPiecesAheadPerThread) * std::size_t(threads + 1);
    OrderedWorkerPool workers(source, threads);
    std::size_t added = 0;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        for (; added < pieces.size() && added < i + ahead; ++added) {
            Piece& piece = pieces[added];
            workers.add(
                [&piece, forms](ColumnRangeReader& reader) { return readPiece(reader, piece, forms); });
        }
        if (workers.take(here) != OrderedWorkerPool::Taken::Read)
            return std::nullopt;
        Piece& piece = pieces[i];
        for (const qint64 rowId : piece.lists->rowIds()) {
            if (progress && !progress(rowId))
                return std::nullopt;
        }
        piece.lists->forEach(
            [&joined](quint64 key, const PostingList::Writer& list) { joined[key].appendAll(list); });
        piece.lists.reset();
        if (piece.forms) {
            piece.forms->forEach([&joinedForms](quint64 key, const PostingList::Writer& list) {
                joinedForms[key].appendAll(list);
            });
            piece.forms.reset();
        }
    }
    if (forms && formLists)
        *formLists = finished(joinedForms);
    return finished(joined);
}

} // namespace mirvano
