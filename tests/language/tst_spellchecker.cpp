/*
 * Puts words to SpellChecker and compares its verdicts, along with what it writes to the user's
 * word list. The tests share one list path in a temporary folder, and the list is removed after
 * each of them. A restart is played by building another checker on the same path, which can know
 * only what the file holds. isMisspelt gives a verdict outright, while knownMisspelt gives an
 * optional one, so some tests ask them in a set order.
 */
#include "filemodes.h"
#include "language/spellchecker.h"
#include "readonlyfile.h"
#include "testmain.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace mirvano;
using test::modeOf;

namespace {
// The marker keeps a file that cannot be opened apart from an empty one, which would otherwise
// both compare as no bytes.
QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<absent>");
}

// A failed check in here is recorded but returns from this helper only, not from the test that
// called it.
void write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The file is closed, and its bytes flushed, when the object goes out of scope, so a checker
    // built after the call reads the whole list.
    QCOMPARE(file.write(bytes), bytes.size());
}
} // namespace

// The checker's verdicts with the user's word list and the words ignored for the run.
class TestSpellChecker : public QObject {
    Q_OBJECT

    QTemporaryDir m_folder;
    QString listPath() const { return m_folder.filePath("sanasto.txt"); }

private Q_SLOTS:
    // Qt Test runs this after every test and every data row. Without it a word added by one would
    // pass in the next, since the folder lives as long as the test object.
    void cleanup() { QFile::remove(listPath()); }

    void anAddedWordPassesAndSurvivesARestart()
    {
        {
            SpellChecker checker(listPath());
            // The word has to fail first, or its passing later would prove nothing about the list.
            QVERIFY(checker.isMisspelt("Vornakossa"));
            QSignalSpy accepted(&checker, &SpellChecker::wordsAccepted);
            QString reason;
            QVERIFY2(checker.addToWordList("Vornakossa", &reason), qPrintable(reason));
            QCOMPARE(accepted.size(), 1);
            QVERIFY(!checker.isMisspelt("Vornakossa"));
            // The expected value is a known false; an empty optional, meaning no verdict, would
            // not equal it.
            QCOMPARE(checker.knownMisspelt("Vornakossa"), std::optional<bool>(false));
        }
        // One word a line, in UTF-8, for the owner alone.
        QCOMPARE(contentOf(listPath()), QByteArray("Vornakossa\n"));
        QCOMPARE(modeOf(listPath()), mode_t(0600));
        // The first checker ended with the block above, so the word can have come only from the
        // file.
        SpellChecker restarted(listPath());
        QVERIFY(!restarted.isMisspelt("Vornakossa"));
        // Reading the list must not make other unknown words pass.
        QVERIFY(restarted.isMisspelt("kirjstoissa"));
    }

    void wordsBeyondAsciiAreWrittenInUtf8()
    {
        SpellChecker checker(listPath());
        // The reason may be null when the caller has no use for it.
        QVERIFY(checker.addToWordList(QString("Äänekoskellakööt"), nullptr));
        QCOMPARE(contentOf(listPath()), QString("Äänekoskellakööt\n").toUtf8());
    }

    void aListEntryWithASmallLetterCoversTheWordAtASentencesStart()
    {
        // The list may have been edited by hand: a carriage return, an empty line and spaces
        // around a word are all tolerated, leaving two entries.
        write(listPath(), "vornakossa\r\n\n  zyxkortti  \n");
        SpellChecker checker(listPath());
        QVERIFY(!checker.isMisspelt("vornakossa"));
        QVERIFY(!checker.isMisspelt("Vornakossa"));
        QVERIFY(!checker.isMisspelt("zyxkortti"));
        // Only the first letter may differ.
        QVERIFY(checker.isMisspelt("VornakOssa"));
    }

    void aWordAddedAfterAnUnendedLineGoesOnALineOfItsOwn()
    {
        // With no line end after the last word, plain appending would run the two together as
        // ensimmäinenqtoinenq.
        write(listPath(), "ensimmäinenq");
        SpellChecker checker(listPath());
        QVERIFY(checker.addToWordList("toinenq", nullptr));
        QCOMPARE(contentOf(listPath()), QString("ensimmäinenq\ntoinenq\n").toUtf8());
        // A fresh checker reads the file again, which shows that the old entry is still whole.
        QVERIFY(!SpellChecker(listPath()).isMisspelt("ensimmäinenq"));
    }

    void aWordAlreadyListedIsNotWrittenAgain()
    {
        SpellChecker checker(listPath());
        QVERIFY(checker.addToWordList("kissaq", nullptr));
        // Adding a listed word again counts as success, though the file stays as it was.
        QVERIFY(checker.addToWordList("kissaq", nullptr));
        QCOMPARE(contentOf(listPath()), QByteArray("kissaq\n"));
    }

    void aListThatCannotBeWrittenSaysWhyAndKeepsNothing()
    {
        const QString locked = m_folder.filePath("lukittu");
        QVERIFY(QDir().mkpath(locked));
        const QString path = locked + "/sanasto.txt";
        SpellChecker checker(path);
        QSignalSpy accepted(&checker, &SpellChecker::wordsAccepted);
        QString reason;
        {
            // The list does not exist yet, so creating it needs a writable folder; that is why the
            // folder is locked and not the file.
            const test::ReadOnlyFile readOnly(locked);
            QVERIFY(!checker.addToWordList("Vornakossa", &reason));
        }
        QVERIFY(!reason.isEmpty());
        QCOMPARE(accepted.size(), 0);
        // A word that could not be saved is not accepted in memory either. Otherwise it would pass
        // now and fail after a restart.
        QVERIFY(checker.isMisspelt("Vornakossa"));
        QVERIFY(!QFile::exists(path));
    }

    void anIgnoredWordPassesForThisRunOnly()
    {
        {
            SpellChecker checker(listPath());
            QSignalSpy accepted(&checker, &SpellChecker::wordsAccepted);
            checker.ignoreAll("kirjstoissa");
            // Ignoring announces itself with the same signal as adding.
            QCOMPARE(accepted.size(), 1);
            QVERIFY(!checker.isMisspelt("kirjstoissa"));
            // An ignored word covers its form at a sentence's start, as a list entry does.
            QVERIFY(!checker.isMisspelt("Kirjstoissa"));
            // Another slip in the same word is still caught; only the ignored spelling passes.
            QVERIFY(checker.isMisspelt("kirjstossa"));
        }
        // Ignoring never creates the list, so the next checker judges the word afresh.
        QVERIFY(!QFile::exists(listPath()));
        QVERIFY(SpellChecker(listPath()).isMisspelt("kirjstoissa"));
    }

    // Voikko knows none of the program's name forms; the checker takes its case forms and nothing
    // wider.
    void theProgramsOwnNameIsAcceptedInItsCaseForms_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<bool>("misspelt");
        QTest::newRow("the name") << "Mirvano" << false;
        QTest::newRow("genitive") << "Mirvanon" << false;
        QTest::newRow("illative") << "Mirvanoon" << false;
        QTest::newRow("inessive") << "Mirvanossa" << false;
        QTest::newRow("translative") << "Mirvanoksi" << false;
        QTest::newRow("plural inessive") << "Mirvanoissa" << false;
        QTest::newRow("plural partitive") << "Mirvanoita" << false;
        QTest::newRow("a slip in the ending") << "Mirvanossx" << true;
        QTest::newRow("no such ending") << "Mirvanoo" << true;
        // Endings are taken one deep: Mirvanossa passes, but the same form with ni after it does
        // not.
        QTest::newRow("a possessive suffix") << "Mirvanossani" << true;
        QTest::newRow("a longer word") << "Mirvanokortisto" << true;
        QTest::newRow("a slip in the name") << "Mirvanno" << true;
        // The small letter alone makes this fail, as Mirvanoon passes above. The name needs its
        // capital.
        QTest::newRow("with a small letter") << "mirvanoon" << true;
    }
    void theProgramsOwnNameIsAcceptedInItsCaseForms()
    {
        QFETCH(QString, word);
        QFETCH(bool, misspelt);
        SpellChecker checker(listPath());
        // The name's forms are known without asking Voikko, so a pass out of new words takes them too.
        if (!misspelt)
            QCOMPARE(checker.knownMisspelt(word), std::optional<bool>(false));
        QCOMPARE(checker.isMisspelt(word), misspelt);
        // For the refused forms this holds only because isMisspelt was asked just before; the
        // accepted ones were known already.
        QCOMPARE(checker.knownMisspelt(word), std::optional<bool>(misspelt));
    }

    // A command's or thing's name joined to a word with a hyphen: right when each part is.
    void aHyphenatedWordIsRightWhenEachPartIs_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<bool>("misspelt");
        QTest::newRow("a compound Voikko knows") << "linja-auto" << false;
        QTest::newRow("a command's name") << "Tallenna-napilla" << false;
        QTest::newRow("a box's name") << "Etsi-ruutuun" << false;
        // The word is split at every hyphen, not only the first or last: Kopioi, Liitä and
        // komennoilla must each be right.
        QTest::newRow("three parts") << "Kopioi-Liitä-komennoilla" << false;
        // One wrong part is enough. Tallenna is right here and naplla is not; in the next row it
        // is the other way round.
        QTest::newRow("a slip in the word") << "Tallenna-naplla" << true;
        QTest::newRow("a slip in the name") << "Tallena-napilla" << true;
        QTest::newRow("a slip in a compound") << "kirjsto-auto" << true;
    }
    void aHyphenatedWordIsRightWhenEachPartIs()
    {
        QFETCH(QString, word);
        QFETCH(bool, misspelt);
        SpellChecker checker(listPath());
        QCOMPARE(checker.isMisspelt(word), misspelt);
        // Once asked, the parts' verdicts are known, so a pass with no time left takes the same.
        QCOMPARE(checker.knownMisspelt(word), std::optional<bool>(misspelt));
    }

    void suggestsAtMostEight()
    {
        SpellChecker checker(listPath());
        const QStringList suggestions = checker.suggestions("kirjstoissa");
        // The check for an empty list also guards the next line, as first() must not be called on
        // one; a failed QVERIFY leaves the test before that.
        QVERIFY(!suggestions.isEmpty() && suggestions.size() <= SpellChecker::MostSuggestions);
        // The order matters: the likeliest correction, with the missing a put back, comes first.
        QCOMPARE(suggestions.first(), QString("kirjastoissa"));
    }
};

MIRVANO_TEST_MAIN(TestSpellChecker)
#include "tst_spellchecker.moc"
