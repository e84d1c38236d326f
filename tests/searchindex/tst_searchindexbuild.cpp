// Building the index in a card file while holding only a share of its lists: lists put aside while
// the cards are read make the very rows of a build that holds them all, and a build stopped,
// refused by a full disk or by another program's lock leaves the card file as it was.
#include "cards/sqlitedatabase.h"
#include "diskroom.h"
#include "searchindex/searchindex.h"
#include "testenvironment.h"
#include "testmain.h"

#include <QFileInfo>
#include <QTest>

using namespace mirvano;
using test::CardRow;
using test::TestEnvironment;

namespace {

// Every row of every table the card file holds, in order.
QStringList contentsOf(const QString& file)
{
    QStringList contents;
    const std::unique_ptr<SqliteDatabase> db =
        SqliteDatabase::open(file, nullptr, SqliteDatabase::Access::ReadOnly);
    if (!db)
        return {QStringLiteral("unreadable")};
    QStringList tables;
    SqliteStatement names(*db, "SELECT name, sql FROM sqlite_master ORDER BY name");
    while (names.step()) {
        contents << names.columnText(0) + QLatin1Char(' ') + names.columnText(1);
        if (names.columnText(0).startsWith(QLatin1String("mirvano_hakemisto")) ||
            names.columnText(0) == QLatin1String("tietoa"))
            tables << names.columnText(0);
    }
    for (const QString& table : tables) {
        SqliteStatement rows(*db, "SELECT * FROM " + sqlIdentifier(table) + " ORDER BY rowid");
        while (rows.step())
            contents << table + QLatin1Char(' ') +
                            QString::fromLatin1(rows.columnBytes(0).toByteArray().toHex()) +
                            QLatin1Char(' ') + QString::fromLatin1(rows.columnBytes(1).toByteArray().toHex());
    }
    return contents;
}

// The rows of the lists' table.
QList<QPair<qint64, QByteArray>> listsOf(const QString& file)
{
    QList<QPair<qint64, QByteArray>> lists;
    const std::unique_ptr<SqliteDatabase> db =
        SqliteDatabase::open(file, nullptr, SqliteDatabase::Access::ReadOnly);
    SqliteStatement rows(*db, QByteArray("SELECT kolmikko, rivit FROM ") + SearchIndex::tableName +
                                  " ORDER BY kolmikko");
    while (rows.step())
        lists.append({rows.columnInt64(0), rows.columnBytes(1).toByteArray()});
    return lists;
}

// Cards whose words come and go, so that lists have runs and gaps.
QList<CardRow> cardRows(int count)
{
    const QStringList words{"hauki", "ahven", "särki", "kuha", "lahna", "made", "muikku"};
    QList<CardRow> rows;
    for (int i = 0; i < count; ++i)
        rows.append({words[i % 7] + QStringLiteral(" %1").arg(i),
                     words[(i / 3) % 7] + " ja " + words[(i / 11) % 7],
                     i % 5 == 0 ? QStringLiteral("Lähde %1").arg(i % 13) : QString(), "", ""});
    return rows;
}

} // namespace

class TestSearchIndexBuild : public QObject {
    Q_OBJECT

    TestEnvironment env;

private Q_SLOTS:
    void initTestCase() { QVERIFY(env.isValid()); }

    // However little the build may hold, the lists it writes are those of a build that holds them
    // all, and the queries find the same cards.
    void listsPutAsideMakeTheSameRows_data()
    {
        QTest::addColumn<qint64>("memory");
        QTest::newRow("a byte") << qint64{1};
        QTest::newRow("a few kilobytes") << qint64{4096};
    }
    void listsPutAsideMakeTheSameRows()
    {
        QFETCH(qint64, memory);
        const QString whole = env.makeCardFile("Kokonaan.crf", cardRows(5000));
        const QString aside = env.makeCardFile("Sivussa.crf", cardRows(5000));
        const std::unique_ptr<SearchIndex> held = SearchIndex::open(whole);
        held->setBuildMemory(0);
        QVERIFY(held->build());
        const std::unique_ptr<SearchIndex> staged = SearchIndex::open(aside);
        staged->setBuildMemory(memory);
        QVERIFY(staged->build());
        QCOMPARE(staged->state(), SearchIndex::State::Ready);
        const auto lists = listsOf(aside);
        QVERIFY(lists.size() > 20);
        QCOMPARE(lists, listsOf(whole));
        for (const QString& word :
             {QStringLiteral("hauki"), QStringLiteral("lähde"), QStringLiteral("uik")}) {
            const auto found = staged->candidates(word, allCardFields);
            QVERIFY(found && !found->isEmpty());
            QCOMPARE(found->size(), held->candidates(word, allCardFields)->size());
        }
        // Built again over lists made so: the same rows.
        QVERIFY(staged->build());
        QCOMPARE(listsOf(aside), lists);
        QVERIFY(QFile::remove(whole) && QFile::remove(aside));
    }

    // Stopped after parts were put aside, the build leaves the card file as it was, and a build
    // after it is whole.
    void aBuildStoppedAfterPuttingListsAsideLeavesTheFile()
    {
        const QString file = env.makeCardFile("Pysaytetty.crf", cardRows(5000));
        const QStringList before = contentsOf(file);
        const std::unique_ptr<SearchIndex> index = SearchIndex::open(file);
        index->setBuildMemory(1);
        qint64 last = 0;
        QVERIFY(!index->build([&last](qint64 rowId) {
            last = rowId;
            return rowId < 4500;
        }));
        QCOMPARE(last, 4500);
        QCOMPARE(contentsOf(file), before);
        QCOMPARE(index->state(), SearchIndex::State::Missing);
        QVERIFY(index->build());
        QCOMPARE(index->state(), SearchIndex::State::Ready);
    }

    // A disk too full for the lists, or another program reading the file when the build would
    // write it: refused, and the card file is as it was; once there is room, or the reader is done,
    // the build goes through.
    void aRefusedBuildLeavesTheFile_data()
    {
        QTest::addColumn<bool>("byLock");
        QTest::addColumn<qint64>("memory");
        QTest::newRow("a full disk") << false << SearchIndex::defaultBuildMemory;
        QTest::newRow("a full disk, lists put aside") << false << qint64{1};
        QTest::newRow("a reader's lock") << true << SearchIndex::defaultBuildMemory;
        QTest::newRow("a reader's lock, lists put aside") << true << qint64{1};
    }
    void aRefusedBuildLeavesTheFile()
    {
        QFETCH(bool, byLock);
        QFETCH(qint64, memory);
        const QString file = env.makeCardFile("Torjuttu.crf", cardRows(5000));
        const QStringList before = contentsOf(file);
        const std::unique_ptr<SearchIndex> index = SearchIndex::open(file);
        index->setBuildMemory(memory);
        if (byLock) {
            // A read in progress: its lock lets the build read, never write.
            const std::unique_ptr<SqliteDatabase> reader =
                SqliteDatabase::open(file, nullptr, SqliteDatabase::Access::ReadOnly);
            SqliteStatement reading(*reader, "SELECT rowid FROM tietoa");
            QVERIFY(reading.step());
            QVERIFY(!index->build());
            QVERIFY(index->lastFailureWasLock());
        } else {
            const test::DiskRoom room(QFileInfo(file).size());
            QVERIFY(!index->build());
        }
        QCOMPARE(contentsOf(file), before);
        QCOMPARE(index->state(), SearchIndex::State::Missing);
        QVERIFY(index->build());
        QCOMPARE(index->state(), SearchIndex::State::Ready);
        QVERIFY(QFile::remove(file));
    }
};

MIRVANO_TEST_GUILESS_MAIN(TestSearchIndexBuild)
#include "tst_searchindexbuild.moc"
