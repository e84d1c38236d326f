#include "cards/batchplanner.h"

#include <algorithm>
#include <limits>

namespace mirvano {

namespace {

// The most cards and bytes a piece is planned for: enough to keep a thread busy for a while,
// little enough that a walk stopped by a hit wastes no more.
constexpr qsizetype kMostBatchCards = 256;
constexpr qint64 kMostBatchBytes = qint64{512} * 1024;
constexpr qsizetype kCutCardsOverPlan = 4;
constexpr qint64 kCutBytes = kMostBatchBytes * 2;
constexpr qint64 kNoEnd = std::numeric_limits<qint64>::max();
// No piece is planned wider, so that the row id after one never overflows.
constexpr qint64 kWidestBatch = kNoEnd / 2;

} // namespace

BatchPlanner::BatchPlanner(qint64 afterRowId, qint64 lastRowId) : m_next(afterRowId), m_lastRowId(lastRowId)
{}

BatchPlanner::Piece BatchPlanner::next()
{
    Piece piece;
    piece.after = m_next;
    piece.cards = nextCards();
    m_batchCards = std::min(m_batchCards * 2, kMostBatchCards);
    const qint64 width = widthFor(piece.cards);
    m_lastPlanned = m_next >= m_lastRowId || m_lastRowId - m_next <= width;
    piece.last = m_lastPlanned;
    piece.through = m_lastPlanned ? kNoEnd : m_next + width;
    m_next = piece.through;
    return piece;
}

bool BatchPlanner::overPlan(const Piece& piece, qsizetype cards, qint64 bytes)
{
    return cards >= kCutCardsOverPlan * piece.cards || bytes >= kCutBytes;
}

void BatchPlanner::learn(const Piece& piece, qint64 end, qsizetype cards, qint64 bytes)
{
    // The last piece's range has no end to learn from, unless it stopped early.
    if (end == kNoEnd)
        return;
    m_widthSeen += end - piece.after;
    m_cardsSeen += cards;
    m_bytesSeen += bytes;
}

qsizetype BatchPlanner::nextCards() const
{
    // Long fields make for fewer cards a piece.
    if (m_bytesSeen <= 0)
        return m_batchCards;
    const qint64 fit = kMostBatchBytes * m_cardsSeen / m_bytesSeen;
    return qsizetype(std::clamp<qint64>(fit, 1, m_batchCards));
}

qint64 BatchPlanner::widthFor(qsizetype cards) const
{
    // Until a card has been seen, a row id a card; where none was seen, wider at every piece.
    const double perCard = m_cardsSeen > 0 ? double(m_widthSeen) / double(m_cardsSeen)
                                           : double(std::max<qint64>(m_widthSeen, 1));
    const double width = std::max(1.0, perCard * double(cards));
    return width >= double(kWidestBatch) ? kWidestBatch : qint64(width);
}

std::vector<BatchPlanner::Piece> BatchPlanner::even(qint64 first, qint64 last, qint64 width, qint64 most)
{
    const qint64 span = last - first + 1;
    const qint64 count = std::clamp<qint64>(span / width, 1, most);
    std::vector<Piece> pieces(static_cast<std::size_t>(count));
    // Without a product that could overflow.
    qint64 after = first - 1;
    for (qint64 i = 0; i < count; ++i) {
        Piece& piece = pieces[std::size_t(i)];
        piece.after = after;
        piece.through = i + 1 == count ? last : after + span / count + (i < span % count ? 1 : 0);
        piece.last = i + 1 == count;
        piece.cards = piece.through - piece.after;
        after = piece.through;
    }
    return pieces;
}

} // namespace mirvano
