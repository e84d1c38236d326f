#include "search/findallconfirmation.h"

#include "cards/batchplanner.h"
#include "cards/orderedworkerpool.h"
#include "rtf/rtf.h"
#include "search/hitfinder.h"
#include "searchindex/searchindex.h"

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
    // The row of a card whose text holds the word, made as the text is read so that no text is kept;
    // the title comes with the titles' look.
    std::optional<FoundCard> textHit;
};

// Looks through the cards of a piece a field at a time: the texts as they are read, the titles and
// sources after them, so that the reader's kept head (the head of the text before, which the texts
// of one field nearly always share and the fields of one card often do not) serves each. A card's
// row shows its first searched field that holds the word.
class PieceLook final {
public:
    PieceLook(unsigned fields, const HitFinder& finder) : m_fields(fields), m_finder(finder) {}

    // The fields as the index reads them: title, text, source.
    void read(qint64 rowId, ColumnRangeReader::Values stored)
    {
        ReadCard card{rowId, stored[0].toByteArray(), {}, std::nullopt};
        if (searches(CardField::Text)) {
            m_text.resize(0);
            static_cast<void>(rtf::appendPlainText(stored[1], m_text));
            const TextHit hit = m_finder.firstIn(m_text);
            if (hit.at >= 0)
                card.textHit =
                    FoundCard::describe(rowId, CardField::Text, hit.at, hit.length, QString(), m_text);
        }
        if (searches(CardField::Source))
            card.source = stored[2].toByteArray();
        m_cards.push_back(std::move(card));
    }

    void finish(std::vector<FoundCard>& found)
    {
        for (ReadCard& card : m_cards) {
            const QString title = rtf::plainText(card.title);
            const TextHit titleHit = searches(CardField::Title) ? m_finder.firstIn(title) : TextHit{};
            if (titleHit.at >= 0) {
                found.push_back(FoundCard::describe(card.rowId, CardField::Title, titleHit.at,
                                                    titleHit.length, title, title));
            } else if (card.textHit) {
                card.textHit->title = FoundCard::oneLineTitle(title);
                found.push_back(std::move(*card.textHit));
            } else if (searches(CardField::Source)) {
                const QString source = rtf::plainText(card.source);
                const TextHit hit = m_finder.firstIn(source);
                if (hit.at >= 0)
                    found.push_back(FoundCard::describe(card.rowId, CardField::Source, hit.at, hit.length,
                                                        title, source));
            }
        }
    }

private:
    bool searches(CardField field) const { return (m_fields & cardFieldBit(field)) != 0; }

    const unsigned m_fields;
    const HitFinder& m_finder;
    std::vector<ReadCard> m_cards;
    // Each text in turn, its storage kept.
    QString m_text;
};

// Reads one piece of the cards over a reader; false when it could not.
using ReadPiece =
    std::function<bool(ColumnRangeReader& reader, qsizetype piece, const ColumnRangeReader::RowVisit& visit)>;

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
        std::vector<std::vector<FoundCard>> pieces(static_cast<std::size_t>(later));
        OrderedWorkerPool workers(m_index.cardSource());
        // The pieces confirmed and not yet handed on stay a few a thread, whatever their count.
        const qsizetype ahead = qsizetype{kPiecesAheadPerThread} * (OrderedWorkerPool::workersBeside() + 1);
        qsizetype added = 0;
        for (qsizetype i = 0; i < later; ++i) {
            for (; added < later && added < i + ahead; ++added) {
                workers.add([this, &pieces, added](ColumnRangeReader& reader) {
                    std::vector<FoundCard>& found = pieces[std::size_t(added)];
                    found.clear();
                    return confirm(reader, added + 1, found);
                });
            }
            if (!m_query.wanted())
                return Ended::Stopped;
            switch (workers.take(m_index.cards())) {
            case OrderedWorkerPool::Taken::Read:
                break;
            case OrderedWorkerPool::Taken::Failed:
                return Ended::ReadFailed;
            case OrderedWorkerPool::Taken::Stopped:
                return Ended::Stopped;
            }
            std::vector<FoundCard>& found = pieces[std::size_t(i)];
            if (!deliver(found))
                return Ended::Stopped;
            found.shrink_to_fit();
        }
        return Ended::Done;
    }

private:
    bool confirm(ColumnRangeReader& reader, qsizetype piece, std::vector<FoundCard>& found) const
    {
        PieceLook look(m_query.fields, m_query.finder);
        const bool read = m_read(reader, piece, [&look](qint64 rowId, ColumnRangeReader::Values stored) {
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
                        [&rowIds, total](ColumnRangeReader& reader, qsizetype piece,
                                         const ColumnRangeReader::RowVisit& visit) {
                            const qsizetype from = piece * kCandidatesAPiece;
                            const qsizetype to = std::min(total, from + kCandidatesAPiece);
                            return reader.readRows(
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
    std::vector<BatchPlanner::Piece> pieces{{first - 1, std::min(last, first - 1 + kRowIdsFirst), false, 0}};
    if (pieces.front().through < last) {
        const std::vector<BatchPlanner::Piece> rest =
            BatchPlanner::even(pieces.front().through + 1, last, kRowIdsAPiece, kMostPieces);
        pieces.insert(pieces.end(), rest.begin(), rest.end());
    }
    return Confirmation(index, query, qsizetype(pieces.size()),
                        [&pieces](ColumnRangeReader& reader, qsizetype piece,
                                  const ColumnRangeReader::RowVisit& visit) {
                            const BatchPlanner::Piece& range = pieces[std::size_t(piece)];
                            return reader.readRows(range.after, range.through, visit);
                        })
        .run();
}

} // namespace mirvano
