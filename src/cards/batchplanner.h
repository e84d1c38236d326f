#pragma once

#include <QtGlobal>

#include <vector>

namespace mirvano {

// Cuts a range of a card table's row ids into the pieces that the ordered reading path reads.
// A walk that may stop at any card (the search press, the card list) takes pieces one by one:
// the first for one card, each after it for twice as many up to a bound, fewer where the fields
// were long, sized from how close the row ids lay and how long the fields were in the pieces read
// so far. A walk over every card ("Etsi kaikki", the index's build) takes pieces of one width.
class BatchPlanner final {
public:
    // The row ids after `after` up to and including `through`.
    struct Piece {
        qint64 after = 0;
        qint64 through = 0;
        // Reached only by the last piece, which takes the rows added while the walk went on.
        bool last = false;
        // Cards planned.
        qsizetype cards = 0;
    };

    // The rows after afterRowId; lastRowId is the highest as the walk starts.
    BatchPlanner(qint64 afterRowId, qint64 lastRowId);
    // Whether the last piece has been planned.
    bool done() const { return m_lastPlanned; }
    Piece next();
    // A piece that holds far more than planned (its row ids lie closer than those before, or its
    // fields are long) stops there and leaves the rest to a piece after it.
    static bool overPlan(const Piece& piece, qsizetype cards, qint64 bytes);
    // What a piece held, from its start to where it ended (its `through`, or the row id it stopped
    // after), for planning the next.
    void learn(const Piece& piece, qint64 end, qsizetype cards, qint64 bytes);

    // first..last (both included, first <= last) in pieces of about `width` row ids (the earlier
    // ones one wider where the range does not divide evenly), at most `most` pieces.
    static std::vector<Piece> even(qint64 first, qint64 last, qint64 width, qint64 most);

private:
    qsizetype nextCards() const;
    qint64 widthFor(qsizetype cards) const;

    qint64 m_next = 0;
    const qint64 m_lastRowId = 0;
    bool m_lastPlanned = false;
    qsizetype m_batchCards = 1;
    // Row ids, cards and bytes of the pieces read so far.
    qint64 m_widthSeen = 0;
    qint64 m_cardsSeen = 0;
    qint64 m_bytesSeen = 0;
};

} // namespace mirvano
