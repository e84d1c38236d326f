/*
 * Adds words to a SearchHistory in the order of the searches and compares the list it returns,
 * which must hold the latest word first and no word twice.
 */
#include "search/searchhistory.h"
#include "testmain.h"

#include <QTest>

using namespace mirvano;

class TestSearchHistory : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void wordsStandLatestFirstAndEachOnce_data()
    {
        QTest::addColumn<QStringList>("searched");
        QTest::addColumn<QStringList>("history");
        QTest::newRow("nothing searched") << QStringList{} << QStringList{};
        QTest::newRow("the latest word stands first")
            << QStringList{"kahvi", "tee", "mehu"} << QStringList{"mehu", "tee", "kahvi"};
        QTest::newRow("a word searched four times stands once")
            << QStringList{"kahvi", "kahvi", "kahvi", "kahvi"} << QStringList{"kahvi"};
        // After kahvi, tee, mehu the list is mehu, tee, kahvi. The second tee takes the old entry
        // out and puts it first, and the others keep their order.
        QTest::newRow("a word searched again moves to the top")
            << QStringList{"kahvi", "tee", "mehu", "tee"} << QStringList{"tee", "mehu", "kahvi"};
        // Words are compared exactly, so these three stay three entries.
        QTest::newRow("words differing in case or blanks are kept apart, as typed")
            << QStringList{"kahvi", "Kahvi", " kahvi"} << QStringList{" kahvi", "Kahvi", "kahvi"};
    }

    void wordsStandLatestFirstAndEachOnce()
    {
        QFETCH(QStringList, searched);
        QFETCH(QStringList, history);
        SearchHistory words;
        for (const QString& word : searched)
            words.add(word);
        QCOMPARE(words.words(), history);
    }
};

MIRVANO_TEST_MAIN(TestSearchHistory)
#include "tst_searchhistory.moc"
