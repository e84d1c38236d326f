#pragma once

#include <QtGlobal>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <limits>
#include <mutex>
#include <thread>
#include <vector>

namespace mirvano {

// Threads of their own that do numbered pieces of work, taking them in rising order, while the
// thread that started them takes the results in that order as each is done. The index uses them
// to read and look through many cards at once; each thread keeps its own connection to the card
// file (work gets the thread's number for that).
class ChunkWorkers final {
public:
    // work(thread, chunk) runs once for each chunk below chunks, unless stopped first.
    using Work = std::function<void(int thread, qsizetype chunk)>;
    // No chunk begins more than `ahead` chunks past the oldest one not yet waited for, so that the
    // results waiting to be taken stay few however slowly they are taken.
    static constexpr qsizetype unbounded = std::numeric_limits<qsizetype>::max() / 2;
    ChunkWorkers(qsizetype chunks, int threads, Work work, qsizetype ahead = unbounded);
    // Stops and waits for the threads.
    ~ChunkWorkers();
    Q_DISABLE_COPY_MOVE(ChunkWorkers)

    // Threads worth starting for this many chunks, one fewer than there are processors.
    static int threadsFor(qsizetype chunks);
    // Waits until the chunk is done; false when it never will be (stopped before it began).
    bool waitFor(qsizetype chunk);
    // The chunks not yet begun are left undone.
    void stop();

private:
    void run(int thread);

    const qsizetype m_chunks;
    const Work m_work;
    std::atomic<qsizetype> m_next = 0;
    std::atomic<bool> m_stopped = false;
    std::mutex m_mutex;
    std::condition_variable m_chunkDone;
    const qsizetype m_ahead;
    // The chunks below it have been waited for; under the mutex.
    qsizetype m_taken = 0;
    std::condition_variable m_room;
    // Per chunk: 0 waiting or running, 1 done, 2 left undone; under the mutex.
    std::vector<char> m_states;
    std::vector<std::thread> m_threads;
};

} // namespace mirvano
