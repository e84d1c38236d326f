#pragma once

#include "cards/columnrangereader.h"

#include <QtGlobal>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace mirvano {

// Threads that read numbered pieces of a card table in rising order, each over a read-only
// connection of its own (ColumnRangeReader::open, on the file the caller has open), while the
// thread that added the pieces takes them in that order. Every walk that reads card texts beside
// the window (the search press, the card list, "Etsi kaikki", the index's build) goes through one.
// A piece no worker has begun when its turn comes, or one a worker could not read (no connection,
// a lock), is read on the taking thread over its own reader, whose failure is the caller's; while
// a worker reads the piece whose turn it is, the taking thread reads a later one no worker began.
// How far ahead pieces are added is the caller's: each added piece may be read at once.
class OrderedWorkerPool final {
public:
    // Reads one piece over a reader; false when the read failed. It may run again over another
    // reader after a failure, so it starts its results afresh each time.
    using Job = std::function<bool(ColumnRangeReader& reader)>;
    enum class Taken { Read, Failed, Stopped };

    // At most `threads` workers, started as pieces come; each opens its reader at its first piece.
    explicit OrderedWorkerPool(ColumnRangeReader::Column column, int threads = workersBeside());
    // Stops, and waits for the pieces being read.
    ~OrderedWorkerPool();
    Q_DISABLE_COPY_MOVE(OrderedWorkerPool)

    // One fewer than there are processors (the taking thread reads too), at least one.
    static int workersBeside();
    // The worker threads the pool may start, besides the taking thread.
    int workerCount() const { return m_mostThreads; }

    // The next piece, numbered from 0.
    void add(Job job);
    // Pieces added and not yet taken.
    qsizetype waiting() const;
    // The oldest piece not yet taken, once it is read. Stopped once stop() was called and the piece
    // was not read.
    Taken take(ColumnRangeReader& here);
    // Pieces not begun are never begun; jobs may ask stopping() between rows to end early.
    void stop();
    bool stopping() const { return m_stopping.load(std::memory_order_relaxed); }

private:
    enum class State { Waiting, Running, Read, LeftForHere, FailedHere };
    struct Piece {
        Job job;
        State state = State::Waiting;
    };

    void run();
    // The oldest piece from `from` on that no one has begun; nullptr when there is none.
    Piece* unbegun(std::size_t from);
    // Reads the piece on the taking thread; the lock is released meanwhile.
    void readHere(Piece& piece, ColumnRangeReader& here, std::unique_lock<std::mutex>& lock);

    const ColumnRangeReader::Column m_column;
    const int m_mostThreads;
    std::atomic<bool> m_stopping = false;
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    // Under the mutex: the pieces not yet taken, oldest first (a deque keeps their places).
    std::deque<Piece> m_pieces;
    bool m_workersCannotRead = false;
    int m_idle = 0;
    std::vector<std::thread> m_threads;
};

} // namespace mirvano
