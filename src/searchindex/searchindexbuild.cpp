#include "searchindex/searchindexbuild.h"

#include "cards/batchplanner.h"
#include "cards/orderedworkerpool.h"
#include "rtf/rtf.h"
#include "searchindex/baseformcollector.h"
#include "searchindex/listjoiner.h"
#include "searchindex/trigramcollector.h"

#include <array>
#include <memory>

namespace mirvano {

namespace {

// Row ids a piece covers (cards, where few were deleted); pieces at most.
constexpr qint64 kCardsPerPiece = 1024;
constexpr qint64 kMostPieces = 4096;
// Cards whose texts are made and collected together, so that a piece's texts are never all held.
constexpr std::size_t kCardsPerBatch = 64;
// Pieces read ahead of the one whose turn it is: one a thread, and a few more so that a thread that
// is done has the next at hand while the calling thread joins. Each piece read ahead is held whole.
constexpr std::size_t kSparePiecesAhead = 3;

struct Piece {
    qint64 after = 0;
    qint64 through = 0;
    std::unique_ptr<TrigramCollector> lists;
    std::unique_ptr<BaseFormCollector> forms;
};

// A batch's cards as read, kept from batch to batch so that their storage is made once.
struct Batch {
    std::size_t cards = 0;
    std::array<qint64, kCardsPerBatch> rowIds{};
    std::array<std::array<QString, 3>, kCardsPerBatch> texts;
    std::array<std::array<QByteArray, 2>, kCardsPerBatch> shortFields;
};

void setPlainText(QByteArrayView rtf, QString& text)
{
    text.resize(0);
    static_cast<void>(rtf::appendPlainText(rtf, text));
}

void setBytes(QByteArrayView bytes, QByteArray& into)
{
    into.resize(0);
    into.append(bytes);
}

bool readPiece(ColumnRangeReader& reader, Piece& piece, const WordForms* forms)
{
    piece.lists = std::make_unique<TrigramCollector>();
    if (forms)
        piece.forms = std::make_unique<BaseFormCollector>(*forms);
    const auto batch = std::make_unique<Batch>();
    const auto collect = [&piece, &batch = *batch] {
        for (std::size_t i = 0; i < batch.cards; ++i)
            setPlainText(batch.shortFields[i][0], batch.texts[i][0]);
        for (std::size_t i = 0; i < batch.cards; ++i)
            setPlainText(batch.shortFields[i][1], batch.texts[i][2]);
        for (std::size_t i = 0; i < batch.cards && piece.forms; ++i)
            piece.forms->addCard(batch.rowIds[i], batch.texts[i]);
        for (std::size_t i = 0; i < batch.cards; ++i)
            piece.lists->addCard(batch.rowIds[i], batch.texts[i]);
        batch.cards = 0;
    };
    // The texts as they are read, the titles and sources after them: the reader keeps the head of
    // the text before, which the texts of one field nearly always share and the fields of one card
    // often do not.
    const bool read =
        reader.readRows(piece.after, piece.through, [&](qint64 rowId, ColumnRangeReader::Values fields) {
            const std::size_t card = batch->cards++;
            batch->rowIds[card] = rowId;
            setPlainText(fields[1], batch->texts[card][1]);
            setBytes(fields[0], batch->shortFields[card][0]);
            setBytes(fields[2], batch->shortFields[card][1]);
            if (batch->cards == kCardsPerBatch)
                collect();
            return true;
        });
    if (!read)
        return false;
    collect();
    piece.lists->finish();
    return true;
}

// Every list of a joiner that holds them all.
SearchIndexBuild::Lists held(ListJoiner& joined)
{
    SearchIndexBuild::Lists lists;
    lists.reserve(std::size_t(joined.keyCount()));
    static_cast<void>(joined.forEach([&lists](quint64 key, QByteArrayView list) {
        lists.emplace_back(key, list.toByteArray());
        return true;
    }));
    return lists;
}

} // namespace

std::optional<SearchIndexBuild::Lists>
SearchIndexBuild::run(ColumnRangeReader& here, const ColumnRangeReader::Column& source, qint64 first,
                      qint64 last, const Progress& progress, const WordForms* forms, Lists* formLists)
{
    ListJoiner joined;
    ListJoiner joinedForms;
    if (!run(here, source, first, last, progress, joined, forms, &joinedForms))
        return std::nullopt;
    if (forms && formLists)
        *formLists = held(joinedForms);
    return held(joined);
}

bool SearchIndexBuild::run(ColumnRangeReader& here, const ColumnRangeReader::Column& source, qint64 first,
                           qint64 last, const Progress& progress, ListJoiner& joined, const WordForms* forms,
                           ListJoiner* joinedForms)
{
    std::vector<Piece> pieces;
    for (const BatchPlanner::Piece& range : BatchPlanner::even(first, last, kCardsPerPiece, kMostPieces))
        pieces.push_back({range.after, range.through, nullptr, nullptr});
    // Each piece's lists are joined into the whole as soon as its turn comes and let go, and the
    // workers read only a few pieces ahead: the build holds the lists once, not once more a piece.
    if (!joinedForms)
        forms = nullptr;
    const int threads = OrderedWorkerPool::workersBeside();
    const std::size_t ahead = std::size_t(threads + 1) + kSparePiecesAhead;
    OrderedWorkerPool workers(source, threads);
    std::size_t added = 0;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        for (; added < pieces.size() && added < i + ahead; ++added) {
            Piece& piece = pieces[added];
            workers.add(
                [&piece, forms](ColumnRangeReader& reader) { return readPiece(reader, piece, forms); });
        }
        if (workers.take(here) != OrderedWorkerPool::Taken::Read)
            return false;
        Piece& piece = pieces[i];
        for (const qint64 rowId : piece.lists->rowIds()) {
            if (progress && !progress(rowId))
                return false;
        }
        piece.lists->forEach(
            [&joined](quint64 key, const PostingList::Writer& list) { joined.add(key, list); });
        piece.lists.reset();
        if (!joined.pieceJoined())
            return false;
        if (piece.forms) {
            piece.forms->forEach(
                [joinedForms](quint64 key, const PostingList::Writer& list) { joinedForms->add(key, list); });
            piece.forms.reset();
            if (!joinedForms->pieceJoined())
                return false;
        }
    }
    return true;
}

} // namespace mirvano
