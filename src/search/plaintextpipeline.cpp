#include "search/plaintextpipeline.h"

#include "cards/orderedworkerpool.h"

#include <algorithm>

namespace mirvano {

namespace {

// Batches planned and not yet visited, a few a thread and at most this many: the table is read no
// further ahead.
constexpr size_t kMostSent = 16;
constexpr size_t kSentPerThread = 2;

std::size_t mostSent(int workers)
{
    return std::min(kMostSent, std::max<std::size_t>(4, kSentPerThread * std::size_t(workers + 1)));
}

// Batches kept for the next walk on the thread.
constexpr size_t kMostKept = 4;
// A batch that held more than this (a walk over very long fields) is not kept for the next walk.
constexpr qsizetype kLargestKeptBatch = qsizetype{4} << 20;

} // namespace

PlainTextPipeline::PlainTextPipeline(Look look, Visit visit)
    : m_look(std::move(look)), m_visit(std::move(visit))
{
    m_spare.swap(keptBatches());
}

PlainTextPipeline::~PlainTextPipeline()
{
    std::vector<std::unique_ptr<Batch>>& kept = keptBatches();
    for (std::unique_ptr<Batch>& batch : m_spare) {
        if (kept.size() < kMostKept && batch->storageBytes() <= kLargestKeptBatch)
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

bool PlainTextPipeline::walk(qint64 afterRowId, qint64 lastRowId, ColumnRangeReader& here,
                             const std::optional<ColumnRangeReader::Column>& column)
{
    BatchPlanner planner(afterRowId, lastRowId);
    // The first batch is read here alone: a walk that ends at its first card (a hit, or a look at
    // whether the field can be read) then costs the workers nothing, not even a connection.
    std::unique_ptr<Batch> first = spareBatch();
    first->piece = planner.next();
    const bool firstRead = readBatch(*first, here, nullptr);
    bool goOn = visitRead(std::move(first), !firstRead, planner, here);
    {
        OrderedWorkerPool pool(column.value_or(ColumnRangeReader::Column{}),
                               column ? OrderedWorkerPool::workersBeside() : 0);
        while (goOn) {
            planBatches(planner, pool);
            if (m_sent.empty())
                break;
            const OrderedWorkerPool::Taken taken = pool.take(here);
            std::unique_ptr<Batch> batch = std::move(m_sent.front());
            m_sent.pop_front();
            if (taken == OrderedWorkerPool::Taken::Stopped) {
                recycle(std::move(batch));
                break;
            }
            goOn = visitRead(std::move(batch), taken == OrderedWorkerPool::Taken::Failed, planner, here);
        }
        // Waits for the batches the workers are reading before their storage is recycled.
        pool.stop();
    }
    while (!m_sent.empty()) {
        recycle(std::move(m_sent.front()));
        m_sent.pop_front();
    }
    return !m_readFailed;
}

void PlainTextPipeline::planBatches(BatchPlanner& planner, OrderedWorkerPool& pool)
{
    const std::size_t most = mostSent(pool.workerCount());
    while (m_sent.size() < most && !planner.done()) {
        m_sent.push_back(spareBatch());
        Batch& batch = *m_sent.back();
        batch.piece = planner.next();
        pool.add(
            [this, &batch, &pool](ColumnRangeReader& reader) { return readBatch(batch, reader, &pool); });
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

bool PlainTextPipeline::readBatch(Batch& batch, ColumnRangeReader& reader,
                                  const OrderedWorkerPool* pool) const
{
    batch.clearRead();
    return reader.read(batch.piece.after, batch.piece.through, [&](qint64 rowId, QByteArrayView field) {
        // A stopped walk does not wait for whole batches.
        if (pool && pool->stopping())
            return false;
        const qsizetype textStart = batch.text.size();
        batch.rowIds.append(rowId);
        batch.errors.append(rtf::appendPlainText(field, batch.text).error);
        batch.textEnds.append(batch.text.size());
        if (m_look)
            batch.matches.append(m_look(rowId, QStringView(batch.text).sliced(textStart)));
        batch.bytes += field.size();
        if (!BatchPlanner::overPlan(batch.piece, batch.rowIds.size(), batch.bytes))
            return true;
        batch.cut = true;
        batch.cutAfter = rowId;
        return false;
    });
}

bool PlainTextPipeline::visitRead(std::unique_ptr<Batch> batch, bool failed, BatchPlanner& planner,
                                  ColumnRangeReader& here)
{
    for (;;) {
        bool goOn = visitBatch(*batch);
        // A card found before the failure ends the walk as well as the failure would.
        if (goOn && failed) {
            m_readFailed = true;
            goOn = false;
        }
        const Batch& read = *batch;
        planner.learn(read.piece, read.cut ? read.cutAfter : read.piece.through, read.rowIds.size(),
                      read.bytes);
        if (!goOn || !read.cut) {
            recycle(std::move(batch));
            return goOn;
        }
        // What a batch that stopped early left comes next: it is read here at once, while the
        // batches behind it are with the workers.
        std::unique_ptr<Batch> rest = spareBatch();
        rest->piece = read.piece;
        rest->piece.after = read.cutAfter;
        recycle(std::move(batch));
        failed = !readBatch(*rest, here, nullptr);
        batch = std::move(rest);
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

void PlainTextPipeline::recycle(std::unique_ptr<Batch> batch)
{
    batch->clearRead();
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
}

} // namespace mirvano
