// The ordered worker pool: every chunk done once and taken in order, however many threads; no
// chunk begun far ahead of those taken; a stop leaves the chunks not begun undone.
#include "search/chunkworkers.h"
#include "testmain.h"

#include <QTest>
#include <QThread>

#include <atomic>
#include <mutex>
#include <vector>

using namespace mirvano;

class TestChunkWorkers : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void everyChunkIsDoneOnceAndTakenInOrder_data()
    {
        QTest::addColumn<int>("threads");
        QTest::addColumn<qsizetype>("chunks");
        QTest::newRow("one thread") << 1 << qsizetype{50};
        QTest::newRow("more threads than chunks") << 8 << qsizetype{3};
        QTest::newRow("many chunks") << 4 << qsizetype{500};
    }
    void everyChunkIsDoneOnceAndTakenInOrder()
    {
        QFETCH(int, threads);
        QFETCH(qsizetype, chunks);
        std::vector<std::atomic<int>> done(static_cast<std::size_t>(chunks));
        std::vector<qsizetype> results(static_cast<std::size_t>(chunks), -1);
        ChunkWorkers workers(chunks, threads, [&](int thread, qsizetype chunk) {
            QVERIFY(thread >= 0 && thread < threads);
            done[std::size_t(chunk)].fetch_add(1);
            results[std::size_t(chunk)] = chunk * chunk;
        });
        for (qsizetype chunk = 0; chunk < chunks; ++chunk) {
            QVERIFY(workers.waitFor(chunk));
            QCOMPARE(results[std::size_t(chunk)], chunk * chunk);
        }
        for (const std::atomic<int>& times : done)
            QCOMPARE(times.load(), 1);
    }

    // A slow taker: the workers wait for it rather than pile up results.
    void noChunkBeginsFarAheadOfThoseTaken()
    {
        constexpr qsizetype chunks = 40;
        constexpr qsizetype ahead = 3;
        std::atomic<qsizetype> taken = 0;
        std::atomic<qsizetype> mostAhead = 0;
        ChunkWorkers workers(
            chunks, 4,
            [&](int, qsizetype chunk) {
                qsizetype seen = mostAhead.load();
                const qsizetype past = chunk - taken.load();
                while (past > seen && !mostAhead.compare_exchange_weak(seen, past)) {
                }
            },
            ahead);
        for (qsizetype chunk = 0; chunk < chunks; ++chunk) {
            taken.store(chunk);
            QVERIFY(workers.waitFor(chunk));
            // Time for workers that ran ahead to show it.
            QThread::msleep(2);
        }
        QVERIFY2(mostAhead.load() < ahead, qPrintable(QString::number(mostAhead.load())));
    }

    // Chunks not begun when the pool stops are left undone and said to be.
    void aStopLeavesTheRestUndone()
    {
        std::atomic<qsizetype> begun = 0;
        ChunkWorkers workers(
            100, 2, [&](int, qsizetype) { begun.fetch_add(1); }, 2);
        QVERIFY(workers.waitFor(0));
        workers.stop();
        QVERIFY(!workers.waitFor(99));
        QVERIFY(begun.load() < 100);
    }
};

MIRVANO_TEST_GUILESS_MAIN(TestChunkWorkers)
#include "tst_chunkworkers.moc"
