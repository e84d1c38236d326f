/*
 * Checks the Voikko wrapper by itself: its verdicts, suggestions and base forms, and what it
 * answers when it finds no dictionary. The dictionary folder is static and has to be set before a
 * Voikko object is made, so tests set it first and cleanup() resets it after each one. Tests that
 * set no folder need the installed Finnish dictionary.
 */
#include "language/voikko.h"
#include "testmain.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace mirvano;

// Voikko with the installed voikko-fi dictionary, and without one.
class TestVoikko : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { Voikko::setDictionaryFolder(QString()); }

    void judgesFinnishWords_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<bool>("known");
        QTest::newRow("a plural inessive") << "kirjastoissa" << true;
        QTest::newRow("a letter missing") << "kirjstoissa" << false;
        QTest::newRow("a capital first letter") << "Kirjastoissa" << true;
        QTest::newRow("a compound") << "kirjastokortissa" << true;
        QTest::newRow("a hyphened compound") << "linja-auto" << true;
        QTest::newRow("an abbreviation's ending") << "EU:n" << true;
        QTest::newRow("an apostrophe") << "vaa'an" << true;
        QTest::newRow("letters beyond ASCII") << "hyvää" << true;
        QTest::newRow("transposed letters") << "kävleyllä" << false;
    }
    void judgesFinnishWords()
    {
        QFETCH(QString, word);
        QFETCH(bool, known);
        Voikko voikko;
        // Checked first, because an unavailable Voikko accepts words unseen and the rows with a
        // known word would pass for nothing.
        QVERIFY2(voikko.isAvailable(), qPrintable(voikko.unavailableReason()));
        // Has to come before spells(), which keeps its verdict. The empty optional means not asked
        // yet, which is different from a word judged wrong.
        QCOMPARE(voikko.knownVerdict(word), std::nullopt);
        QCOMPARE(voikko.spells(word), known);
        // The second answer is the kept verdict.
        QCOMPARE(voikko.knownVerdict(word), std::optional<bool>(known));
        QCOMPARE(voikko.spells(word), known);
    }

    void suggestsTheBestFirstWithinTheLimit()
    {
        Voikko voikko;
        const QStringList all = voikko.suggestions("kirjstoissa", 8);
        QVERIFY(!all.isEmpty());
        QCOMPARE(all.first(), QString("kirjastoissa"));
        QVERIFY(all.size() <= 8);
        // The limit cuts from the end: 1 leaves the best suggestion and 0 leaves none.
        QCOMPARE(voikko.suggestions("kirjstoissa", 1), QStringList{"kirjastoissa"});
        QVERIFY(voikko.suggestions("kirjstoissa", 0).isEmpty());
    }

    void analysesBaseFormsAndCompoundParts_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("baseForm");
        QTest::addColumn<QStringList>("wordBases");
        QTest::newRow("stem change") << "kädessä"
                                     << "käsi" << QStringList{"käsi"};
        QTest::newRow("a verb's past") << "juoksin"
                                       << "juosta" << QStringList{"juosta"};
        QTest::newRow("a compound") << "kirjastokortissa"
                                    << "kirjastokortti" << QStringList{"kirjasto", "kortti"};
    }
    void analysesBaseFormsAndCompoundParts()
    {
        QFETCH(QString, word);
        QFETCH(QString, baseForm);
        QFETCH(QStringList, wordBases);
        Voikko voikko;
        const QList<WordAnalysis> readings = voikko.analyse(word);
        // A word may have several readings, so the expected one only has to be among them.
        QVERIFY(readings.contains(WordAnalysis{baseForm, wordBases}));
    }

    void analysesNothingOfAnUnknownWord()
    {
        Voikko voikko;
        QVERIFY(voikko.analyse("kirjstoissa").isEmpty());
    }

    void readsWordBases_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QStringList>("bases");
        QTest::newRow("one part") << "+käsi(käsi)" << QStringList{"käsi"};
        QTest::newRow("two parts") << "+kirjasto(kirjasto)+kortti(kortti)"
                                   << QStringList{"kirjasto", "kortti"};
        // The value splits at the plus signs. kirja is taken from its brackets, and sto, which has
        // none, stands for itself.
        QTest::newRow("a part without a base") << "+kirja(kirja)+sto" << QStringList{"kirja", "sto"};
        // Empty brackets yield no part at all, not an empty string, so talo is the only base.
        QTest::newRow("an empty base") << "+()+talo(talo)" << QStringList{"talo"};
        QTest::newRow("nothing") << "" << QStringList{};
    }
    void readsWordBases()
    {
        QFETCH(QString, value);
        QFETCH(QStringList, bases);
        // A static call on the text alone, so this test needs no dictionary.
        QCOMPARE(Voikko::basesOf(value), bases);
    }

    void aFolderWithoutTheDictionaryLeavesItUnavailable()
    {
        QTemporaryDir empty;
        Voikko::setDictionaryFolder(empty.path());
        Voikko voikko;
        QVERIFY(!voikko.isAvailable());
        // The reason names the folder with the platform's own separators and ends as a sentence
        // does.
        QVERIFY(voikko.unavailableReason().contains(QDir::toNativeSeparators(empty.path())));
        QVERIFY(voikko.unavailableReason().endsWith(u'.'));
        // Nothing is called wrong, suggested or analysed.
        QVERIFY(voikko.spells("kirjstoissa"));
        // Known without having been asked, unlike the empty answer that a fresh Voikko with a
        // dictionary gives in judgesFinnishWords().
        QCOMPARE(voikko.knownVerdict("kirjstoissa"), std::optional<bool>(true));
        QVERIFY(voikko.suggestions("kirjstoissa", 8).isEmpty());
        QVERIFY(voikko.analyse("kädessä").isEmpty());
    }

    void aFolderHoldingTheDictionaryIsUsed()
    {
        // A copy of the installed dictionary in a folder of its own.
        QTemporaryDir folder;
        const QString from = QStringLiteral("/usr/lib/voikko/5/mor-standard");
        // Voikko is given the folder above 5/mor-standard, so the copy has to keep that path under
        // it.
        const QString to = folder.filePath("5/mor-standard");
        QVERIFY(QDir().mkpath(to));
        // If the installed folder is missing, the list is empty and nothing is copied; the test
        // then fails at isAvailable().
        for (const QString& name : QDir(from).entryList(QDir::Files))
            QVERIFY(QFile::copy(from + u'/' + name, to + u'/' + name));
        Voikko::setDictionaryFolder(folder.path());
        Voikko voikko;
        QVERIFY2(voikko.isAvailable(), qPrintable(voikko.unavailableReason()));
        QVERIFY(voikko.unavailableReason().isEmpty());
        // A rejected word proves that the copied dictionary is in use, as without one this word
        // passes.
        QVERIFY(!voikko.spells("kirjstoissa"));
    }
};

MIRVANO_TEST_MAIN(TestVoikko)
#include "tst_voikko.moc"
