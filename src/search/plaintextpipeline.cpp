#include "search/plaintextpipeline.h"

#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <limits>

namespace mirvano {

namespace {

// The most cards and bytes a batch is planned for: enough to keep a thread busy for a while,
// little enough that a walk stopped by a hit wastes no more.
constexpr qsizetype kMostBatchCards = 256;
constexpr qint64 kMostBatchBytes = qint64{512} * 1024;
// A batch that holds far more than planned (its row ids lie closer than those before, or its
// fields are long) stops there and leaves the rest to a batch after it.
constexpr qsizetype kCutCardsOverPlan = 4;
constexpr qint64 kCutBytes = kMostBatchBytes * 2;
// Batches planned and not yet visited; the table is read no further ahead.
constexpr size_t kMostSent = 4;
// A batch that held more than this (a walk over very long fields) is not kept for the next walk.
constexpr qsizetype kLargestKeptBatch = qsizetype{4} << 20;
constexpr qint64 kNoEnd = std::numeric_limits<qint64>::max();
// No batch is planned wider, so that the row id after one never overflows.
constexpr qint64 kWidestBatch = kNoEnd / 2;

// One worker fewer than there are processors: the walk's own thread reads batches too.
QThreadPool& workers()
{
    static QThreadPool pool;
    static const bool sized = [] {
        pool.setMaxThreadCount(std::max(1, QThread::idealThreadCount() - 1));
        return true;
    }();
    Q_UNUSED(sized);
    return pool;
}

// Counts batches handed to the workers. The pool's queue already orders a batch's planning before
// its reading, under a lock of Qt's own that race detectors do not see; this states the hand-over
// in atomics they do see.
std::atomic<quint64> handedOver = 0;

} // namespace

// Owned by its batch (not deleted by the pool), so that a batch no worker has begun can be taken
// back from the pool's queue.
class PlainTextPipeline::BatchJob final : public QRunnable {
public:
    BatchJob(PlainTextPipeline& pipeline, Batch& batch) : m_pipeline(pipeline), m_batch(batch)
    {
        setAutoDelete(false);
    }
    void run() override
    {
        static_cast<void>(handedOver.load(std::memory_order_acquire));
        m_pipeline.runOnWorker(m_batch);
    }

private:
    PlainTextPipeline& m_pipeline;
    Batch& m_batch;
};

PlainTextPipeline::PlainTextPipeline(Look look, Visit visit)
    : m_look(std::move(look)), m_visit(std::move(visit))
{
    m_spare.swap(keptBatches());
}

PlainTextPipeline::~PlainTextPipeline()
{
    waitForAll();
    std::vector<std::unique_ptr<Batch>>& kept = keptBatches();
    for (std::unique_ptr<Batch>& batch : m_spare) {
        if (kept.size() <= kMostSent && batch->storageBytes() <= kLargestKeptBatch)
            kept.push_back(std::move(batch));
    }
}

// The batches of the last walk on this thread. Walks follow one another (a press after a press),
// and fresh memory for each walk's batches would cost more in page faults than reading the fields.
std::vector<std::unique_ptr<PlainTextPipeline::Batch>>& PlainTextPipeline::keptBatches()
{
    static thread_local std::vector<std::unique_ptr<Batch>> kept;
    return kept;
}

bool PlainTextPipeline::walk(qint64 afterRowId, qint64 lastRowId, const ReadRange& readHere,
                             OpenReader openReader)
{
    m_readHere = &readHere;
    m_openReader = std::move(openReader);
    m_next = afterRowId;
    m_lastRowId = lastRowId;
    while (!m_stopped) {
        planBatches();
        if (m_sent.empty())
            break;
        if (!readOldestHere())
            visitReady(true);
        visitReady(false);
    }
    waitForAll();
    return !m_readFailed;
}

void PlainTextPipeline::planBatches()
{
    // The first batch is read here alone: a walk that ends at its first card (a hit, or a look at
    // whether the field can be read) then costs the workers nothing, not even a connection.
    const size_t most = m_visitedAny ? kMostSent : 1;
    while (m_sent.size() < most && !m_lastPlanned) {
        std::unique_ptr<Batch> batch = spareBatch();
        batch->after = m_next;
        batch->plannedCards = nextCards();
        m_batchCards = std::min(m_batchCards * 2, kMostBatchCards);
        const qint64 width = widthFor(batch->plannedCards);
        m_lastPlanned = m_next >= m_lastRowId || m_lastRowId - m_next <= width;
        batch->last = m_lastPlanned;
        batch->through = m_lastPlanned ? kNoEnd : m_next + width;
        m_next = batch->through;
        m_sent.push_back(std::move(batch));
        if (!m_visitedAny || m_workersCannotRead.load(std::memory_order_relaxed))
            continue;
        Batch& sent = *m_sent.back();
        sent.job = std::make_unique<BatchJob>(*this, sent);
        handedOver.fetch_add(1, std::memory_order_release);
        workers().start(sent.job.get());
    }
}

std::unique_ptr<PlainTextPipeline::Batch> PlainTextPipeline::spareBatch()
{
    if (m_spare.empty())
        return std::make_unique<Batch>();
    std::unique_ptr<Batch> batch = std::move(m_spare.back());
    m_spare.pop_back();
    return batch;
}

qsizetype PlainTextPipeline::nextCards() const
{
    // Long fields make for fewer cards a batch.
    if (m_bytesSeen <= 0)
        return m_batchCards;
    const qint64 fit = kMostBatchBytes * m_cardsSeen / m_bytesSeen;
    return qsizetype(std::clamp<qint64>(fit, 1, m_batchCards));
}

qint64 PlainTextPipeline::widthFor(qsizetype cards) const
{
    // Until a card has been seen, a row id a card; where none was seen, wider at every batch.
    const double perCard = m_cardsSeen > 0 ? double(m_widthSeen) / double(m_cardsSeen)
                                           : double(std::max<qint64>(m_widthSeen, 1));
    const double width = std::max(1.0, perCard * double(cards));
    return width >= double(kWidestBatch) ? kWidestBatch : qint64(width);
}

void PlainTextPipeline::runOnWorker(Batch& batch)
{
    if (m_stopping.load(std::memory_order_relaxed)) {
        markDone(batch, State::Read);
        return;
    }
    ReadRange reader = takeWorkerReader();
    if (!reader)
        reader = m_openReader ? m_openReader() : ReadRange{};
    if (!reader) {
        m_workersCannotRead = true;
        markDone(batch, State::LeftForHere);
        return;
    }
    // A read this connection could not make (a lock, say) is made again on the walk's thread,
    // whose failure is the walk's.
    if (!readBatch(batch, reader)) {
        markDone(batch, State::LeftForHere);
        return;
    }
    {
        const std::lock_guard lock(m_mutex);
        m_idleReaders.push_back(std::move(reader));
    }
    markDone(batch, State::Read);
}

PlainTextPipeline::ReadRange PlainTextPipeline::takeWorkerReader()
{
    const std::lock_guard lock(m_mutex);
    if (m_idleReaders.empty())
        return {};
    ReadRange reader = std::move(m_idleReaders.back());
    m_idleReaders.pop_back();
    return reader;
}

void PlainTextPipeline::markDone(Batch& batch, State state)
{
    // Told under the lock: once the walk's thread sees the batch done, the worker no longer
    // touches the pipeline, which may then go.
    const std::lock_guard lock(m_mutex);
    batch.state.store(state, std::memory_order_release);
    m_batchRead.notify_all();
}

bool PlainTextPipeline::readOldestHere()
{
    for (const std::unique_ptr<Batch>& batch : m_sent) {
        if (batch->state.load(std::memory_order_acquire) != State::Waiting)
            continue;
        if (batch->job && !workers().tryTake(batch->job.get()))
            continue;
        batch->job.reset();
        readHere(*batch);
        return true;
    }
    return false;
}

void PlainTextPipeline::readHere(Batch& batch)
{
    batch.clearRead();
    batch.readFailed = !readBatch(batch, *m_readHere);
    batch.state.store(State::Read, std::memory_order_release);
}

bool PlainTextPipeline::readBatch(Batch& batch, const ReadRange& read) const
{
    const qsizetype cutCards = kCutCardsOverPlan * batch.plannedCards;
    return read(batch.after, batch.through, [&](qint64 rowId, QByteArrayView field) {
        if (m_stopping.load(std::memory_order_relaxed))
            return false;
        const qsizetype textStart = batch.text.size();
        batch.rowIds.append(rowId);
        batch.errors.append(rtf::appendPlainText(field, batch.text).error);
        batch.textEnds.append(batch.text.size());
        if (m_look)
            batch.matches.append(m_look(rowId, QStringView(batch.text).sliced(textStart)));
        batch.bytes += field.size();
        if (batch.rowIds.size() < cutCards && batch.bytes < kCutBytes)
            return true;
        batch.cut = true;
        batch.cutAfter = rowId;
        return false;
    });
}

void PlainTextPipeline::visitReady(bool wait)
{
    while (!m_sent.empty() && !m_stopped) {
        Batch& batch = *m_sent.front();
        State state = batch.state.load(std::memory_order_acquire);
        if (state == State::Waiting) {
            if (!wait)
                return;
            std::unique_lock lock(m_mutex);
            m_batchRead.wait(lock, [&batch, &state] {
                state = batch.state.load(std::memory_order_acquire);
                return state != State::Waiting;
            });
        }
        wait = false;
        if (state == State::LeftForHere)
            readHere(batch);
        bool goOn = visitBatch(batch);
        // A card found before the failure ends the walk as well as the failure would.
        if (goOn && batch.readFailed) {
            m_readFailed = true;
            goOn = false;
        }
        learnFrom(batch);
        m_visitedAny = true;
        std::unique_ptr<Batch> visited = std::move(m_sent.front());
        m_sent.pop_front();
        if (goOn && visited->cut)
            continueCut(*visited);
        recycle(std::move(visited));
        if (!goOn) {
            m_stopped = true;
            waitForAll();
        }
    }
}

bool PlainTextPipeline::visitBatch(const Batch& batch)
{
    qsizetype start = 0;
    for (qsizetype i = 0; i < batch.rowIds.size(); ++i) {
        const qsizetype end = batch.textEnds.at(i);
        const WordFinder::Match match = m_look ? batch.matches.at(i) : WordFinder::Match{};
        if (!m_visit(batch.rowIds.at(i), QStringView(batch.text).sliced(start, end - start),
                     rtf::ReadResult{batch.errors.at(i)}, match))
            return false;
        start = end;
    }
    return true;
}

void PlainTextPipeline::continueCut(const Batch& batch)
{
    std::unique_ptr<Batch> rest = spareBatch();
    rest->after = batch.cutAfter;
    rest->through = batch.through;
    rest->last = batch.last;
    rest->plannedCards = batch.plannedCards;
    // Read here at once: it comes next, and the batches behind it are already with the workers.
    readHere(*rest);
    m_sent.push_front(std::move(rest));
}

void PlainTextPipeline::learnFrom(const Batch& batch)
{
    // The last batch's range has no end to learn from, unless it stopped early.
    if (batch.last && !batch.cut)
        return;
    const qint64 end = batch.cut ? batch.cutAfter : batch.through;
    m_widthSeen += end - batch.after;
    m_cardsSeen += batch.rowIds.size();
    m_bytesSeen += batch.bytes;
}

void PlainTextPipeline::recycle(std::unique_ptr<Batch> batch)
{
    batch->clearRead();
    batch->job.reset();
    batch->state.store(State::Waiting, std::memory_order_relaxed);
    m_spare.push_back(std::move(batch));
}

qsizetype PlainTextPipeline::Batch::storageBytes() const
{
    return text.capacity() * qsizetype(sizeof(QChar));
}

void PlainTextPipeline::Batch::clearRead()
{
    // resize() and clear() of a QList keep the storage; QString::clear() would free it.
    rowIds.clear();
    text.resize(0);
    textEnds.clear();
    errors.clear();
    matches.clear();
    cut = false;
    cutAfter = 0;
    bytes = 0;
    readFailed = false;
}

void PlainTextPipeline::waitForAll()
{
    m_stopping = true;
    for (const std::unique_ptr<Batch>& batch : m_sent) {
        if (batch->job && workers().tryTake(batch->job.get()))
            batch->job.reset();
    }
    std::unique_lock lock(m_mutex);
    m_batchRead.wait(lock, [this] {
        return std::all_of(m_sent.cbegin(), m_sent.cend(), [](const auto& batch) {
            return !batch->job || batch->state.load(std::memory_order_acquire) != State::Waiting;
        });
    });
    m_idleReaders.clear();
    lock.unlock();
    for (std::unique_ptr<Batch>& batch : m_sent)
        recycle(std::move(batch));
    m_sent.clear();
}

} // namespace mirvano
