#include "search/plaintextpipeline.h"

#include <QThread>
#include <QThreadPool>

#include <algorithm>

namespace mirvano {

namespace {

// The largest batch, in fields and in bytes read from the table. Enough to keep a worker busy for
// a while, little enough that a walk stopped by a hit wastes no more.
constexpr qsizetype kMostBatchCards = 256;
constexpr qsizetype kMostBatchBytes = qsizetype{512} * 1024;
// Batches sent and not yet visited; the table is read no further ahead.
constexpr size_t kMostSent = 4;
// A batch that held more than this (a walk over very long fields) is not kept for the next walk.
constexpr qsizetype kLargestKeptBatch = qsizetype{4} << 20;

// One worker fewer than there are processors: the walk's own thread reads the table and, when it
// is ahead of the workers, texts too. A worker more would only take turns with it.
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

// Counts batches handed to the workers. The pool's queue already orders a batch's filling before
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
        m_pipeline.readBatch(m_batch);
        m_pipeline.markRead(m_batch);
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
    if (m_filling) {
        m_filling->reuse();
        m_spare.push_back(std::move(m_filling));
    }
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

bool PlainTextPipeline::add(qint64 rowId, QByteArrayView value)
{
    if (m_stopped)
        return false;
    if (!m_filling) {
        if (m_spare.empty()) {
            m_filling = std::make_unique<Batch>();
        } else {
            m_filling = std::move(m_spare.back());
            m_spare.pop_back();
        }
    }
    Batch& batch = *m_filling;
    batch.input.append(value);
    batch.inputEnds.append(batch.input.size());
    batch.rowIds.append(rowId);
    if (batch.rowIds.size() >= m_batchCards || batch.input.size() >= kMostBatchBytes)
        send();
    visitReady(false);
    // Read no further ahead; rather than wait for the workers, read a batch they have not begun.
    if (m_sent.size() >= kMostSent && !readOneHere())
        visitReady(true);
    return !m_stopped;
}

bool PlainTextPipeline::finish()
{
    if (m_filling && !m_stopped)
        send();
    while (!m_sent.empty() && !m_stopped) {
        if (!readOneHere())
            visitReady(true);
        visitReady(false);
    }
    return !m_stopped;
}

void PlainTextPipeline::send()
{
    m_batchCards = std::min(m_batchCards * 2, kMostBatchCards);
    Batch& batch = *m_filling;
    batch.job = std::make_unique<BatchJob>(*this, batch);
    m_sent.push_back(std::move(m_filling));
    handedOver.fetch_add(1, std::memory_order_release);
    workers().start(batch.job.get());
}

void PlainTextPipeline::markRead(Batch& batch)
{
    // Told under the lock: once the walk's thread sees the batch read, the worker no longer
    // touches the pipeline, which may then go.
    const std::lock_guard lock(m_mutex);
    batch.read.store(true, std::memory_order_release);
    m_batchRead.notify_all();
}

bool PlainTextPipeline::readOneHere()
{
    for (auto batch = m_sent.rbegin(); batch != m_sent.rend(); ++batch) {
        if (workers().tryTake((*batch)->job.get())) {
            readBatch(**batch);
            (*batch)->read.store(true, std::memory_order_release);
            return true;
        }
    }
    return false;
}

void PlainTextPipeline::readBatch(Batch& batch) const
{
    qsizetype start = 0;
    for (const qsizetype end : std::as_const(batch.inputEnds)) {
        if (m_stopping.load(std::memory_order_relaxed))
            return;
        const QByteArrayView field = QByteArrayView(batch.input).sliced(start, end - start);
        const qsizetype textStart = batch.text.size();
        batch.errors.append(rtf::appendPlainText(field, batch.text).error);
        batch.textEnds.append(batch.text.size());
        if (m_look) {
            const QStringView text = QStringView(batch.text).sliced(textStart);
            batch.matches.append(m_look(batch.rowIds.at(batch.textEnds.size() - 1), text));
        }
        start = end;
    }
}

void PlainTextPipeline::visitReady(bool wait)
{
    while (!m_sent.empty() && !m_stopped) {
        Batch& batch = *m_sent.front();
        if (!batch.read.load(std::memory_order_acquire)) {
            if (!wait)
                return;
            std::unique_lock lock(m_mutex);
            m_batchRead.wait(lock, [&batch] { return batch.read.load(std::memory_order_acquire); });
        }
        wait = false;
        const bool goOn = visitBatch(batch);
        batch.reuse();
        m_spare.push_back(std::move(m_sent.front()));
        m_sent.pop_front();
        if (!goOn) {
            m_stopped = true;
            waitForAll();
        }
    }
}

qsizetype PlainTextPipeline::Batch::storageBytes() const
{
    return input.capacity() + text.capacity() * qsizetype(sizeof(QChar));
}

void PlainTextPipeline::Batch::reuse()
{
    // resize() and clear() of a QList keep the storage; QString::clear() and QByteArray::clear()
    // would free it.
    input.resize(0);
    inputEnds.clear();
    rowIds.clear();
    text.resize(0);
    textEnds.clear();
    errors.clear();
    matches.clear();
    read.store(false, std::memory_order_relaxed);
    job.reset();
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

void PlainTextPipeline::waitForAll()
{
    m_stopping = true;
    std::unique_lock lock(m_mutex);
    m_batchRead.wait(lock, [this] {
        return std::all_of(m_sent.cbegin(), m_sent.cend(),
                           [](const auto& batch) { return batch->read.load(std::memory_order_acquire); });
    });
    lock.unlock();
    for (std::unique_ptr<Batch>& batch : m_sent) {
        batch->reuse();
        m_spare.push_back(std::move(batch));
    }
    m_sent.clear();
}

} // namespace mirvano
