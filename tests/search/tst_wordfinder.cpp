/*
 * Checks a finder that looks for a lower-cased word in text left in its own case. The yardstick is
 * slow and simple: lower a copy of the whole text, then search that. A table of hand-picked places
 * is held against both the finder and the yardstick, and a random run compares the two where no
 * answer is written down. Words must reach both already lowered, since neither test asks the
 * finder or the yardstick to lower them.
 */
#include "search/wordfinder.h"

#include "searchindex/lowercase.h"

#include "testmain.h"

#include <QRandomGenerator>
#include <QTest>

using namespace mirvano;

namespace {
// Where the search looks: the word in the text lower-cased as the search lowers it.
qsizetype indexInLowered(QString text, QStringView word, qsizetype from)
{
    // A start equal to the size passes, so an empty word can still match at the very end; only a
    // start beyond it ends here.
    if (from > text.size())
        return -1;
    // The text came by value, so the caller's copy keeps its capitals for the finder.
    LowerCase::inPlace(text);
    return QStringView(text).indexOf(word, from);
}
} // namespace

class TestWordFinder : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void findsAsInTheLoweredText_data()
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
        // Seven letters fill places 0 to 6, so the word starts at 7 and runs on into the next
        // eight.
        QTest::newRow("starts on the last place of a block") << eight.left(7) + "kissa"
                                                             << "kissa" << 0 << 7;
        QTest::newRow("starts on the first place of the next block") << eight + "kissa"
                                                                     << "kissa" << 0 << 8;
        QTest::newRow("only in the tail after the last whole block") << eight + eight + "xy"
                                                                     << "xy" << 0 << 16;
        // "kiska" at 0 agrees in its first and last letter and fails at index 3, so the search
        // must go on to 6.
        QTest::newRow("first and last letters match, the middle does not") << "kiska kissa"
                                                                           << "kissa" << 0 << 6;
        // Starts 0 and 6 both lie among the first eight, and the failure of the first must not
        // discard the second.
        QTest::newRow("two candidates in one block") << "kxxxa kissa"
                                                     << "kissa" << 0 << 6;
        QTest::newRow("overlapping") << "aaaa"
                                     << "aa" << 1 << 1;
        QTest::newRow("from skips an earlier place") << "kissa kissa"
                                                     << "kissa" << 1 << 6;
        // Seven characters less the word's five leave 2 as the last start that fits; the next row
        // asks from 3.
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
        // Places count UTF-16 units: the pair takes two, so this word is three long.
        QTest::newRow("a letter outside the basic plane")
            << eight + QStringLiteral("\U0001F600x") << QStringLiteral("\U0001F600x") << 0 << 8;
        QTest::newRow("half of a surrogate pair does not match a whole one")
            << QString(QChar(0xD83D)) + "x" << QStringLiteral("\U0001F600x") << 0 << -1;
        // The text is not lowered first: the finder reads each character as lowered.
        QTest::newRow("capitals") << "KISSA ja Koira"
                                  << "koira" << 0 << 9;
        QTest::newRow("Finnish capitals in a later block") << eight + "PÖYTÄ"
                                                           << "pöytä" << 0 << 8;
        // × and ÷, like @ and `, differ by 0x20 just as A and a do. Folding by that bit alone
        // would match at 0 instead of 3.
        QTest::newRow("the case bit alone makes no capital") << "×@ ÷`"
                                                             << "÷`" << 0 << 3;
        // U+212A, the Kelvin sign, lowers to a plain k.
        QTest::newRow("a capital beyond Latin-1")
            << eight + QStringLiteral("\u212Aissa") << "kissa" << 0 << 8;
        QTest::newRow("a capital outside the basic plane")
            << eight + QStringLiteral("\U00010400x") << QStringLiteral("\U00010428x") << 0 << 8;
        // Place 1 is the low half of the first pair. It lowers from DC00 to DC28 only when read
        // with the high half before the start.
        QTest::newRow("from inside a pair")
            << QStringLiteral("\U00010400\U00010400") << QString(QChar(0xDC28)) << 1 << 1;
    }

    void findsAsInTheLoweredText()
    {
        QFETCH(QString, text);
        QFETCH(QString, word);
        QFETCH(int, from);
        QFETCH(int, expected);
        QCOMPARE(WordFinder(word).indexIn(text, from), qsizetype(expected));
        // The yardstick must give the written answer too, so a wrong expectation in a row fails
        // here.
        QCOMPARE(qsizetype(expected), indexInLowered(text, word, from));
    }

    void agreesWithTheLoweredTextOnRandomTexts()
    {
        // Few letters, so that words occur often and partly, at every place of a block: capitals,
        // the characters that differ from letters only in the case bit, capitals beyond Latin-1
        // and pairs, whole and broken.
        QRandomGenerator random(20261214);
        const QStringList letters = {
            QStringLiteral("a"),      QStringLiteral("b"),          QStringLiteral("ä"),
            QStringLiteral("A"),      QStringLiteral("Ä"),          QStringLiteral("×"),
            QStringLiteral("÷"),      QStringLiteral("\u212A"),     QStringLiteral("k"),
            QStringLiteral("\u0130"), QStringLiteral("\U00010400"), QStringLiteral("\U00010428"),
            QString(QChar(0xD801))};
        // The bound is inclusive and counts entries, not units: 40 entries can make 80 units, and
        // none gives an empty text.
        const auto randomText = [&](int most) {
            QString text;
            for (int n = int(random.bounded(most + 1)); n > 0; --n)
                text += letters.at(random.bounded(int(letters.size())));
            return text;
        };
        for (int round = 0; round < 20000; ++round) {
            const QString text = randomText(40);
            QString word = randomText(4);
            // The empty word has its own row in the table above.
            if (word.isEmpty())
                word = QStringLiteral("a");
            LowerCase::inPlace(word);
            const WordFinder finder(word);
            // Runs from 0 to one past the size, so starts beyond the text are drawn as well.
            const int from = int(random.bounded(int(text.size()) + 2));
            const qsizetype expected = indexInLowered(text, word, from);
            if (finder.indexIn(text, from) != expected) {
                // Prints the inputs, which the comparison below would not show.
                qWarning() << text << word << from;
                QCOMPARE(finder.indexIn(text, from), expected);
            }
            const WordFinder::Match match = finder.matchIn(text, from);
            QCOMPARE(match.at, expected);
            // Searching from one past the hit counts overlaps: "aa" in "aaa" is at 0 and again at
            // 1. Without the check for a hit, -1 + 1 would search from 0 and could find a place
            // before the start.
            QCOMPARE(match.again, expected >= 0 && indexInLowered(text, word, expected + 1) >= 0);
        }
    }
};

MIRVANO_TEST_GUILESS_MAIN(TestWordFinder)
#include "tst_wordfinder.moc"
