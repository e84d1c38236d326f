#include "searchindex/searchindexbuild.h"

#include "cards/batchplanner.h"
#include "cards/orderedworkerpool.h"
#include "rtf/rtf.h"
#include "searchindex/trigramcollector.h"

#include <algorithm>
#include <array>
#include <memory>
#include <thread>
#include <unordered_map>

namespace mirvano {

namespace {

// Row ids a piece covers (cards, where few were deleted); pieces at most.
constexpr qint64 kCardsPerPiece = 1024;
constexpr qint64 kMostPieces = 512;

struct Piece {
    qint64 after = 0;
    qint64 through = 0;
    std::unique_ptr<TrigramCollector> lists;
};

bool readPiece(ColumnRangeReader& reader, Piece& piece)
{
    piece.lists = std::make_unique<TrigramCollector>();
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
    for (std::size_t i = 0; i < texts.size(); ++i)
        piece.lists->addCard(rowIds[i], texts[i]);
    piece.lists->finish();
    return true;
}

// Joins the pieces' lists of each key in row id order, the keys shared among threads.
SearchIndexBuild::Lists joinPieces(const std::vector<Piece>& pieces, int threads)
{
    std::vector<SearchIndexBuild::Lists> parts(static_cast<std::size_t>(threads));
    const auto join = [&](int part) {
        std::unordered_map<quint64, PostingList::Writer> joined;
        for (const Piece& piece : pieces) {
            piece.lists->forEach([&joined, part, threads](quint64 key, const PostingList::Writer& list) {
                if (int(key % quint64(threads)) == part)
                    joined[key].appendAll(list);
            });
        }
        SearchIndexBuild::Lists& lists = parts[std::size_t(part)];
        lists.reserve(joined.size());
        for (auto& [key, list] : joined)
            lists.emplace_back(key, list.finish());
    };
    {
        // No reading here: plain threads, this one among them.
        std::vector<std::thread> joiners;
        for (int part = 1; part < threads; ++part)
            joiners.emplace_back(join, part);
        join(0);
        for (std::thread& joiner : joiners)
            joiner.join();
    }
    SearchIndexBuild::Lists lists;
    for (SearchIndexBuild::Lists& part : parts)
        std::move(part.begin(), part.end(), std::back_inserter(lists));
    std::sort(lists.begin(), lists.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return lists;
}

} // namespace

std::optional<SearchIndexBuild::Lists> SearchIndexBuild::run(ColumnRangeReader& here,
                                                             const ColumnRangeReader::Column& source,
                                                             qint64 first, qint64 last,
                                                             const Progress& progress)
{
    std::vector<Piece> pieces;
    for (const BatchPlanner::Piece& range : BatchPlanner::even(first, last, kCardsPerPiece, kMostPieces))
        pieces.push_back({range.after, range.through, nullptr});
    const int threads = OrderedWorkerPool::workersBeside();
    OrderedWorkerPool workers(source, threads);
    for (Piece& piece : pieces)
        workers.add([&piece](ColumnRangeReader& reader) { return readPiece(reader, piece); });
    for (const Piece& piece : pieces) {
        if (workers.take(here) != OrderedWorkerPool::Taken::Read)
            return std::nullopt;
        for (const qint64 rowId : piece.lists->rowIds()) {
            if (progress && !progress(rowId))
                return std::nullopt;
        }
    }
    return joinPieces(pieces, threads + 1);
}

} // namespace mirvano
