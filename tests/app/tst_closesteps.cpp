/*
 * Checks what closing the main window asks, stores and leaves alone. The tests bring the window
 * into some state, such as an unsaved new card, an edited card or a minimised window, queue an
 * answer if a question is due, and close it. They then compare the result of close() with the
 * settings and the cards on disk. Two of them go on with restart() and a second start(), to see
 * that the written settings are also read back.
 */
#include "app/closesteps.h"
#include "cards/navigatorbar.h"
#include "editing/richtextbox.h"
#include "favourites/recentlist.h"
#include "mainwindowfixture.h"
#include "testmain.h"
#include "ui/hintbar.h"
#include "ui/toolbarimage.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace mirvano;
using test::MainWindowFixture;

class TestCloseSteps : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { MIRVANO_VERIFY_PROMPTS_SETTLED(); }

    // Both rows end with the one stored card; they differ in whether the window closes and the
    // settings get written.
    void pendingNewCard_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("closed");
        QTest::newRow("No keeps running") << int(PromptAnswer::No) << false;
        QTest::newRow("Yes closes and drops the card") << int(PromptAnswer::Yes) << true;
    }

    void pendingNewCard()
    {
        QFETCH(int, answer);
        QFETCH(bool, closed);
        MainWindowFixture fx;
        const QString file = fx.env.makeCardFile("A.crf", QStringList{"Yksi"});
        QVERIFY(fx.start(file));
        // The button puts the window into AddingCard, the state that makes close() ask. The text
        // set below exists only in the box until the card is added.
        fx.button("UniNappi")->click();
        QVERIFY((fx.mode() == CardMode::AddingCard));
        fx.box(1)->setText("Uusi kesken");
        // Gives the close a changed setting to store: "True" must appear after a Yes, and nothing
        // after a No.
        fx.action(Command::HintBar)->setChecked(true);
        fx.prompts.answer(PromptAnswer(answer));
        // QWidget::close() returns false when the close event was refused.
        QCOMPARE(fx.window->close(), closed);
        const auto& q = fx.prompts.asked().constLast();
        QCOMPARE(q.title, QString("Varoitus"));
        QCOMPARE(q.buttons, PromptButtons::YesNo);
        QCOMPARE(q.text,
                 QString("Olit kirjoittamassa uutta korttia. Mutta et tallentanut sitä.\nHaluatko varmasti "
                         "lopettaa Mirvanon ja samalla menettää kortin, jota et ole lisännyt kortistoon?"));
        // Yes throws the new card away and No leaves it unsaved, so the file has its one original
        // card either way.
        QCOMPARE(test::TestEnvironment::rowsOf(file).size(), 1);
        if (closed) {
            // Check1 was not ticked in this test, which is stored as "0"; exitSettingsAreWritten()
            // ticks it and expects "1".
            QCOMPARE(fx.settings.read("muut", "autolisaa"), QString("0"));
            QCOMPARE(fx.settings.read("Pikat", "Vihjepalkki"), QString("True"));
        } else {
            // A refused close writes nothing and keeps the new card with its text.
            QVERIFY(fx.window->isVisible());
            QVERIFY((fx.mode() == CardMode::AddingCard));
            QCOMPARE(fx.boxText(1), QString("Uusi kesken"));
            // The third argument is returned when the key does not exist. It tells a key that was
            // not written from one written with an empty value.
            QCOMPARE(fx.settings.read("Pikat", "Vihjepalkki", "<absent>"), QString("<absent>"));
        }
    }

    void exitSettingsAreWritten_data()
    {
        QTest::addColumn<QString>("windowSize");
        QTest::addColumn<bool>("lastStateWritten");
        // Only this size setting makes the close store the last window state; the other two fix
        // the size in advance.
        QTest::newRow("as last time") << "kutenviimeksi" << true;
        QTest::newRow("normal") << "normaali" << false;
        QTest::newRow("maximised") << "suurennettu" << false;
    }

    void exitSettingsAreWritten()
    {
        QFETCH(QString, windowSize);
        QFETCH(bool, lastStateWritten);
        MainWindowFixture fx;
        fx.settings.write("Startup", "ikkunankoko", windowSize);
        QVERIFY(fx.start());
        // The newest entry goes first, so pushing B and then A gives A as Pika1 and B as Pika2.
        fx.window->recentList().push("/a/B.crf");
        fx.window->recentList().push("/a/A.crf");
        fx.widget<QCheckBox>("Check1")->setChecked(true);
        fx.action(Command::HintBar)->trigger();
        QVERIFY(fx.window->close());
        QCOMPARE(fx.settings.read("Pikat", "Pika1"), QString("/a/A.crf"));
        QCOMPARE(fx.settings.read("Pikat", "Pika2"), QString("/a/B.crf"));
        // An unused place is written as an empty string, not left out; with the "<absent>" default
        // the two can be told apart.
        QCOMPARE(fx.settings.read("Pikat", "Pika3", "<absent>"), QString(""));
        QCOMPARE(fx.settings.read("Pikat", "Vihjepalkki"), QString("True"));
        QCOMPARE(fx.settings.read("muut", "autolisaa"), QString("1"));
        // The left side is true when the key exists, whatever its value.
        QCOMPARE(fx.settings.read("Startup", "viimeksiikkunankoko", "<absent>") != "<absent>",
                 lastStateWritten);

        // The next start shows the same two entries and the hint bar.
        fx.restart();
        // Two entries were stored, so the second menu item is visible and the third is not.
        QVERIFY(fx.start());
        QVERIFY(fx.action(Command::RecentFile2)->isVisible());
        QVERIFY(!fx.action(Command::RecentFile3)->isVisible());
        QVERIFY(fx.window->hintBar().isOn());
        // The same height is expected for all three size settings.
        QCOMPARE(fx.window->heightTwips(), 6520);
    }

    void minimisedAtExitOpensMinimised()
    {
        MainWindowFixture fx;
        QVERIFY(fx.start());
        fx.window->setWindowState(Qt::WindowMinimized);
        QVERIFY(fx.window->close());
        // "1" is the stored form of the minimised state, which the second start must turn back
        // into Qt::WindowMinimized. The test itself writes no ikkunankoko.
        QCOMPARE(fx.settings.read("Startup", "viimeksiikkunankoko"), QString("1"));
        fx.restart();
        QVERIFY(fx.start());
        QCOMPARE(fx.window->windowState(), Qt::WindowMinimized);
    }

    // Only Yes changes the stored card. No and Cancel both leave the old title, but Cancel also
    // keeps the window open.
    void editedCardIsNotLostSilently_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<QString>("storedTitle");
        QTest::newRow("yes stores") << int(PromptAnswer::Yes) << true << "Muutettu";
        QTest::newRow("no drops") << int(PromptAnswer::No) << true << "Alkuperäinen";
        QTest::newRow("cancel keeps running") << int(PromptAnswer::Cancel) << false << "Alkuperäinen";
    }

    void editedCardIsNotLostSilently()
    {
        QFETCH(int, answer);
        QFETCH(bool, closed);
        QFETCH(QString, storedTitle);
        MainWindowFixture fx;
        const QString file = fx.env.makeCardFile("A.crf", QStringList{"Alkuperäinen"});
        QVERIFY(fx.start(file));
        // Editing has to be started before the text is changed, so that close() finds a card in
        // edit and asks.
        QVERIFY(fx.session().beginEdit());
        fx.box(1)->setText("Muutettu");
        fx.prompts.answer(PromptAnswer(answer));
        QCOMPARE(fx.window->close(), closed);
        QCOMPARE(fx.prompts.asked().constLast().buttons, PromptButtons::YesNoCancel);
        const QString stored = test::TestEnvironment::rowsOf(file).constFirst().constFirst();
        // Looks for the first five letters, "Muute" or "Alkup", anywhere in the stored value. They
        // end before the "ä" of "Alkuperäinen", so the check does not depend on how that letter is
        // stored.
        QVERIFY2(stored.contains(storedTitle.left(5)), qPrintable(stored));
    }

    void quitProgramWritesTheRecentListEvenWhenTheCloseIsRefused()
    {
        MainWindowFixture fx;
        QVERIFY(fx.start(fx.env.makeCardFile("A.crf", QStringList{"Yksi"})));
        fx.window->recentList().push("/x/Q.crf");
        fx.button("UniNappi")->click();
        QCOMPARE(fx.mode(), CardMode::AddingCard);
        fx.prompts.answer(PromptAnswer::No);
        // quit() writes the recent list before it tries to close, so Pika1 is there although the
        // answer is No. The value autolisaa belongs to a close that goes through and must still be
        // absent.
        fx.window->closeSteps().quit();
        QVERIFY(fx.window->isVisible());
        QCOMPARE(fx.settings.read("Pikat", "Pika1"), QString("/x/Q.crf"));
        QCOMPARE(fx.settings.read("muut", "autolisaa", "<absent>"), QString("<absent>"));
    }
};

MIRVANO_TEST_MAIN(TestCloseSteps)
#include "tst_closesteps.moc"
