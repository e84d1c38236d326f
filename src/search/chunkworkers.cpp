/*
 * Runs numbered chunks on worker threads for one collecting thread. Workers claim numbers from an
 * atomic counter, wait for room, do the work outside the lock and mark the chunk; waitFor blocks
 * on that mark and, by raising m_taken, lets workers go further.
 */
#include "search/chunkworkers.h"

#include <QThread>

#include <algorithm>

namespace mirvano {

namespace {

constexpr char kDone = 1;
constexpr char kLeft = 2;

} // namespace

ChunkWorkers::ChunkWorkers(qsizetype chunks, int threads, Work work, qsizetype ahead)
    : m_chunks(chunks), m_work(std::move(work)), m_ahead(std::max<qsizetype>(1, ahead)),
      m_states(std::size_t(chunks), 0)
{
    // At least one, or nothing would ever be done.
    threads = std::max(1, threads);
    m_threads.reserve(std::size_t(threads));
    for (int thread = 0; thread < threads; ++thread)
        m_threads.emplace_back([this, thread] { run(thread); });
}

ChunkWorkers::~ChunkWorkers()
{
    stop();
    for (std::thread& thread : m_threads)
        thread.join();
}

int ChunkWorkers::threadsFor(qsizetype chunks)
{
    // With 8 processors, 3 chunks get 3 threads and 20 get 7.
    return int(std::clamp<qsizetype>(QThread::idealThreadCount() - 1, 1, std::max<qsizetype>(1, chunks)));
}

void ChunkWorkers::run(int thread)
{
    for (;;) {
        const qsizetype chunk = m_next.fetch_add(1);
        if (chunk >= m_chunks)
            return;
        {
            std::unique_lock lock(m_mutex);
            // With m_taken 3 and m_ahead 4, chunk 6 may begin and chunk 7 waits.
            m_room.wait(lock, [this, chunk] { return m_stopped.load() || chunk < m_taken + m_ahead; });
        }
        const bool stopped = m_stopped.load();
        if (!stopped)
            m_work(thread, chunk);
        {
            const std::lock_guard lock(m_mutex);
            // A chunk left undone is marked too, or waitFor would block on it for good.
            m_states[std::size_t(chunk)] = stopped ? kLeft : kDone;
        }
        m_chunkDone.notify_all();
    }
}

bool ChunkWorkers::waitFor(qsizetype chunk)
{
    std::unique_lock lock(m_mutex);
    if (chunk > m_taken) {
        m_taken = chunk;
        m_room.notify_all();
    }
    m_chunkDone.wait(lock, [this, chunk] { return m_states[std::size_t(chunk)] != 0; });
    return m_states[std::size_t(chunk)] == kDone;
}

void ChunkWorkers::stop()
{
    {
        const std::lock_guard lock(m_mutex);
        // Set under the mutex, so a worker between its check and its sleep cannot miss the
        // wake-up.
        m_stopped.store(true);
    }
    m_room.notify_all();
}

} // namespace mirvano
