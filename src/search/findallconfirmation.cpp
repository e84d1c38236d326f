#include "search/findallconfirmation.h"

#include "rtf/rtf.h"
#include "search/cardfieldsreader.h"
#include "search/chunkworkers.h"
#include "search/hitfinder.h"
#include "search/rowidpieces.h"
#include "search/searchindex.h"
#include "search/workerreaders.h"

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <span>

namespace mirvano {

namespace {

// Candidates a piece (the first, on the calling thread, included), and row ids a piece when
// every card is read (the first fewer).
constexpr qsizetype kCandidatesAPiece = 256;
constexpr qint64 kRowIdsAPiece = 1024;
constexpr qint64 kRowIdsFirst = 256;
constexpr qint64 kMostPieces = 4096;
// Pieces a worker thread may confirm ahead of those handed on.
constexpr int kPiecesAheadPerThread = 2;

// The cards of one piece as they are read and looked through.
struct ReadCard {
    qint64 rowId = 0;
    QByteArray title;
    QByteArray source;
    QString text;
    TextHit textHit;
};

// Looks through the cards of a piece a field at a time: the texts as they are read, the titles and
// sources after them, so that the reader's kept head (the head of the text before, which the texts
// of one field nearly always share and the fields of one card often do not) serves each. A card's
// row shows its first searched field that holds the word.
class PieceLook final {
public:
    PieceLook(unsigned fields, const HitFinder& finder) : m_fields(fields), m_finder(finder) {}

    void read(qint64 rowId, const CardFieldsReader::Fields& stored)
    {
        ReadCard card{rowId, stored.title.toByteArray(), {}, {}, {}};
        if (searches(CardField::Text)) {
            card.text = rtf::plainText(stored.text);
            card.textHit = m_finder.firstIn(card.text);
        }
        if (searches(CardField::Source))
            card.source = stored.source.toByteArray();
        m_cards.push_back(std::move(card));
    }

    void finish(std::vector<FoundCard>& found) const
    {
        for (const ReadCard& card : m_cards) {
            const QString title = rtf::plainText(card.title);
            const TextHit titleHit = searches(CardField::Title) ? m_finder.firstIn(title) : TextHit{};
            if (titleHit.at >= 0) {
                found.push_back(FindAll::describe(card.rowId, CardField::Title, titleHit.at, titleHit.length,
                                                  title, title));
            } else if (card.textHit.at >= 0) {
                found.push_back(FindAll::describe(card.rowId, CardField::Text, card.textHit.at,
                                                  card.textHit.length, title, card.text));
            } else if (searches(CardField::Source)) {
                const QString source = rtf::plainText(card.source);
                const TextHit hit = m_finder.firstIn(source);
                if (hit.at >= 0)
                    found.push_back(
                        FindAll::describe(card.rowId, CardField::Source, hit.at, hit.length, title, source));
            }
        }
    }

private:
    bool searches(CardField field) const { return (m_fields & cardFieldBit(field)) != 0; }

    const unsigned m_fields;
    const HitFinder& m_finder;
    std::vector<ReadCard> m_cards;
};

// Reads one piece of the cards over a reader; false when it could not.
using ReadPiece =
    std::function<bool(CardFieldsReader& reader, qsizetype piece, const CardFieldsReader::Visit& visit)>;

struct Piece {
    bool read = false;
    std::vector<FoundCard> found;
};

// The pieces of one query and where their cards go.
class Confirmation final {
public:
    Confirmation(SearchIndex& index, const FindAllConfirmation::Query& query, qsizetype pieces,
                 ReadPiece read)
        : m_index(index), m_query(query), m_pieceCount(pieces), m_read(std::move(read))
    {}

    FindAllConfirmation::Ended run() const
    {
        using Ended = FindAllConfirmation::Ended;
        if (m_pieceCount == 0)
            return Ended::Done;
        std::vector<FoundCard> first;
        if (!confirm(m_index.cards(), 0, first))
            return Ended::ReadFailed;
        if (!deliver(first))
            return Ended::Stopped;
        if (m_pieceCount == 1)
            return Ended::Done;
        const qsizetype later = m_pieceCount - 1;
        std::vector<Piece> pieces(static_cast<std::size_t>(later));
        const int threads = ChunkWorkers::threadsFor(later);
        WorkerReaders readers(m_index.cardSource(), threads);
        // The pieces confirmed and not yet handed on stay a few a thread, whatever their count.
        ChunkWorkers workers(
            later, threads,
            [&](int thread, qsizetype chunk) {
                if (CardFieldsReader* reader = readers.forThread(thread)) {
                    Piece& piece = pieces[std::size_t(chunk)];
                    piece.read = confirm(*reader, chunk + 1, piece.found);
                }
            },
            qsizetype{kPiecesAheadPerThread} * threads);
        for (qsizetype i = 0; i < later; ++i) {
            if (!m_query.wanted() || !workers.waitFor(i))
                return Ended::Stopped;
            Piece& piece = pieces[std::size_t(i)];
            // A piece a worker could not read is read here; what this thread cannot read fails.
            if (!piece.read) {
                piece.found.clear();
                if (!confirm(m_index.cards(), i + 1, piece.found))
                    return Ended::ReadFailed;
            }
            if (!deliver(piece.found))
                return Ended::Stopped;
            piece.found.shrink_to_fit();
        }
        return Ended::Done;
    }

private:
    bool confirm(CardFieldsReader& reader, qsizetype piece, std::vector<FoundCard>& found) const
    {
        PieceLook look(m_query.fields, m_query.finder);
        const bool read =
            m_read(reader, piece, [&look](qint64 rowId, const CardFieldsReader::Fields& stored) {
                look.read(rowId, stored);
                return true;
            });
        if (read)
            look.finish(found);
        return read;
    }

    bool deliver(std::vector<FoundCard>& cards) const
    {
        for (FoundCard& card : cards) {
            if (!m_query.found(std::move(card)))
                return false;
        }
        cards.clear();
        return true;
    }

    SearchIndex& m_index;
    const FindAllConfirmation::Query& m_query;
    const qsizetype m_pieceCount;
    const ReadPiece m_read;
};

} // namespace

FindAllConfirmation::Ended
FindAllConfirmation::candidates(SearchIndex& index, const std::vector<qint64>& rowIds, const Query& query)
{
    const auto total = qsizetype(rowIds.size());
    const qsizetype pieces = (total + kCandidatesAPiece - 1) / kCandidatesAPiece;
    // A card deleted since the index was brought up to date is not found.
    return Confirmation(index, query, pieces,
                        [&rowIds, total](CardFieldsReader& reader, qsizetype piece,
                                         const CardFieldsReader::Visit& visit) {
                            const qsizetype from = piece * kCandidatesAPiece;
                            const qsizetype to = std::min(total, from + kCandidatesAPiece);
                            return reader.readCards(
                                std::span(rowIds).subspan(std::size_t(from), std::size_t(to - from)), visit);
                        })
        .run();
}

FindAllConfirmation::Ended FindAllConfirmation::everyCard(SearchIndex& index, const Query& query)
{
    const std::optional<std::pair<qint64, qint64>> bounds = index.rowIdBounds();
    if (!bounds)
        return Ended::ReadFailed;
    const qint64 first = bounds->first;
    const qint64 last = bounds->second;
    if (last < first)
        return Ended::Done;
    // A small first piece, so that the first page comes at once, then pieces of about one width.
    std::vector<RowIdPieces::Piece> pieces{{first - 1, std::min(last, first - 1 + kRowIdsFirst)}};
    if (pieces.front().through < last) {
        const std::vector<RowIdPieces::Piece> rest =
            RowIdPieces::split(pieces.front().through + 1, last, kRowIdsAPiece, kMostPieces);
        pieces.insert(pieces.end(), rest.begin(), rest.end());
    }
    return Confirmation(
               index, query, qsizetype(pieces.size()),
               [&pieces](CardFieldsReader& reader, qsizetype piece, const CardFieldsReader::Visit& visit) {
                   const RowIdPieces::Piece& range = pieces[std::size_t(piece)];
                   return reader.readRange(range.after, range.through, visit);
               })
        .run();
}

} // namespace mirvano
