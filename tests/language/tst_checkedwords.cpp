/*
 * Checks which stretches of a text are handed to spell checking and where they lie. A table of
 * texts is run through CheckedWords::in, and each result is cut back out of the text by its start
 * and length, so a wrong place shows up as a wrong word. A separate test compares the bare
 * numbers.
 */
#include "language/checkedwords.h"
#include "testmain.h"

#include <QTest>

using namespace mirvano;

// Which words of a text spell checking judges.
class TestCheckedWords : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void findsTheJudgedWords_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("words");
        QTest::newRow("plain words") << "Kissa istui puussa." << QStringList{"Kissa", "istui", "puussa"};
        QTest::newRow("joined parts")
            << "linja-auto EU:n vaa'an vaa’an" << QStringList{"linja-auto", "EU:n", "vaa'an", "vaa’an"};
        // A hyphen, apostrophe or colon belongs to a word only between letters; at either end it
        // falls away.
        QTest::newRow("joins at the edges") << "-ja- 'sana' :n" << QStringList{"ja", "sana", "n"};
        // One digit rules out the whole run, so abc123 does not leave abc behind.
        QTest::newRow("digits") << "abc123 12 x2 kolme" << QStringList{"kolme"};
        // A hyphen between capitals does not save EU-MAAT, whereas EU:n above is judged because it
        // has a small letter.
        QTest::newRow("capitals only") << "YK ja NATO sekä EU-MAAT" << QStringList{"ja", "sekä"};
        // An address is passed over whole; neither matti nor sivu is left over as a word.
        QTest::newRow("addresses")
            << "posti matti@example.fi tai https://example.fi/sivu tai www.example.fi loppu"
            << QStringList{"posti", "tai", "tai", "loppu"};
        // A chord goes as a unit, so Sarkain is not judged here although it is made of letters
        // only.
        QTest::newRow("key chords") << "paina Ctrl+S tai Ctrl+Shift+F10, sitten Alt+Sarkain."
                                    << QStringList{"paina", "tai", "sitten"};
        // The key's name is told by its capital; enter in small letters is an ordinary word.
        QTest::newRow("keys' names") << "paina Enter tai Esc, ei enter"
                                     << QStringList{"paina", "tai", "ei", "enter"};
        // A dot before more letters makes a file name, even with nothing in front of it, while the
        // dot after esim just ends the word.
        QTest::newRow("file names") << "tiedosto kortit.crf (.crf) ja esim. loppu."
                                    << QStringList{"tiedosto", "ja", "esim", "loppu"};
        QTest::newRow("punctuation") << "(sulut) \"lainaus\", piste."
                                     << QStringList{"sulut", "lainaus", "piste"};
        // The mark is a character of its own after the a. It must neither split the word into ka
        // and rry nor be dropped from it.
        QTest::newRow("a combining mark") << QString("ka\u0308rry") << QStringList{QString("ka\u0308rry")};
        QTest::newRow("nothing") << "  ,;  " << QStringList{};
    }
    void findsTheJudgedWords()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, words);
        QStringList found;
        for (const CheckedWords::Word& word : CheckedWords::in(text))
            found << text.sliced(word.start, word.length);
        QCOMPARE(found, words);
    }

    void givesEachWordsPlace()
    {
        const QString text = QStringLiteral("  yksi, kaksi");
        const QList<CheckedWords::Word> words = CheckedWords::in(text);
        // Two spaces put yksi at 2 to 5; the comma and space take 6 and 7, so kaksi starts at 8.
        QCOMPARE(words, (QList<CheckedWords::Word>{{2, 4}, {8, 5}}));
    }
};

MIRVANO_TEST_MAIN(TestCheckedWords)
#include "tst_checkedwords.moc"
