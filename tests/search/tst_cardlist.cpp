/*
 * Tests the list of card titles that CardList::build collects by walking a RecordNavigator. Each
 * test makes a card file, binds a navigator to its table tietoa, reloads it and only then builds
 * the list. The checks cover which titles are listed and in what order, which row id belongs to
 * each line, and how the list reports a walk that was stopped or failed.
 */
#include "cards/recordnavigator.h"
#include "platform/walkprogress.h"
#include "search/cardlist.h"
#include "searchfixtures.h"
#include "testmain.h"

#include <QTest>

using namespace mirvano;
using test::titled;

namespace {

// alphabetical() holds positions in entries(), not titles, so the sorted lines are looked up
// through it. entries() itself is in table order.
QStringList linesOf(const CardList& list, bool alphabetical)
{
    QStringList lines;
    if (alphabetical) {
        for (int index : list.alphabetical())
            lines << list.entries().at(index).title;
    } else {
        for (const CardListEntry& entry : list.entries())
            lines << entry.title;
    }
    return lines;
}

} // namespace

class TestCardList : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void lines_data()
    {
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<int>("count");
        QTest::addColumn<QStringList>("tableOrder");
        QTest::addColumn<QStringList>("alphabetical");

        QTest::newRow("table order and case-blind alphabetical order")
            << QStringList{"Omena", "banaani", "Appelsiini"} << 3
            << QStringList{"Omena", "banaani", "Appelsiini"} << QStringList{"Appelsiini", "banaani", "Omena"};
        // Finnish alphabetical order: Åke, ärrä and Öljy follow Zorro, where accent-blind sorting
        // would put Åke among the a words. ärrä and Ärrä differ only by case and so stay in table
        // order.
        QTest::newRow("å ä ö come after z")
            << QStringList{"Öljy", "zeta", "Åke", "ärrä", "aapo", "Zorro", "Ööö", "Ärrä"} << 8
            << QStringList{"Öljy", "zeta", "Åke", "ärrä", "aapo", "Zorro", "Ööö", "Ärrä"}
            << QStringList{"aapo", "zeta", "Zorro", "Åke", "ärrä", "Ärrä", "Öljy", "Ööö"};
        // Needs a stable order: KISSA, Kissa and kissa compare as equal and keep the sequence they
        // have in the table.
        QTest::newRow("titles equal but for case keep table order")
            << QStringList{"b", "KISSA", "a", "Kissa", "A", "kissa"} << 6
            << QStringList{"b", "KISSA", "a", "Kissa", "A", "kissa"}
            << QStringList{"a", "A", "b", "KISSA", "Kissa", "kissa"};
        // Five cards give two lines, so cardCount() cannot be used as the number of entries.
        // Spaces or a line break alone also make a title blank.
        QTest::newRow("blank titles are counted but not listed")
            << QStringList{"Yksi", "", "Kolme", "   ", "\n"} << 5 << QStringList{"Yksi", "Kolme"}
            << QStringList{"Kolme", "Yksi"};
        // The leading space decides the order here: " Väli " comes before "Rivi Toinen", while a
        // trimmed "Väli" would come after it.
        QTest::newRow("titles stay untrimmed; line breaks become spaces")
            << QStringList{"Rivi\nToinen", " Väli "} << 2 << QStringList{"Rivi Toinen", " Väli "}
            << QStringList{" Väli ", "Rivi Toinen"};
        QTest::newRow("no cards") << QStringList{} << 0 << QStringList{} << QStringList{};
    }

    void lines()
    {
        QFETCH(QStringList, titles);
        QFETCH(int, count);
        QFETCH(QStringList, tableOrder);
        QFETCH(QStringList, alphabetical);

        test::TestEnvironment env;
        RecordNavigator navigator;
        navigator.bind(env.makeCardFile("lista.crf", titled(titles)), "tietoa");
        QVERIFY(navigator.reload());
        const CardList list = CardList::build(navigator);
        QVERIFY(list.isComplete());
        QCOMPARE(list.cardCount(), count);
        QCOMPARE(linesOf(list, false), tableOrder);
        QCOMPARE(linesOf(list, true), alphabetical);
        // Row ids of a new file start at 1; 0 stands for a list without cards.
        QCOMPARE(list.firstRowId(), titles.isEmpty() ? 0 : 1);
    }

    // Once the first card is deleted, rows 2, 3 and 4 hold Kissa, Koira and KISSA. Sorted, the two
    // equal titles come first in table order, which gives row ids 2, 4, 3. A list that stored card
    // numbers in place of row ids would fail here.
    void eachLineRemembersItsCard()
    {
        test::TestEnvironment env;
        RecordNavigator navigator;
        navigator.bind(env.makeCardFile("kissat.crf", titled({"", "Kissa", "Koira", "KISSA"})), "tietoa");
        QVERIFY(navigator.reload());
        // Rowids that are not the card numbers: the first card is gone.
        QVERIFY(navigator.deleteCurrent());
        const CardList list = CardList::build(navigator);
        QCOMPARE(list.cardCount(), 3);
        QCOMPARE(list.firstRowId(), 2);
        QList<qint64> alphabeticalRowIds;
        for (int index : list.alphabetical())
            alphabeticalRowIds << list.entries().at(index).rowId;
        QCOMPARE(alphabeticalRowIds, (QList<qint64>{2, 4, 3}));
        // Building the list must leave the navigator on the card it was showing.
        QCOMPARE(navigator.currentRowId(), 2);
    }

    void aStoppedWalkSaysSo_data()
    {
        QTest::addColumn<int>("stopAfter");
        QTest::addColumn<bool>("cancelled");
        QTest::newRow("stopped at the second card") << 2 << true;
        // 100 is well above the four cards in the file, so the walk reaches its end first.
        QTest::newRow("never stopped") << 100 << false;
    }

    void aStoppedWalkSaysSo()
    {
        QFETCH(int, stopAfter);
        QFETCH(bool, cancelled);
        test::TestEnvironment env;
        RecordNavigator navigator;
        navigator.bind(env.makeCardFile("lista.crf", titled({"C", "B", "A", "D"})), "tietoa");
        QVERIFY(navigator.reload());
        struct Stopper final : WalkProgress {
            int left = 0;
            // Returning false stops the walk. From 2, the first call leaves 1 and goes on, and the
            // second leaves 0 and stops.
            bool reached(qint64) override { return --left > 0; }
        } stopper;
        stopper.left = stopAfter;
        const CardList list = CardList::build(navigator, &stopper);
        QCOMPARE(list.wasCancelled(), cancelled);
        // The card at which the walk is stopped still counts and is listed, so stopping at the
        // second gives two cards, C and B.
        QCOMPARE(list.cardCount(), cancelled ? 2 : 4);
        const QStringList walked = cancelled ? QStringList{"C", "B"} : QStringList{"C", "B", "A", "D"};
        QCOMPARE(linesOf(list, false), walked);
    }

    // reload() succeeds because the damage lies further on in the file, and the walk of build()
    // then runs into it. The cards read up to that point stay in the list, so the count lies
    // between 1 and 199.
    void anUnreadableFileGivesAnIncompleteList()
    {
        test::TestEnvironment env;
        RecordNavigator navigator;
        navigator.bind(test::makeDamagedCardFile(env, "rikki.crf"), "tietoa");
        QVERIFY(navigator.reload());
        const CardList damaged = CardList::build(navigator);
        QVERIFY(!damaged.isComplete());
        QVERIFY(damaged.cardCount() > 0);
        QVERIFY(damaged.cardCount() < 200);
        QCOMPARE(damaged.entries().constFirst().title, QString("Kortti 0"));

        navigator.close();
        // A closed navigator also gives no cards, but unlike a file without cards the list is not
        // complete. Callers can tell the two apart by isComplete(), not by the count.
        const CardList closed = CardList::build(navigator);
        QVERIFY(!closed.isComplete());
        QCOMPARE(closed.cardCount(), 0);
    }
};

MIRVANO_TEST_GUILESS_MAIN(TestCardList)
#include "tst_cardlist.moc"
