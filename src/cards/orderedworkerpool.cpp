/*
 * Runs queued jobs on worker threads and hands them back in the order they were added. add()
 * queues a piece and may start a thread, run() is the worker's loop, and take() waits for the
 * front piece, reading pieces itself meanwhile. One mutex guards the queue, the piece states and
 * the idle count; it is released while a job runs, and m_changed wakes the waiting threads.
 */
#include "cards/orderedworkerpool.h"

#include <QThread>

#include <algorithm>

namespace mirvano {

OrderedWorkerPool::OrderedWorkerPool(ColumnRangeReader::Column column, int threads)
    : m_column(std::move(column)), m_mostThreads(std::max(0, threads))
{}

OrderedWorkerPool::~OrderedWorkerPool()
{
    // The joins wait for jobs still running. m_threads is walked without the lock, so add() must
    // not run meanwhile.
    stop();
    for (std::thread& thread : m_threads)
        thread.join();
}

int OrderedWorkerPool::workersBeside()
{
    return std::max(1, QThread::idealThreadCount() - 1);
}

void OrderedWorkerPool::add(Job job)
{
    const std::lock_guard lock(m_mutex);
    m_pieces.push_back({std::move(job), State::Waiting});
    // A thread more only when more pieces wait than threads wait for work, so a walk that adds few
    // pieces starts few.
    const auto unbegunPieces = std::count_if(
        m_pieces.cbegin(), m_pieces.cend(), [](const Piece& piece) { return piece.state == State::Waiting; });
    // With 2 pieces waiting and 1 idle thread another thread starts; with 1 and 1 the idle one is
    // enough.
    if (unbegunPieces > m_idle && !m_workersCannotRead && int(m_threads.size()) < m_mostThreads)
        m_threads.emplace_back([this] { run(); });
    m_changed.notify_all();
}

qsizetype OrderedWorkerPool::waiting() const
{
    const std::lock_guard lock(m_mutex);
    return qsizetype(m_pieces.size());
}

OrderedWorkerPool::Piece* OrderedWorkerPool::unbegun(std::size_t from)
{
    for (std::size_t i = from; i < m_pieces.size(); ++i) {
        if (m_pieces[i].state == State::Waiting)
            return &m_pieces[i];
    }
    return nullptr;
}

void OrderedWorkerPool::run()
{
    std::unique_ptr<ColumnRangeReader> reader;
    std::unique_lock lock(m_mutex);
    for (;;) {
        Piece* piece = nullptr;
        ++m_idle;
        m_changed.wait(lock, [this, &piece] {
            piece = m_workersCannotRead ? nullptr : unbegun(0);
            return stopping() || m_workersCannotRead || piece != nullptr;
        });
        --m_idle;
        if (stopping() || !piece)
            return;
        // Marked before the lock goes, so no other thread picks the same piece. The pointer stays
        // good without the lock: adding or popping at a deque's ends leaves the other elements in
        // place, and take() does not pop a running front.
        piece->state = State::Running;
        lock.unlock();
        if (!reader)
            reader = ColumnRangeReader::open(m_column);
        // The name stands for another file now, or none: the taking thread reads every piece.
        const bool read = reader && piece->job(*reader);
        lock.lock();
        if (!reader) {
            // The piece waits again for the taking thread; the flag makes the other workers leave
            // and add() start no more.
            m_workersCannotRead = true;
            piece->state = State::Waiting;
        } else {
            // A read this connection could not make (a lock, say) is made again by the taking thread.
            piece->state = read ? State::Read : State::LeftForHere;
        }
        m_changed.notify_all();
        if (!reader)
            return;
    }
}

void OrderedWorkerPool::readHere(Piece& piece, ColumnRangeReader& here, std::unique_lock<std::mutex>& lock)
{
    piece.state = State::Running;
    lock.unlock();
    const bool read = piece.job(here);
    lock.lock();
    piece.state = read ? State::Read : State::FailedHere;
}

OrderedWorkerPool::Taken OrderedWorkerPool::take(ColumnRangeReader& here)
{
    std::unique_lock lock(m_mutex);
    if (m_pieces.empty())
        return Taken::Stopped;
    Piece& front = m_pieces.front();
    for (;;) {
        if (front.state == State::Read || front.state == State::FailedHere)
            break;
        // A running front is waited for even when stopping, since its worker still points to it.
        if (front.state != State::Running && stopping())
            break;
        if (front.state == State::Waiting || front.state == State::LeftForHere) {
            readHere(front, here, lock);
            continue;
        }
        // A worker reads it: meanwhile this thread reads a later piece no worker has begun.
        if (Piece* later = stopping() ? nullptr : unbegun(1)) {
            readHere(*later, here, lock);
            continue;
        }
        m_changed.wait(lock);
    }
    const State state = front.state;
    m_pieces.pop_front();
    if (state == State::Read)
        return Taken::Read;
    return state == State::FailedHere ? Taken::Failed : Taken::Stopped;
}

void OrderedWorkerPool::stop()
{
    {
        const std::lock_guard lock(m_mutex);
        // Set under the mutex although it is atomic: a waiter that has just found it false would
        // otherwise miss the notice and sleep on.
        m_stopping.store(true, std::memory_order_relaxed);
    }
    m_changed.notify_all();
}

} // namespace mirvano
