// Opening a card file of the older Windows program (a Jet database) on every way in.
#include "cards/cardfiles.h"
#include "favourites/recentlist.h"
#include "jettestdata.h"
#include "mainwindowfixture.h"
#include "testmain.h"

#include <QFile>
#include <QFileInfo>
#include <QTest>

using namespace mirvano;
using test::fileBytes;
using test::MainWindowFixture;
using test::ScriptedPrompts;

namespace {
// Dialog is the one way in that asks for a file first, so the scripted answers and the place of
// the Jet question in the record differ for it.
enum class Way { Dialog, Favourite, Recent, FileManager };
} // namespace

// Lets QTest carry the enum in a data column and QFETCH read it back. The macro has to stand at
// global scope, so it cannot move into the unnamed namespace with the enum.
Q_DECLARE_METATYPE(Way)

class TestJetOpening : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { MIRVANO_VERIFY_PROMPTS_SETTLED(); }

    void aJetFileAsksAndOpensItsConvertedCopy_data()
    {
        QTest::addColumn<Way>("way");
        QTest::addColumn<bool>("convert");
        QTest::addColumn<bool>("listed"); // the opening puts the file at the head of the recent list
        QTest::newRow("Avaa..., yes") << Way::Dialog << true << true;
        // In the two rows that decline, "listed" is not read: the recent list must then equal its
        // earlier state as a whole.
        QTest::newRow("Avaa..., no") << Way::Dialog << false << false;
        QTest::newRow("favourite, yes") << Way::Favourite << true << false;
        QTest::newRow("recent entry, no") << Way::Recent << false << false;
        QTest::newRow("file manager, yes") << Way::FileManager << true << true;
    }

    void aJetFileAsksAndOpensItsConvertedCopy()
    {
        QFETCH(Way, way);
        QFETCH(bool, convert);
        QFETCH(bool, listed);
        MainWindowFixture fx;
        // A card file is already open, so that a declined conversion has something to stay on:
        // card "Eka" of Auki.crf must still show afterwards.
        const QString open = fx.env.makeCardFile("Auki.crf", QStringList{"Eka"});
        QVERIFY(fx.start(open));
        const QString jet = fx.env.path("Vanhat.mdb");
        // The database is copied into the test's own folder because the converted file is expected
        // beside its source.
        QVERIFY(QFile::copy(test::jetTestFile("tietoa-jet3.mdb"), jet));
        const QByteArray original = fileBytes(jet);
        const QString converted = fx.env.path("Vanhat (muunnettu).crf");
        // Taken after start(), so whatever opening Auki.crf did to the list is already in it.
        const QStringList recentBefore = fx.window->recentList().entries();

        // Answers are queued in the order the questions come, before the call that asks them.
        // "Avaa..., yes" needs the file, Yes and Ok; "recent entry, no" needs only No.
        if (way == Way::Dialog)
            fx.prompts.answerFile(jet);
        fx.prompts.answer(convert ? PromptAnswer::Yes : PromptAnswer::No);
        if (convert)
            fx.prompts.answer(PromptAnswer::Ok);
        switch (way) {
        case Way::Dialog:
            fx.window->cardFiles().openWithDialog();
            break;
        case Way::Favourite:
            // open() tells whether a card file was opened, so its result must equal the answer
            // given: true after Yes, false after No.
            QCOMPARE(fx.window->cardFiles().open(jet, CardFiles::Source::Favourite), convert);
            break;
        case Way::Recent:
            QCOMPARE(fx.window->cardFiles().open(jet, CardFiles::Source::RecentEntry), convert);
            break;
        case Way::FileManager:
            QCOMPARE(fx.window->cardFiles().open(jet, CardFiles::Source::FileManager), convert);
            break;
        }

        const QList<ScriptedPrompts::Question>& asked = fx.prompts.asked();
        // The file dialog is recorded among the questions too. It takes index 0 on the Dialog way
        // and moves the Jet question to index 1.
        const ScriptedPrompts::Question& question = asked[way == Way::Dialog ? 1 : 0];
        QCOMPARE(question.icon, PromptIcon::Question);
        QCOMPARE(question.buttons, PromptButtons::YesNo);
        QVERIFY(question.text.contains("Jet 3"));
        QVERIFY(question.text.contains(converted));
        QCOMPARE(fileBytes(jet), original);
        if (convert) {
            QCOMPARE(fx.session().cardFilePath(), converted);
            QCOMPARE(fx.navigator().recordCount(), 2);
            QVERIFY(asked.constLast().text.contains("Kortteja: 2"));
            // Compared both ways: for "favourite, yes" the converted file is open, yet it must not
            // be at the head of the list.
            QCOMPARE(fx.window->recentList().entries().constFirst() == converted, listed);
        } else {
            QCOMPARE(fx.session().cardFilePath(), open);
            QCOMPARE(fx.boxText(1), QString("Eka"));
            QVERIFY(!QFileInfo::exists(converted));
            QCOMPARE(fx.window->recentList().entries(), recentBefore);
        }
        // Whatever the answer, the database itself never enters the recent list; at most its
        // converted copy does.
        QVERIFY(!fx.window->recentList().entries().contains(jet));
    }

    void aJetFileOnTheCommandLineOpensConverted()
    {
        MainWindowFixture fx;
        const QString jet = fx.env.path("Vanhat.mdb");
        QVERIFY(QFile::copy(test::jetTestFile("tietoa-jet3.mdb"), jet));
        // A converted copy from before: the new one takes the next name.
        const QString earlier = fx.env.makeCardFile("Vanhat (muunnettu).crf", QStringList{"Aiempi"});
        const QByteArray earlierBytes = fileBytes(earlier);
        // Both answers have to be waiting before start(), because the question and the report come
        // up while it runs.
        fx.prompts.answer(PromptAnswer::Yes);
        fx.prompts.answer(PromptAnswer::Ok);
        QVERIFY(fx.start(jet));
        // "Vanhat (muunnettu).crf" is taken, so the number 2 goes inside the brackets, and the
        // earlier copy must keep its bytes.
        QCOMPARE(fx.session().cardFilePath(), fx.env.path("Vanhat (muunnettu 2).crf"));
        QCOMPARE(fileBytes(earlier), earlierBytes);
    }

    // No at start-up: the window starts without a card file and says nothing more.
    void aJetFileOnTheCommandLineDeclinedOpensNothing()
    {
        MainWindowFixture fx;
        const QString jet = fx.env.path("Vanhat.mdb");
        QVERIFY(QFile::copy(test::jetTestFile("tietoa-jet3.mdb"), jet));
        fx.prompts.answer(PromptAnswer::No);
        fx.start(jet);
        QVERIFY(!fx.session().hasCardFile());
        // The single entry is the Jet question itself; a report after No would make it two.
        QCOMPARE(fx.prompts.asked().size(), 1);
        QVERIFY(!QFileInfo::exists(fx.env.path("Vanhat (muunnettu).crf")));
    }
};

MIRVANO_TEST_MAIN(TestJetOpening)
#include "tst_jetopening.moc"
