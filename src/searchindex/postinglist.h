#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace mirvano {

// The rising row ids of the cards that hold one trigram, as the index stores them: how many there
// are, then runs of consecutive row ids, each a varint of its gap from the end of the run before
// (doubled, plus one when a length follows) and, for a run longer than one, its length. The count
// makes a list cut short read as damage. A word in most cards costs a
// few bytes a run instead of one a card, and lists made for pieces of the card table join without
// being decoded card by card.
class PostingList final {
public:
    // Row ids a list can hold: the index numbers nothing beyond.
    static constexpr qint64 mostRowId = qint64{1} << 60;

    // first and last row id, both included.
    struct Run {
        qint64 first = 0;
        qint64 last = 0;
        bool operator==(const Run& other) const = default;
    };
    using Runs = std::vector<Run>;

    // Gets row ids in rising order and keeps them encoded.
    class Writer final {
    public:
        void append(qint64 rowId);
        // Row ids first..last, all above the last one appended.
        void appendRun(const Run& run);
        // Everything another writer holds, all above the last row id appended here.
        void appendAll(const Writer& later);
        bool isEmpty() const { return !m_open && m_bytes.empty(); }
        // About the bytes the list takes: its closed runs, and one for a run still open.
        qsizetype byteSize() const { return qsizetype(m_bytes.size()) + (m_open ? 1 : 0); }
        // The list as stored.
        QByteArray finish();
        // Everything the writer holds, its last run still open, so that a list put aside goes on
        // where it stopped; restore() takes it back, nullopt for bytes no writer saved.
        QByteArray saved() const;
        static std::optional<Writer> restore(QByteArrayView saved);

    private:
        void close();
        // Closed runs as stored: a build appends to many, a byte or two at a time.
        std::string m_bytes;
        quint64 m_count = 0;
        qint64 m_closedEnd = -mostRowId;
        bool m_open = false;
        Run m_run;
    };

    // What a list read from a file may hold: row ids from lowest to highest, and no more of them than
    // mostRows. A list that claims more is damage, found before anything is sized by its claim.
    struct Bounds {
        qint64 lowest = -mostRowId + 1;
        qint64 highest = mostRowId - 1;
        quint64 mostRows = quint64(2 * mostRowId);
    };

    // Visits the runs of a stored list in order; false when the list is damaged or breaks the
    // bounds (whatever was visited before is then meaningless).
    static bool forEachRun(QByteArrayView stored, const Bounds& bounds,
                           const std::function<void(const Run&)>& visit);
    static std::optional<Runs> decode(QByteArrayView stored, const Bounds& bounds);
    // A list this program has just made: only the numbering bounds it.
    static std::optional<Runs> decode(QByteArrayView stored);
    static QByteArray encode(const Runs& runs);
    // The row ids in both.
    static Runs intersect(const Runs& a, const Runs& b);
    // The row ids of the runs and the rising row ids given, as runs; next-door row ids join a run.
    static Runs unite(const Runs& runs, const std::vector<qint64>& rowIds);
};

} // namespace mirvano
