#pragma once

#include "rtf/rtf.h"
#include "search/wordfinder.h"

#include <QByteArray>
#include <QList>
#include <QRunnable>
#include <QString>
#include <QStringView>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace mirvano {

// The plain text of the fields a walk reads, made by worker threads while the walk's own thread
// goes on reading the card file (and helps them when it is ahead), and visited on the walk's
// thread in the order the fields came. Fields travel in batches; the first are small, so a walk
// that stops at its first card reads few cards ahead.
class PlainTextPipeline final {
public:
    // Runs on any of the threads over each text; must only read what no visit changes.
    using Look = std::function<WordFinder::Match(qint64 rowId, QStringView text)>;
    // Gets each field's text and what the look found in it (nothing without a look); return false
    // to stop. The view lives until the visit returns.
    using Visit =
        std::function<bool(qint64 rowId, QStringView text, rtf::ReadResult read, WordFinder::Match match)>;

    // Without a look, the visits get the texts alone.
    PlainTextPipeline(Look look, Visit visit);
    // Waits for the batches still being read; their fields are not visited.
    ~PlainTextPipeline();
    Q_DISABLE_COPY_MOVE(PlainTextPipeline)

    // Hands on one field as the table holds it, visiting the fields whose text is ready. False once
    // a visit has stopped the walk.
    bool add(qint64 rowId, QByteArrayView value);
    // Visits every field handed on. False when a visit stopped the walk.
    bool finish();

private:
    struct Batch {
        QByteArray input;
        QList<qsizetype> inputEnds;
        QList<qint64> rowIds;
        QString text;
        QList<qsizetype> textEnds;
        QList<rtf::ReadError> errors;
        QList<WordFinder::Match> matches;
        // Set by the worker when the text is made; the lock is taken only to wait for it.
        std::atomic<bool> read = false;
        // The job that reads the batch on the thread pool, until it is done.
        std::unique_ptr<QRunnable> job;

        // Empties the batch for the next fields, keeping its storage.
        void reuse();
        qsizetype storageBytes() const;
    };

    static std::vector<std::unique_ptr<Batch>>& keptBatches();
    class BatchJob;
    void send();
    // Reads the newest batch that no worker has begun on this thread; false when there is none.
    bool readOneHere();
    void markRead(Batch& batch);
    void readBatch(Batch& batch) const;
    // Visits the batches at the front whose text is ready, waiting for the first one if wait is set.
    void visitReady(bool wait);
    bool visitBatch(const Batch& batch);
    void waitForAll();

    const Look m_look;
    Visit m_visit;
    std::unique_ptr<Batch> m_filling;
    std::deque<std::unique_ptr<Batch>> m_sent;
    // Visited batches, kept for their storage.
    std::vector<std::unique_ptr<Batch>> m_spare;
    qsizetype m_batchCards = 1;
    bool m_stopped = false;
    // Read by the workers between fields, so that a stopped walk does not wait for whole batches.
    std::atomic<bool> m_stopping = false;
    std::mutex m_mutex;
    std::condition_variable m_batchRead;
};

} // namespace mirvano
