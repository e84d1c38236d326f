// The table of words a thread keeps in front of the shared form table: every word kept is found
// with its own value, whatever its length and however like another it is, and no other word is.
#include "searchindex/wordtable.h"
#include "testmain.h"

#include <QTest>

using namespace mirvano;

namespace {

// Words of every length up to 20, and pairs that differ only in one unit: at the start, in the
// middle of a long word (where its hash does not look) and at the end.
QStringList manyWords()
{
    QStringList words;
    for (int length = 1; length <= 20; ++length) {
        for (int variant = 0; variant < 40; ++variant) {
            QString word(length, u'a');
            word[(variant * 7) % length] = QChar(u'b' + variant % 20);
            word[length / 2] = QChar(0xE4 + variant % 3);
            words << word;
        }
    }
    words << QStringLiteral("kirjastokortissa") << QStringLiteral("kirjastoXortissa")
          << QStringLiteral("kirjastokortissä") << QStringLiteral("Kirjastokortissa");
    words.removeDuplicates();
    return words;
}

} // namespace

class TestWordTable : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void everyWordKeptIsFoundWithItsValue()
    {
        const QStringList words = manyWords();
        QVERIFY(words.size() > 500);
        WordTable<int> table;
        for (int i = 0; i < words.size(); ++i) {
            QVERIFY(!table.find(words.at(i)));
            table.add(words.at(i), i);
        }
        QCOMPARE(table.size(), std::size_t(words.size()));
        for (int i = 0; i < words.size(); ++i) {
            const int* found = table.find(words.at(i));
            QVERIFY2(found, qPrintable(words.at(i)));
            QCOMPARE(*found, i);
        }
    }

    // A word is found only as written: not by a part of it, nor with one unit changed.
    void noOtherWordIsFound_data()
    {
        QTest::addColumn<QString>("kept");
        QTest::addColumn<QString>("asked");
        QTest::newRow("one unit in the middle of a long word") << "aaaaaaaaaXaaaaaaaa"
                                                               << "aaaaaaaaaYaaaaaaaa";
        QTest::newRow("longer") << "kortti"
                                << "korttia";
        QTest::newRow("shorter") << "korttia"
                                 << "kortti";
        QTest::newRow("case") << "kortti"
                              << "Kortti";
        QTest::newRow("short word") << "ja"
                                    << "jo";
        QTest::newRow("empty") << "sana"
                               << "";
    }
    void noOtherWordIsFound()
    {
        QFETCH(QString, kept);
        QFETCH(QString, asked);
        WordTable<bool> table;
        table.add(kept, true);
        QVERIFY(!table.find(asked));
        QVERIFY(table.find(kept));
    }

    // A value changed through find() stays; clear() leaves nothing, and the table fills again.
    void valuesChangeInPlaceAndClearEmpties()
    {
        WordTable<int> table;
        table.add(u"talo", 1);
        *table.find(u"talo") = 5;
        QCOMPARE(*table.find(u"talo"), 5);
        table.clear();
        QCOMPARE(table.size(), std::size_t(0));
        QVERIFY(!table.find(u"talo"));
        table.add(u"talo", 2);
        QCOMPARE(*table.find(u"talo"), 2);
    }
};

MIRVANO_TEST_GUILESS_MAIN(TestWordTable)
#include "tst_wordtable.moc"
