/*
 * Builds the lists of an index from the cards in a range of row ids, on several threads. The range
 * is split into pieces; worker threads read the cards of each piece, turn their fields into plain
 * text and collect trigrams and, when asked, base forms. The calling thread goes through the
 * pieces in order, reads again what a worker could not, and reports progress. Once each piece is
 * in hand, the lists of each key are joined across the pieces and sorted by key.
 */
#include "search/searchindexbuild.h"

#include "rtf/rtf.h"
#include "search/baseformcollector.h"
#include "search/chunkworkers.h"
#include "search/rowidpieces.h"
#include "search/trigramcollector.h"
#include "search/workerreaders.h"

#include <algorithm>
#include <array>
#include <memory>
#include <unordered_map>

namespace mirvano {

namespace {

// Row ids a piece covers (cards, where few were deleted); pieces at most.
constexpr qint64 kCardsPerPiece = 1024;
constexpr qint64 kMostPieces = 512;

// One worker fills a piece, and the calling thread looks at it only after waiting for that chunk.
// While read is false the collectors hold nothing usable.
struct Piece {
    qint64 after = 0;
    qint64 through = 0;
    bool read = false;
    std::unique_ptr<TrigramCollector> lists;
    std::unique_ptr<BaseFormCollector> forms;
};

// Starts with new collectors each time, so a second attempt after a failed read carries nothing
// over. The collectors are filled only once the whole range has been read.
bool readPiece(CardFieldsReader& reader, Piece& piece, const WordForms* forms)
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
    piece.read = reader.readRange(
        piece.after, piece.through, [&](qint64 rowId, const CardFieldsReader::Fields& fields) {
            rowIds.push_back(rowId);
            texts.push_back({QString(), rtf::plainText(fields.text), QString()});
            // Copied into byte arrays of their own, as they are decoded only after the reader has
            // moved on.
            shortFields.push_back({fields.title.toByteArray(), fields.source.toByteArray()});
            return true;
        });
    if (!piece.read)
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

using PieceLists = std::function<void(const Piece& piece,
                                      const std::function<void(quint64, const PostingList::Writer&)>& visit)>;

// Joins the pieces' lists of each key in row id order, the keys shared among threads.
SearchIndexBuild::Lists joinPieces(const std::vector<Piece>& pieces, int threads, const PieceLists& listsOf)
{
    // Each joiner writes only to its own element, so the parts need no lock.
    std::vector<SearchIndexBuild::Lists> parts(static_cast<std::size_t>(threads));
    {
        ChunkWorkers joiners(threads, threads, [&](int, qsizetype part) {
            std::unordered_map<quint64, PostingList::Writer> joined;
            for (const Piece& piece : pieces) {
                listsOf(piece, [&joined, part, threads](quint64 key, const PostingList::Writer& list) {
                    // Each joiner walks all the pieces but keeps only its own keys: with 4
                    // threads, key 10 belongs to part 2. A key therefore never turns up in two
                    // parts.
                    if (qsizetype(key % quint64(threads)) == part)
                        joined[key].appendAll(list);
                });
            }
            SearchIndexBuild::Lists& lists = parts[std::size_t(part)];
            lists.reserve(joined.size());
            for (auto& [key, list] : joined)
                lists.emplace_back(key, list.finish());
        });
        for (qsizetype part = 0; part < threads; ++part)
            static_cast<void>(joiners.waitFor(part));
    }
    SearchIndexBuild::Lists lists;
    for (SearchIndexBuild::Lists& part : parts)
        std::move(part.begin(), part.end(), std::back_inserter(lists));
    // The hash maps give their keys in no useful order, so the order is made here.
    std::sort(lists.begin(), lists.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return lists;
}

} // namespace

std::optional<SearchIndexBuild::Lists>
SearchIndexBuild::run(CardFieldsReader& here, const CardFieldsReader::Source& source, qint64 first,
                      qint64 last, const Progress& progress, const WordForms* forms, Lists* formLists)
{
    std::vector<Piece> pieces;
    for (const RowIdPieces::Piece& range : RowIdPieces::split(first, last, kCardsPerPiece, kMostPieces))
        pieces.push_back({range.after, range.through, false, nullptr, nullptr});
    // The list of pieces is complete before the workers start, and must not grow while they hold
    // references into it.
    const int threads = ChunkWorkers::threadsFor(qsizetype(pieces.size()));
    WorkerReaders readers(source, threads);
    ChunkWorkers workers(qsizetype(pieces.size()), threads, [&](int thread, qsizetype chunk) {
        if (CardFieldsReader* reader = readers.forThread(thread))
            static_cast<void>(readPiece(*reader, pieces[std::size_t(chunk)], forms));
    });
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        Piece& piece = pieces[i];
        if (!workers.waitFor(qsizetype(i)))
            return std::nullopt;
        // A worker without a reader, or whose read failed, leaves the piece unread; the caller's
        // own reader then tries it here, and a second failure ends the build.
        if (!piece.read && !readPiece(here, piece, forms)) {
            workers.stop();
            return std::nullopt;
        }
        // Progress is called on the calling thread, in piece order, though workers may be further
        // ahead.
        for (const qint64 rowId : piece.lists->rowIds()) {
            if (progress && !progress(rowId)) {
                workers.stop();
                return std::nullopt;
            }
        }
    }
    // Written only after all pieces are read, so a cancelled or failed run leaves formLists
    // untouched.
    if (forms && formLists)
        *formLists = joinPieces(pieces, threads,
                                [](const Piece& piece, const auto& visit) { piece.forms->forEach(visit); });
    return joinPieces(pieces, threads,
                      [](const Piece& piece, const auto& visit) { piece.lists->forEach(visit); });
}

} // namespace mirvano
