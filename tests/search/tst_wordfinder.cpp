#include "search/wordfinder.h"

#include "testmain.h"

#include <QRandomGenerator>
#include <QTest>

using namespace mirvano;

class TestWordFinder : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void findsAsIndexOf_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("word");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("expected");
        // The finder tests eight starting places at a time: words at and across those edges.
        const QString eight = QStringLiteral("abcdefgh");
        QTest::newRow("at the start") << "kissa ja koira"
                                      << "kissa" << 0 << 0;
        QTest::newRow("at the very end") << "koira ja kissa"
                                         << "kissa" << 0 << 9;
        QTest::newRow("starts on the last place of a block") << eight.left(7) + "kissa"
                                                             << "kissa" << 0 << 7;
        QTest::newRow("starts on the first place of the next block") << eight + "kissa"
                                                                     << "kissa" << 0 << 8;
        QTest::newRow("only in the tail after the last whole block") << eight + eight + "xy"
                                                                     << "xy" << 0 << 16;
        QTest::newRow("first and last letters match, the middle does not") << "kiska kissa"
                                                                           << "kissa" << 0 << 6;
        QTest::newRow("two candidates in one block") << "kxxxa kissa"
                                                     << "kissa" << 0 << 6;
        QTest::newRow("overlapping") << "aaaa"
                                     << "aa" << 1 << 1;
        QTest::newRow("from skips an earlier place") << "kissa kissa"
                                                     << "kissa" << 1 << 6;
        QTest::newRow("from at the last place that fits") << "xxkissa"
                                                          << "kissa" << 2 << 2;
        QTest::newRow("from past the last place that fits") << "xxkissa"
                                                            << "kissa" << 3 << -1;
        QTest::newRow("from at the end of the text") << "kissa"
                                                     << "kissa" << 5 << -1;
        QTest::newRow("from beyond the text") << "kissa"
                                              << "kissa" << 9 << -1;
        QTest::newRow("word longer than the text") << "kis"
                                                   << "kissa" << 0 << -1;
        QTest::newRow("empty text") << ""
                                    << "ab" << 0 << -1;
        QTest::newRow("one letter") << "abcdefghijk"
                                    << "k" << 3 << 10;
        QTest::newRow("two letters, the shortest block word") << eight + eight + "öä"
                                                              << "öä" << 0 << 16;
        QTest::newRow("empty word at from") << "abc"
                                            << "" << 2 << 2;
        QTest::newRow("Finnish letters") << "Hyvää päivää, pöytä"
                                         << "pöytä" << 0 << 14;
        QTest::newRow("a letter outside the basic plane")
            << eight + QStringLiteral("\U0001F600x") << QStringLiteral("\U0001F600x") << 0 << 8;
        QTest::newRow("half of a surrogate pair does not match a whole one")
            << QString(QChar(0xD83D)) + "x" << QStringLiteral("\U0001F600x") << 0 << -1;
    }

    void findsAsIndexOf()
    {
        QFETCH(QString, text);
        QFETCH(QString, word);
        QFETCH(int, from);
        QFETCH(int, expected);
        QCOMPARE(WordFinder(word).indexIn(text, from), qsizetype(expected));
        QCOMPARE(qsizetype(expected), from > text.size() ? -1 : QStringView(text).indexOf(word, from));
    }

    void agreesWithIndexOfOnRandomTexts()
    {
        // Few letters, so that words occur often and partly, at every place of a block.
        QRandomGenerator random(20261214);
        const QString letters = QStringLiteral("abä");
        const auto randomText = [&](int most) {
            QString text;
            for (int n = int(random.bounded(most + 1)); n > 0; --n)
                text += letters.at(random.bounded(int(letters.size())));
            return text;
        };
        for (int round = 0; round < 20000; ++round) {
            const QString text = randomText(40);
            QString word = randomText(6);
            if (word.isEmpty())
                word = QStringLiteral("a");
            const WordFinder finder(word);
            const int from = int(random.bounded(int(text.size()) + 2));
            const qsizetype expected = from > text.size() ? -1 : QStringView(text).indexOf(word, from);
            if (finder.indexIn(text, from) != expected) {
                qWarning() << text << word << from;
                QCOMPARE(finder.indexIn(text, from), expected);
            }
            const WordFinder::Match match = finder.matchIn(text, from);
            QCOMPARE(match.at, expected);
            QCOMPARE(match.again, expected >= 0 && QStringView(text).indexOf(word, expected + 1) >= 0);
        }
    }
};

MIRVANO_TEST_GUILESS_MAIN(TestWordFinder)
#include "tst_wordfinder.moc"
