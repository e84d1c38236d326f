// The ordered reading path: every piece read once and taken in the order added, however many
// threads; a worker that cannot read (the name stands for another file, or none) or whose read
// fails leaves its piece to the taking thread, whose failure is the caller's; a stop leaves the
// pieces not begun unread.
#include "cards/orderedworkerpool.h"
#include "cards/sqlitedatabase.h"
#include "testenvironment.h"
#include "testmain.h"

#include <QFile>
#include <QTest>
#include <QThread>

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

using namespace mirvano;
using mirvano::test::TestEnvironment;

namespace {

constexpr qint64 kCards = 600;
constexpr qint64 kPieceWidth = 20;
constexpr qsizetype kPieces = kCards / kPieceWidth;

QStringList numbered(const QString& word)
{
    QStringList titles;
    for (qint64 i = 1; i <= kCards; ++i)
        titles << QStringLiteral("%1 %2").arg(word).arg(i);
    return titles;
}

// A card file, the navigator's kind of connection to it and what names its titles.
struct OpenFile {
    explicit OpenFile(const TestEnvironment& env, const QString& name = QStringLiteral("Pala.crf"),
                      const QString& word = QStringLiteral("kortti"))
        : path(env.makeCardFile(name, numbered(word))), db(SqliteDatabase::open(path, nullptr))
    {
        column = {path, db->openedFile(), QStringLiteral("tietoa"), "rowid", {QStringLiteral("Sana")}};
        here = std::make_unique<ColumnRangeReader>(*db, column);
    }
    QString path;
    std::unique_ptr<SqliteDatabase> db;
    ColumnRangeReader::Column column;
    std::unique_ptr<ColumnRangeReader> here;
};

// What each piece read: its titles, and whether the taking thread read it.
struct Read {
    QStringList titles;
    bool here = false;
};

OrderedWorkerPool::Job readTitles(Read& read, const ColumnRangeReader* here, qsizetype piece)
{
    return [&read, here, piece](ColumnRangeReader& reader) {
        read.titles.clear();
        read.here = &reader == here;
        return reader.read(piece * kPieceWidth, (piece + 1) * kPieceWidth,
                           [&read](qint64, QByteArrayView value) {
                               read.titles << QString::fromUtf8(value);
                               return true;
                           });
    };
}

QStringList titlesOf(const std::vector<Read>& pieces)
{
    QStringList titles;
    for (const Read& piece : pieces)
        titles += piece.titles;
    return titles;
}

QStringList rtfTitles(const QString& word)
{
    QStringList titles;
    for (const QString& title : numbered(word))
        titles << TestEnvironment::rtfOf(title);
    return titles;
}

} // namespace

class TestOrderedWorkerPool : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void everyPieceIsReadOnceAndTakenInOrder_data()
    {
        QTest::addColumn<int>("threads");
        QTest::addColumn<qsizetype>("ahead");
        QTest::newRow("no workers: all here") << 0 << kPieces;
        QTest::newRow("one worker, all at once") << 1 << kPieces;
        QTest::newRow("many workers, a few ahead") << 6 << qsizetype{3};
        QTest::newRow("many workers, all at once") << 6 << kPieces;
    }
    void everyPieceIsReadOnceAndTakenInOrder()
    {
        QFETCH(int, threads);
        QFETCH(qsizetype, ahead);
        TestEnvironment env;
        OpenFile file(env);
        std::vector<Read> pieces(kPieces);
        std::vector<std::atomic<int>> runs(kPieces);
        {
            OrderedWorkerPool pool(file.column, threads);
            qsizetype added = 0;
            for (qsizetype taken = 0; taken < kPieces; ++taken) {
                for (; added < kPieces && added < taken + ahead; ++added) {
                    pool.add([&, added, job = readTitles(pieces[added], file.here.get(), added)](
                                 ColumnRangeReader& reader) {
                        runs[added].fetch_add(1);
                        return job(reader);
                    });
                }
                QVERIFY(pool.waiting() <= ahead);
                QCOMPARE(pool.take(*file.here), OrderedWorkerPool::Taken::Read);
                // Taken means read: the piece's titles are all there.
                QCOMPARE(pieces[taken].titles.size(), kPieceWidth);
            }
            QCOMPARE(pool.waiting(), 0);
        }
        QCOMPARE(titlesOf(pieces), rtfTitles(QStringLiteral("kortti")));
        for (const std::atomic<int>& times : runs)
            QCOMPARE(times.load(), 1);
        if (threads == 0) {
            for (const Read& piece : pieces)
                QVERIFY(piece.here);
        }
    }

    // The workers open the file by its name; once the name stands for another file, or for none,
    // they read nothing of it, and the taking thread reads every piece from the file it has open.
    void aWorkerThatCannotOpenTheFileLeavesItsPiecesHere_data()
    {
        QTest::addColumn<bool>("replaced");
        QTest::newRow("another file moved over it") << true;
        QTest::newRow("removed") << false;
    }
    void aWorkerThatCannotOpenTheFileLeavesItsPiecesHere()
    {
        QFETCH(bool, replaced);
        TestEnvironment env;
        OpenFile file(env);
        const QString other = env.makeCardFile(QStringLiteral("Muu.crf"), numbered(QStringLiteral("vieras")));
        QVERIFY(QFile::remove(file.path));
        if (replaced)
            QVERIFY(QFile::rename(other, file.path));
        std::vector<Read> pieces(kPieces);
        {
            OrderedWorkerPool pool(file.column, 4);
            for (qsizetype piece = 0; piece < kPieces; ++piece)
                pool.add(readTitles(pieces[piece], file.here.get(), piece));
            for (qsizetype piece = 0; piece < kPieces; ++piece)
                QCOMPARE(pool.take(*file.here), OrderedWorkerPool::Taken::Read);
        }
        QCOMPARE(titlesOf(pieces), rtfTitles(QStringLiteral("kortti")));
        for (const Read& piece : pieces)
            QVERIFY(piece.here);
    }

    // A read a worker's connection could not make is made again here; one this thread cannot make
    // fails the caller at that piece, after the pieces before it.
    void aFailedReadIsMadeAgainHereAndHereFailsTheCaller()
    {
        TestEnvironment env;
        OpenFile file(env);
        constexpr qsizetype failingHere = 7;
        std::vector<Read> pieces(kPieces);
        std::atomic<int> workerFailures = 0;
        OrderedWorkerPool pool(file.column, 3);
        for (qsizetype piece = 0; piece < kPieces; ++piece) {
            pool.add([&, piece,
                      job = readTitles(pieces[piece], file.here.get(), piece)](ColumnRangeReader& reader) {
                const bool here = &reader == file.here.get();
                // Every odd piece fails on the workers; one fails here too.
                if (!here && piece % 2 == 1) {
                    workerFailures.fetch_add(1);
                    return false;
                }
                return (here && piece == failingHere) ? false : job(reader);
            });
        }
        for (qsizetype piece = 0; piece < failingHere; ++piece) {
            QCOMPARE(pool.take(*file.here), OrderedWorkerPool::Taken::Read);
            QCOMPARE(pieces[piece].titles.size(), kPieceWidth);
            if (piece % 2 == 1)
                QVERIFY(pieces[piece].here);
        }
        QCOMPARE(pool.take(*file.here), OrderedWorkerPool::Taken::Failed);
    }

    // Once stopped, no piece not yet begun is begun, and taking one says so; a piece a worker is
    // reading is read to its end and taken.
    void aStopLeavesThePiecesNotBegunUnread()
    {
        TestEnvironment env;
        OpenFile file(env);
        constexpr int workers = 2;
        std::atomic<int> begun = 0;
        std::vector<Read> pieces(kPieces);
        {
            OrderedWorkerPool pool(file.column, workers);
            for (qsizetype piece = 0; piece < kPieces; ++piece) {
                pool.add([&, piece, job = readTitles(pieces[piece], file.here.get(), piece)](
                             ColumnRangeReader& reader) {
                    begun.fetch_add(1);
                    // Each worker holds its piece until the pool stops.
                    while (!pool.stopping())
                        QThread::msleep(1);
                    return job(reader);
                });
            }
            pool.stop();
            QVERIFY(pool.stopping());
            qsizetype read = 0;
            OrderedWorkerPool::Taken taken = OrderedWorkerPool::Taken::Read;
            while ((taken = pool.take(*file.here)) == OrderedWorkerPool::Taken::Read) {
                QCOMPARE(pieces[read].titles.size(), kPieceWidth);
                QVERIFY(!pieces[read].here);
                ++read;
            }
            QCOMPARE(taken, OrderedWorkerPool::Taken::Stopped);
            QVERIFY2(read <= workers, qPrintable(QString::number(read)));
        }
        QVERIFY2(begun.load() <= workers, qPrintable(QString::number(begun.load())));
    }
};

MIRVANO_TEST_GUILESS_MAIN(TestOrderedWorkerPool)
#include "tst_orderedworkerpool.moc"
