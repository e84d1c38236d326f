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

// Looks through each card of a piece as it is read, its fields in the row's order: a card's row
// shows the first searched field that holds the word. The plain text keeps the heads of the last
// few kinds of text it read, so a card's three fields in turn cost no more than one field at a
// time, and the texts go to storage kept from card to card: a card that holds nothing makes no
// string of its own.
class PieceLook final {
public:
    PieceLook(unsigned fields, const HitFinder& finder, std::vector<FoundCard>& found)
        : m_fields(fields), m_finder(finder), m_found(found)
    {}

    // The fields as the index reads them: title, text, source.
    void read(qint64 rowId, ColumnRangeReader::Values stored)
    {
        m_titleRead = false;
        if (searches(CardField::Title) && found(rowId, CardField::Title, stored))
            return;
        if (searches(CardField::Text) && found(rowId, CardField::Text, stored))
            return;
        if (searches(CardField::Source))
            static_cast<void>(found(rowId, CardField::Source, stored));
    }

private:
    bool searches(CardField field) const { return (m_fields & cardFieldBit(field)) != 0; }

    static qsizetype columnOf(CardField field)
    {
        return field == CardField::Title ? 0 : field == CardField::Text ? 1 : 2;
    }

    const QString& title(ColumnRangeReader::Values stored)
    {
        if (!m_titleRead) {
            m_title.resize(0);
            static_cast<void>(rtf::appendPlainText(stored[0], m_title));
            m_titleRead = true;
        }
        return m_title;
    }

    // Whether the field holds the word; its row is added when it does.
    bool found(qint64 rowId, CardField field, ColumnRangeReader::Values stored)
    {
        const QString* text = &m_text;
        if (field == CardField::Title) {
            text = &title(stored);
        } else {
            m_text.resize(0);
            static_cast<void>(rtf::appendPlainText(stored[std::size_t(columnOf(field))], m_text));
        }
        const TextHit hit = m_finder.firstIn(*text);
        if (hit.at < 0)
            return false;
        m_found.push_back(FoundCard::describe(rowId, field, hit.at, hit.length, title(stored), *text));
        return true;
    }

    const unsigned m_fields;
    const HitFinder& m_finder;
    std::vector<FoundCard>& m_found;
    // The title and the other field now looked at, their storage kept.
    QString m_title;
    bool m_titleRead = false;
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
        PieceLook look(m_query.fields, m_query.finder, found);
        const bool read = m_read(reader, piece, [&look](qint64 rowId, ColumnRangeReader::Values stored) {
            look.read(rowId, stored);
            return true;
        });
        // A piece that could not be read whole is read again, so it hands on nothing of its own.
        if (!read)
            found.clear();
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
