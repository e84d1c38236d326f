/*
 * Pins down how a list of recent paths with four places changes: a push puts the path in front,
 * and a removal closes up the places behind it. Both give a new list filled up to four places with
 * empty strings. The data rows pair a list with the expected one, and the function of the same
 * name compares them.
 */
#include "favourites/recententries.h"
#include "testmain.h"

#include <QTest>

using namespace mirvano;

class TestRecentEntries : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void push_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QStringList>("after");
        QTest::newRow("into an empty list")
            << QStringList{"", "", "", ""} << "A" << QStringList{"A", "", "", ""};
        QTest::newRow("short list from settings") << QStringList{} << "A" << QStringList{"A", "", "", ""};
        QTest::newRow("second") << QStringList{"A", "", "", ""} << "B" << QStringList{"B", "A", "", ""};
        // Duplicates are not merged: the old B moves down like any other entry and D falls off the
        // end.
        QTest::newRow("listed again")
            << QStringList{"A", "B", "C", "D"} << "B" << QStringList{"B", "A", "B", "C"};
        QTest::newRow("same twice") << QStringList{"A", "", "", ""} << "A" << QStringList{"A", "A", "", ""};
        QTest::newRow("full drops the oldest")
            << QStringList{"D", "C", "B", "A"} << "E" << QStringList{"E", "D", "C", "B"};
        // Moving A down uses up the gap, so C stays third; shifting everything by one would give
        // N, A, "", C.
        QTest::newRow("gap from an edited store keeps the entry after it")
            << QStringList{"A", "", "C", ""} << "N" << QStringList{"N", "A", "C", ""};
        QTest::newRow("path kept unchanged") << QStringList{"", "", "", ""} << "/Koti/ÄÖ Kortit.CRF"
                                             << QStringList{"/Koti/ÄÖ Kortit.CRF", "", "", ""};
    }

    void push()
    {
        QFETCH(QStringList, before);
        QFETCH(QString, path);
        QFETCH(QStringList, after);
        QCOMPARE(RecentEntries::push(before, path), after);
    }

    void fiveOpeningsLeaveTheLastFourNewestFirst()
    {
        QStringList list;
        // Each result is fed back in, starting from a list with no places at all; the fifth push
        // drops "1".
        for (const char* p : {"1", "2", "3", "4", "5"})
            list = RecentEntries::push(list, p);
        QCOMPARE(list, (QStringList{"5", "4", "3", "2"}));
    }

    void remove_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<int>("index");
        QTest::addColumn<QStringList>("after");
        QTest::newRow("second of four")
            << QStringList{"A", "B", "C", "D"} << 1 << QStringList{"A", "C", "D", ""};
        QTest::newRow("only entry") << QStringList{"A", "", "", ""} << 0 << QStringList{"", "", "", ""};
        QTest::newRow("last") << QStringList{"A", "B", "C", "D"} << 3 << QStringList{"A", "B", "C", ""};
        // Index 7 removes nothing, yet the two-entry list still comes back with four places.
        QTest::newRow("out of range") << QStringList{"A", "B"} << 7 << QStringList{"A", "B", "", ""};
    }

    void remove()
    {
        QFETCH(QStringList, before);
        QFETCH(int, index);
        QFETCH(QStringList, after);
        QCOMPARE(RecentEntries::remove(before, index), after);
    }
};

MIRVANO_TEST_MAIN(TestRecentEntries)
#include "tst_recententries.moc"
