#pragma once

#include "rtf/rtf.h"
#include "search/wordfinder.h"

#include <QByteArrayView>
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

// The plain text of one field of every card after a given one, made in batches of cards that
// follow one another by row id. Each batch is read from the card file and turned into plain text
// by one thread: a worker over a connection of its own, or the walk's own thread, which reads the
// oldest batch no worker has begun. The texts are visited on the walk's thread in table order. The
// first batches are small, so a walk that stops at its first card reads few cards ahead.
class PlainTextPipeline final {
public:
    // Runs on any of the threads over each text; must only read what no visit changes.
    using Look = std::function<WordFinder::Match(qint64 rowId, QStringView text)>;
    // Gets each field's text and what the look found in it (nothing without a look); return false
    // to stop. The view lives until the visit returns.
    using Visit =
        std::function<bool(qint64 rowId, QStringView text, rtf::ReadResult read, WordFinder::Match match)>;
    // Gets each field as the table holds it; return false to stop.
    using Take = std::function<bool(qint64 rowId, QByteArrayView value)>;
    // Reads the fields of the cards after `after` up to and including `through`, in row id order;
    // false when the read failed.
    using ReadRange = std::function<bool(qint64 after, qint64 through, const Take& take)>;
    // Gives a worker a reader of its own, on the worker's thread; an empty one when it cannot, and
    // the walk's thread then reads every batch.
    using OpenReader = std::function<ReadRange()>;

    // Without a look, the visits get the texts alone.
    PlainTextPipeline(Look look, Visit visit);
    // Waits for the batches the workers are reading.
    ~PlainTextPipeline();
    Q_DISABLE_COPY_MOVE(PlainTextPipeline)

    // Visits the cards after afterRowId until a visit returns false. lastRowId is the highest row id
    // as the walk starts; the last batch reaches past it. False when readHere failed: the cards
    // before the failure are visited, those after it are not.
    bool walk(qint64 afterRowId, qint64 lastRowId, const ReadRange& readHere, OpenReader openReader);

private:
    enum class State { Waiting, Read, LeftForHere };

    struct Batch {
        // The row ids the batch reads: after `after`, up to and including `through`.
        qint64 after = 0;
        qint64 through = 0;
        // Reached only by the last batch, which takes the cards added while the walk went on.
        bool last = false;
        // Cards planned; a batch that reaches kCutCardsOverPlan times as many stops early, full.
        qsizetype plannedCards = 0;
        bool cut = false;
        // The row id a batch that stopped early stopped after.
        qint64 cutAfter = 0;
        qint64 bytes = 0;
        bool readFailed = false;
        QList<qint64> rowIds;
        QString text;
        QList<qsizetype> textEnds;
        QList<rtf::ReadError> errors;
        QList<WordFinder::Match> matches;
        // Set by whoever read the batch; the lock is taken only to wait for it.
        std::atomic<State> state = State::Waiting;
        // The job that reads the batch on the thread pool, until it is done or taken back.
        std::unique_ptr<QRunnable> job;

        // Empties what was read, keeping the storage.
        void clearRead();
        qsizetype storageBytes() const;
    };

    static std::vector<std::unique_ptr<Batch>>& keptBatches();
    class BatchJob;
    void planBatches();
    std::unique_ptr<Batch> spareBatch();
    // How many cards the next batch is for, and the row ids it covers, from what the batches
    // visited so far held.
    qsizetype nextCards() const;
    qint64 widthFor(qsizetype cards) const;
    void runOnWorker(Batch& batch);
    ReadRange takeWorkerReader();
    void markDone(Batch& batch, State state);
    // Reads the oldest batch no worker has begun on this thread; false when there is none.
    bool readOldestHere();
    void readHere(Batch& batch);
    // Reads the fields and makes their text; false when the read failed.
    bool readBatch(Batch& batch, const ReadRange& read) const;
    // Visits the batches at the front that are read, waiting for the first one if wait is set.
    void visitReady(bool wait);
    bool visitBatch(const Batch& batch);
    // A batch that stopped early leaves the rest of its range to a batch after it.
    void continueCut(const Batch& batch);
    void learnFrom(const Batch& batch);
    void recycle(std::unique_ptr<Batch> batch);
    void waitForAll();

    const Look m_look;
    Visit m_visit;
    const ReadRange* m_readHere = nullptr;
    OpenReader m_openReader;
    std::deque<std::unique_ptr<Batch>> m_sent;
    // Visited batches, kept for their storage.
    std::vector<std::unique_ptr<Batch>> m_spare;
    // Where the next batch starts; the walk's last row id; whether the last batch is planned.
    qint64 m_next = 0;
    qint64 m_lastRowId = 0;
    bool m_lastPlanned = false;
    bool m_visitedAny = false;
    qsizetype m_batchCards = 1;
    // Row ids, cards and bytes of the batches visited so far, for planning the next.
    qint64 m_widthSeen = 0;
    qint64 m_cardsSeen = 0;
    qint64 m_bytesSeen = 0;
    bool m_stopped = false;
    bool m_readFailed = false;
    // Read by the workers between fields, so that a stopped walk does not wait for whole batches.
    std::atomic<bool> m_stopping = false;
    // Once a worker could not open a reader, the walk's thread reads the batches alone.
    std::atomic<bool> m_workersCannotRead = false;
    std::mutex m_mutex;
    std::condition_variable m_batchRead;
    // The workers' readers between batches, under the mutex.
    std::vector<ReadRange> m_idleReaders;
};

} // namespace mirvano
