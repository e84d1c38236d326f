// The active template through the main window: the template of a card file, the default
// template at start, "Lisää malli", the button "Lisää" and automatic adding.
#include "cards/cardfiles.h"
#include "editing/richtextbox.h"
#include "mainwindowfixture.h"
#include "templaterows.h"
#include "templates/activetemplate.h"
#include "testmain.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

using namespace mirvano;
using namespace mirvano::test;

// Each test builds its own MainWindowFixture as a local, so the window is gone before cleanup()
// checks the prompts. Answers are queued in the fixture before the action that asks, since the
// question comes up while that action is still running.
class TestApplyTemplates : public QObject {
    Q_OBJECT

    static QString store(MainWindowFixture& fx) { return fx.env.programFolder() + "/mallit.mdb"; }

    // The file name is queued first, because openWithDialog() asks for it during the call.
    static void open(MainWindowFixture& fx, const QString& file)
    {
        fx.prompts.answerFile(file);
        fx.window->cardFiles().openWithDialog();
    }

private Q_SLOTS:
    void cleanup() { MIRVANO_VERIFY_PROMPTS_SETTLED(); }

    // The rows pin down the comparison: the name must match letter for letter, but the file's
    // extension counts as small letters. So OSOITE.CRF loads the template "OSOITE.crf" and not the
    // one stored as "OSOITE.CRF".
    void cardFileLoadsTheTemplateNamedExactlyLikeIt_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("loaded");
        QTest::newRow("same name") << "Osoiterekisteri.crf"
                                   << "Osoiterekisteri.crf" << true;
        QTest::newRow("small first letter in the store") << "osoiterekisteri.crf"
                                                         << "Osoiterekisteri.crf" << false;
        QTest::newRow("capital file, small extension") << "OSOITE.crf"
                                                       << "OSOITE.CRF" << true;
        QTest::newRow("capital file, capital extension") << "OSOITE.CRF"
                                                         << "OSOITE.CRF" << false;
        QTest::newRow("apostrophe") << "O'Brien.crf"
                                    << "O'Brien.crf" << true;
    }

    void cardFileLoadsTheTemplateNamedExactlyLikeIt()
    {
        QFETCH(QString, stored);
        QFETCH(QString, file);
        QFETCH(bool, loaded);
        MainWindowFixture fx;
        QVERIFY(fx.start());
        // "Muu" comes first as a decoy: a lookup that fell back on the first row would show "muu"
        // in place of an empty title.
        QVERIFY(TemplateRows::set(store(fx),
                                  {{"Muu", "muu", "", ""}, {stored, "oma otsikko", "oma teksti", ""}}));
        // Earlier text in the title shows that a card file without a template of its own empties
        // the active one, and does not just leave it alone.
        fx.window->activeTemplate().title().setPlainText("aiempi");
        // The card file lies in a subfolder, so the match has to be made on the file name without
        // its path.
        QDir().mkpath(fx.env.path("kansio"));
        open(fx, fx.env.makeCardFile("kansio/" + file, QStringList{"A"}));
        QCOMPARE(fx.session().cardFilePath(), fx.env.path("kansio/" + file));
        QCOMPARE(fx.window->activeTemplate().title().toPlainText(),
                 loaded ? QString("oma otsikko") : QString());
        QCOMPARE(fx.window->activeTemplate().text().toPlainText(),
                 loaded ? QString("oma teksti") : QString());
    }

    // Two templates compete at start: the one named in the settings and the one named like the
    // card file. Both the store and the setting are written before start(), which is when they
    // take effect.
    void defaultTemplateOverridesTheCardFilesOwnAtStart()
    {
        MainWindowFixture fx;
        QVERIFY(
            TemplateRows::set(store(fx), {{"Kirja", "Kirjan nimi", "", ""}, {"Resepti.crf", "Oma", "", ""}}));
        const QString file = fx.env.makeCardFile("Resepti.crf", QStringList{"Pulla"});
        // Written with a small letter while the store has "Kirja": the default template is found
        // regardless of case, unlike the template of a card file.
        fx.settings.write("Startup", "OletusMalli", "kirja");
        QVERIFY(fx.start(file));
        QCOMPARE(fx.window->activeTemplate().title().toPlainText(), QString("Kirjan nimi"));
        // Without a default template the card file's own stays active.
        fx.settings.write("Startup", "OletusMalli", "");
        fx.restart();
        QVERIFY(fx.start(file));
        QCOMPARE(fx.window->activeTemplate().title().toPlainText(), QString("Oma"));
    }

    // The refusal must come before any change, so the card is still being browsed and its title is
    // untouched after the message.
    void addTemplateWithNothingActiveSaysSoAndChangesNothing()
    {
        MainWindowFixture fx;
        QVERIFY(fx.start(fx.env.makeCardFile("Kortit.crf", QStringList{"Eka"})));
        QVERIFY(!fx.window->activeTemplate().isActivated());
        fx.prompts.answer(PromptAnswer::Ok);
        fx.action(Command::AddTemplate)->trigger();
        const ScriptedPrompts::Question& asked = fx.prompts.asked().constLast();
        QCOMPARE(asked.text, QString("Mallia ei ole aktivoitu. Valitse malli painamalla vaihda -nappulaa tai "
                                     "vaihda malli erikoistoiminnot -valikosta."));
        QCOMPARE(asked.title, QString("Info"));
        QCOMPARE(asked.icon, PromptIcon::Information);
        QCOMPARE(fx.mode(), CardMode::Browsing);
        QCOMPARE(fx.boxText(1), QString("Eka"));
    }

    // The three blanks in the title count as no text, so the card keeps "Otsikko" while the text
    // and source are replaced. The card is left open for editing, not saved.
    void addTemplateReplacesOnlyTheNonBlankParts()
    {
        MainWindowFixture fx;
        QVERIFY(fx.start(
            fx.env.makeCardFile("Kortit.crf", QList<CardRow>{{"Otsikko", "Teksti", "Lähde", "", ""}})));
        ActiveTemplate& active = fx.window->activeTemplate();
        active.title().setPlainText("   ");
        active.text().setPlainText("Mallin teksti");
        active.source().setPlainText("Mallin lähde");
        // trigger() does nothing on a disabled action, so this check tells a disabled command from
        // one that failed.
        QVERIFY(fx.action(Command::AddTemplate)->isEnabled());
        fx.action(Command::AddTemplate)->trigger();
        QCOMPARE(fx.mode(), CardMode::EditingCard);
        QCOMPARE(fx.boxText(1), QString("Otsikko"));
        QCOMPARE(fx.boxText(2), QString("Mallin teksti"));
        QCOMPARE(fx.boxText(3), QString("Mallin lähde"));
        // The user saves it with the card's own button.
        fx.button("UniNappi")->click();
        // Still one row: the edit was saved into the same card and no second one was added.
        QCOMPARE(TestEnvironment::rowsOf(fx.session().cardFilePath()).size(), 1);
        QCOMPARE(fx.boxText(2), QString("Mallin teksti"));
    }

    // With no card to put the template into, the command only begins a new card. The text box
    // stays empty although the active template has a text.
    void addTemplateOnACardFileWithoutCardsStartsANewCardOnly()
    {
        MainWindowFixture fx;
        QVERIFY(fx.start(fx.env.makeCardFile("Tyhja.crf", QStringList{})));
        fx.window->activeTemplate().text().setPlainText("Mallin teksti");
        fx.action(Command::AddTemplate)->trigger();
        QCOMPARE(fx.mode(), CardMode::AddingCard);
        QCOMPARE(fx.boxText(2), QString());
    }

    // Goes through the buttons beside the card, with the card already open for editing. The first
    // click finds no active template; the second, after one is activated in the editor, fills all
    // three boxes.
    void addButtonAppliesAndChangeButtonOpensTheEditor()
    {
        MainWindowFixture fx;
        QVERIFY(fx.start(fx.env.makeCardFile("Kortit.crf", QStringList{"Eka"})));
        QVERIFY(fx.session().beginEdit());
        // Nothing active: the message, then nothing to put in.
        fx.prompts.answer(PromptAnswer::Ok);
        fx.button("nLisääMalli")->click();
        QCOMPARE(fx.boxText(1), QString("Eka"));
        // "Vaihda": activate the first template and put it in.
        fx.prompts.answerDialog([](QDialog& dialog) {
            dialog.findChild<QPushButton*>("Command3")->click();
            return dialog.result();
        });
        fx.button("Command5")->click();
        QCOMPARE(fx.window->activeTemplate().title().toPlainText(), QString("Otsikko"));
        fx.button("nLisääMalli")->click();
        QCOMPARE(fx.boxText(1), QString("Otsikko"));
        QCOMPARE(fx.boxText(2), QString("Kirjoita tähän kortin teksti."));
        QCOMPARE(fx.boxText(3), QString("Lähde"));
    }

    // Automatic adding differs from the "Lisää malli" command in that blank parts are copied as
    // well: the single space ends up in the title box, where the command would have skipped it.
    void automaticAddingCopiesAllThreeParts()
    {
        MainWindowFixture fx;
        QVERIFY(fx.start(fx.env.makeCardFile("Kortit.crf", QStringList{"Eka"})));
        ActiveTemplate& active = fx.window->activeTemplate();
        // A blank title part that carries a format: it is copied too.
        QTextCursor cursor(&active.title());
        QTextCharFormat big;
        big.setFontPointSize(20);
        cursor.insertText(" ", big);
        active.text().setPlainText("Mallin teksti");
        active.source().setPlainText("Mallin lähde");
        fx.widget<QCheckBox>("Check1")->setChecked(true);
        // The same button that saves a card being edited starts a new one while browsing, and that
        // start is what brings the template in.
        fx.button("UniNappi")->click();
        QCOMPARE(fx.mode(), CardMode::AddingCard);
        QCOMPARE(fx.boxText(1), QString(" "));
        // The copied parts count as changes to the new card, even the one that is only a space.
        QVERIFY(fx.box(1)->isModified());
        QCOMPARE(fx.boxText(2), QString("Mallin teksti"));
        QCOMPARE(fx.boxText(3), QString("Mallin lähde"));
    }

    // The check box and its label are separate widgets that must give the same hint, hence the
    // shared text in the last two rows.
    void hintBarNamesTheControlUnderThePointer_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("hint");
        QTest::addColumn<QString>("title");
        QTest::newRow("Vaihda") << "Command5"
                                << "Vaihda valmis malli."
                                << "Vaihda";
        QTest::newRow("Lisää") << "nLisääMalli"
                               << "Lisää malli korttiin."
                               << "Lisää";
        const QString automatic = "Lisää malli korttiin automaattisesti, heti kun luot uuden kortin.";
        QTest::newRow("box") << "Check1" << automatic << "Auto. Lis.";
        QTest::newRow("label") << "Label6" << automatic << "Auto. Lis.";
    }

    void hintBarNamesTheControlUnderThePointer()
    {
        QFETCH(QString, control);
        QFETCH(QString, hint);
        QFETCH(QString, title);
        MainWindowFixture fx;
        QVERIFY(fx.start(fx.env.makeCardFile("Kortit.crf", QStringList{"Eka"})));
        fx.action(Command::HintBar)->trigger();
        QVERIFY(fx.session().beginEdit());
        // The event is made by hand and sent straight to the widget, so the test needs no real
        // pointer and works offscreen.
        QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), QPointF(2, 2), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        // sendEvent() returns after the event is handled, so the labels can be read at once. The
        // name goes as UTF-8 because "nLisääMalli" is not plain ASCII.
        QApplication::sendEvent(fx.widget(control.toUtf8().constData()), &move);
        QCOMPARE(fx.widget<QLabel>("Vihje")->text(), hint);
        QCOMPARE(fx.widget<QLabel>("vihje2")->text(), title);
    }

    // The store is missing from the start, and both the default template and the card file's own
    // would be looked up in it. One answer is queued, for the one message expected.
    void unreadableStoreIsSaidOnceAndTheProgramGoesOn()
    {
        MainWindowFixture fx;
        QVERIFY(QFile::remove(store(fx)));
        const QString file = fx.env.makeCardFile("Kortit.crf", QStringList{"Eka"});
        fx.settings.write("Startup", "OletusMalli", "Kirja");
        fx.prompts.answer(PromptAnswer::Ok);
        QVERIFY(fx.start(file));
        QCOMPARE(fx.prompts.messages().size(), 1);
        QVERIFY(fx.prompts.messages().constFirst().startsWith("Mallitiedostoa ei voitu lukea:"));
        QCOMPARE(fx.boxText(1), QString("Eka"));
        // Opening another card file looks for its template again, but the count of messages must
        // stay at one.
        open(fx, fx.env.makeCardFile("Toinen.crf", QStringList{"Toka"}));
        QCOMPARE(fx.prompts.messages().size(), 1);
        QCOMPARE(fx.boxText(1), QString("Toka"));
        // The failed reads must not leave a new, empty store behind.
        QVERIFY(!QFile::exists(store(fx)));
    }
};

// The .moc include below is needed because the class with Q_OBJECT is defined in a .cpp file.
MIRVANO_TEST_MAIN(TestApplyTemplates)
#include "tst_applytemplates.moc"
