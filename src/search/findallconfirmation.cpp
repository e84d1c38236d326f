#include "search/findallconfirmation.h"

#include "rtf/rtf.h"
#include "search/cardfieldsreader.h"
#include "search/chunkworkers.h"
#include "search/searchindex.h"
#include "search/wordfinder.h"
#include "search/workerreaders.h"

#include <array>
#include <memory>
#include <optional>

namespace mirvano {

namespace {

constexpr std::array<CardField, 3> kFields{CardField::Title, CardField::Text, CardField::Source};
// Candidates confirmed on the calling thread before the workers take the rest, candidates a
// piece, and candidates between asking whether the answer is still wanted.
constexpr qsizetype kConfirmedHere = 256;
constexpr qsizetype kPiece = 512;
constexpr qsizetype kAskEvery = 256;

// The first searched field of a card that holds the word; nullopt for none.
std::optional<FoundCard> confirm(qint64 rowId, const CardFieldsReader::Fields& stored, unsigned fields,
                                 const WordFinder& finder, qsizetype length)
{
    const std::array<QByteArrayView, 3> values{stored.title, stored.text, stored.source};
    for (const CardField field : kFields) {
        if ((fields & cardFieldBit(field)) == 0)
            continue;
        const QString text = rtf::plainText(values.at(std::size_t(field)));
        const qsizetype at = finder.indexIn(text);
        if (at < 0)
            continue;
        const QString title = field == CardField::Title ? text : rtf::plainText(stored.title);
        return FindAll::describe(rowId, field, at, length, title, text);
    }
    return std::nullopt;
}

// Confirms the candidates from..to over one connection into found. A card deleted since the index
// was brought up to date is not found; false when the cards could not be read.
bool confirmRange(CardFieldsReader& reader, const std::vector<qint64>& rowIds, qsizetype from, qsizetype to,
                  unsigned fields, const WordFinder& finder, qsizetype length, std::vector<FoundCard>& found)
{
    const std::span<const qint64> range(rowIds.data() + from, std::size_t(to - from));
    return reader.readCards(range, [&](qint64 rowId, const CardFieldsReader::Fields& stored) {
        std::optional<FoundCard> card = confirm(rowId, stored, fields, finder, length);
        if (card)
            found.push_back(std::move(*card));
        return true;
    });
}

struct Piece {
    bool confirmed = false;
    std::vector<FoundCard> found;
};

// One query's candidates and where their cards go.
struct Confirmation {
    SearchIndex& index;
    const std::vector<qint64>& rowIds;
    unsigned fields = 0;
    const WordFinder& finder;
    qsizetype length = 0;
    const FindAllConfirmation::Found& found;
    const FindAllConfirmation::Wanted& wanted;

    bool confirm(CardFieldsReader& reader, qsizetype from, qsizetype to, std::vector<FoundCard>& cards) const
    {
        return confirmRange(reader, rowIds, from, to, fields, finder, length, cards);
    }

    bool deliver(std::vector<FoundCard>& cards) const
    {
        for (FoundCard& card : cards) {
            if (!found(std::move(card)))
                return false;
        }
        cards.clear();
        return true;
    }

    // The candidates before `to`, on this thread.
    bool here(qsizetype to) const
    {
        std::vector<FoundCard> cards;
        for (qsizetype from = 0; from < to; from += kAskEvery) {
            if (from > 0 && !wanted())
                return false;
            static_cast<void>(confirm(index.cards(), from, std::min(to, from + kAskEvery), cards));
            if (!deliver(cards))
                return false;
        }
        return true;
    }

    // The candidates from `start` on, in pieces on worker threads.
    bool onWorkers(qsizetype start) const
    {
        const auto total = qsizetype(rowIds.size());
        const qsizetype pieceCount = (total - start + kPiece - 1) / kPiece;
        std::vector<Piece> pieces(static_cast<std::size_t>(pieceCount));
        const int threads = ChunkWorkers::threadsFor(pieceCount);
        WorkerReaders readers(index.cardSource(), threads);
        const auto bounds = [start, total](qsizetype piece) {
            const qsizetype from = start + piece * kPiece;
            return std::pair{from, std::min(total, from + kPiece)};
        };
        ChunkWorkers workers(pieceCount, threads, [&](int thread, qsizetype chunk) {
            if (CardFieldsReader* reader = readers.forThread(thread)) {
                Piece& piece = pieces[std::size_t(chunk)];
                const auto [from, to] = bounds(chunk);
                piece.confirmed = confirm(*reader, from, to, piece.found);
            }
        });
        for (qsizetype i = 0; i < pieceCount; ++i) {
            if (!wanted() || !workers.waitFor(i))
                return false;
            Piece& piece = pieces[std::size_t(i)];
            if (!piece.confirmed) {
                const auto [from, to] = bounds(i);
                piece.found.clear();
                static_cast<void>(confirm(index.cards(), from, to, piece.found));
            }
            if (!deliver(piece.found))
                return false;
        }
        return true;
    }
};

} // namespace

bool FindAllConfirmation::run(SearchIndex& index, const std::vector<qint64>& rowIds, unsigned fields,
                              const WordFinder& finder, qsizetype length, const Found& found,
                              const Wanted& wanted)
{
    const Confirmation confirmation{index, rowIds, fields, finder, length, found, wanted};
    const qsizetype here = std::min(qsizetype(rowIds.size()), kConfirmedHere);
    if (!confirmation.here(here))
        return false;
    return here == qsizetype(rowIds.size()) || confirmation.onWorkers(here);
}

} // namespace mirvano
