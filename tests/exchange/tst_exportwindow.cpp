/*
 * Drives the export from the main window as a user would, with scripted answers in place of real
 * dialogs. A test first queues its answers in the order the program will ask, then starts the
 * export, and only after it returns looks at what was asked and at the file. The scripts find the
 * dialog's controls by object name, so renaming one there breaks these tests. One test needs no
 * dialog and checks how a target's ending follows the chosen format.
 */
#include "exchange/exportcommands.h"
#include "exchange/exporttargetname.h"
#include "exchange/exportwindow.h"
#include "exchangefixtures.h"
#include "mainwindowfixture.h"
#include "testmain.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace mirvano;
using namespace mirvano::test;

// "Vie..." from the menu: the window, the question before a file is replaced, the closing word.
class TestExportWindow : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        fx = std::make_unique<MainWindowFixture>();
        cardFile = makeExchangeCardFile(fx->env, QStringLiteral("kortit.crf"));
        QVERIFY(fx->start(cardFile));
        // Made active by hand, as a window in a test run need not get the focus by itself.
        QApplication::setActiveWindow(fx->window.get());
    }
    void cleanup()
    {
        // The window goes before the check, so the check for answers left over cannot rely on the
        // fixture.
        fx.reset();
        MIRVANO_VERIFY_PROMPTS_SETTLED();
    }

    void theTargetFollowsTheFormat_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("expected");
        QTest::newRow("another format's ending") << "/k/kortit.html"
                                                 << "/k/kortit.pdf";
        QTest::newRow("no ending") << "/k/kortit"
                                   << "/k/kortit.pdf";
        // An ending that belongs to no export format is taken as the user's wish and kept.
        QTest::newRow("an ending of the user's own") << "/k/kortit.sivu"
                                                     << "/k/kortit.sivu";
        // The dot in the folder's name must not be mistaken for the file's ending.
        QTest::newRow("a dotted folder") << "/k.d/kortit"
                                         << "/k.d/kortit.pdf";
        // An empty path stays empty; adding the ending would make a file named just .pdf.
        QTest::newRow("empty") << ""
                               << "";
    }
    void theTargetFollowsTheFormat()
    {
        QFETCH(QString, path);
        QFETCH(QString, expected);
        QCOMPARE(ExportTargetName::forFormat(path, ExportFormat::Pdf), expected);
    }

    void theMenuExportsTheWholeCardFile()
    {
        QAction* exportAction = fx->action(Command::ExportCards);
        QVERIFY(exportAction->isEnabled());
        QCOMPARE(exportAction->text(), QStringLiteral("Vie..."));
        QString proposed;
        // Both flags start at the value the test does not want, so a dialog that never opened
        // fails the checks below.
        bool styleWhileHtml = true;
        bool listedOffered = true;
        const QString target = fx->env.path(QStringLiteral("ulos.md"));
        // Queued before the trigger, because the window and the closing message both come up while
        // the trigger is still running.
        fx->prompts.answerDialog([&](QDialog& dialog) {
            // A cast of a reference throws when another kind of dialog is shown, so the script
            // cannot go on with the wrong one.
            auto& window = dynamic_cast<ExportWindow&>(dialog);
            proposed = window.target();
            // Read before another format is clicked, as the state belongs to the format the window
            // opens with.
            styleWhileHtml = dialog.findChild<QComboBox*>("pdfTyyli")->isEnabled();
            listedOffered = dialog.findChild<QRadioButton*>("vieLoydetyt")->isEnabled();
            dialog.findChild<QRadioButton*>("muoto_md")->click();
            // Set after the format, so the typed path has the last word even where a change of
            // format alters the ending.
            dialog.findChild<QLineEdit*>("vientiTiedosto")->setText(target);
            dialog.findChild<QPushButton*>("vientiVie")->click();
            return dialog.result();
        });
        fx->prompts.answer(PromptAnswer::Ok);
        exportAction->trigger();
        // The proposal takes the card file's folder and name and the ending of the first format:
        // kortit.crf gives kortit.html.
        QCOMPARE(proposed, fx->env.path(QStringLiteral("kortit.html")));
        QVERIFY(!styleWhileHtml);
        QVERIFY(!listedOffered);
        QVERIFY(contentsOf(target).startsWith("## Ensimm"));
        QCOMPARE(fx->prompts.asked().last().text,
                 QStringLiteral("Kortteja vietiin 3 tiedostoon\n%1.").arg(target));
    }

    // No keeps the old file and returns to the window; Yes replaces it.
    void anExistingFileIsAskedAbout()
    {
        const QString target = fx->env.makeFile(QStringLiteral("vanha.txt"), "vanha\n");
        int windows = 0;
        // Fills in everything each time it runs, so it works the same in a window shown again as
        // in a new one.
        const auto script = [&](QDialog& dialog) {
            ++windows;
            dialog.findChild<QRadioButton*>("muoto_txt")->click();
            dialog.findChild<QLineEdit*>("vientiTiedosto")->setText(target);
            dialog.findChild<QPushButton*>("vientiVie")->click();
            return dialog.result();
        };
        // The order matters: the window, No to replacing, the window once more, then Cancel, which
        // ends the export without a third window. That is why two windows are counted.
        fx->prompts.answerDialog(script);
        fx->prompts.answer(PromptAnswer::No);
        fx->prompts.answerDialog(script);
        fx->prompts.answer(PromptAnswer::Cancel);
        fx->window->exports().exportCards();
        QCOMPARE(windows, 2);
        QCOMPARE(contentsOf(target), QByteArray("vanha\n"));
        const ScriptedPrompts::Question& question = fx->prompts.asked().last();
        QCOMPARE(question.text,
                 QStringLiteral("Tiedosto on jo olemassa. Haluatko korvata vanhan tiedoston?"));
        // The button that Enter would press must not be the one that destroys the old file.
        QCOMPARE(question.defaultButton, PromptDefault::Harmless);

        fx->prompts.answerDialog(script);
        fx->prompts.answer(PromptAnswer::Yes);
        // Yes goes straight on to writing, so the next thing to answer is the closing message.
        fx->prompts.answer(PromptAnswer::Ok);
        fx->window->exports().exportCards();
        QVERIFY(contentsOf(target).startsWith("Ensimm"));
    }

    // From "Etsi kaikki": the cards it lists, in table order, whatever order it lists them in.
    void theListedCardsAreExportedAlone()
    {
        const QString target = fx->env.path(QStringLiteral("loydetyt.csv"));
        bool listedChosen = false;
        fx->prompts.answerDialog([&](QDialog& dialog) {
            listedChosen = dialog.findChild<QRadioButton*>("vieLoydetyt")->isChecked();
            dialog.findChild<QRadioButton*>("muoto_csv")->click();
            dialog.findChild<QLineEdit*>("vientiTiedosto")->setText(target);
            dialog.findChild<QPushButton*>("vientiVie")->click();
            return dialog.result();
        });
        fx->prompts.answer(PromptAnswer::Ok);
        // The cards are given backwards on purpose. Giving a list must also make the window open
        // with the listed cards chosen.
        fx->window->exports().exportCards(QList<qint64>{3, 2});
        QVERIFY(listedChosen);
        const QByteArray csv = contentsOf(target);
        // Card 2 has to come before card 3 in spite of the list. The first place is above 0 since
        // a heading row comes first.
        QVERIFY(csv.indexOf("Kuvallinen") > 0 && csv.indexOf("Kuvallinen") < csv.indexOf("Erikoinen"));
        QVERIFY(!csv.contains("Ensimm"));
    }

    void aFailureIsSaidInFinnish()
    {
        // The folders on the way to the file do not exist, so it cannot be created.
        const QString target = fx->env.path(QStringLiteral("ei/ole/kansiota.txt"));
        fx->prompts.answerDialog([&](QDialog& dialog) {
            dialog.findChild<QLineEdit*>("vientiTiedosto")->setText(target);
            dialog.findChild<QPushButton*>("vientiVie")->click();
            return dialog.result();
        });
        fx->prompts.answer(PromptAnswer::Ok);
        fx->window->exports().exportCards();
        const ScriptedPrompts::Question& said = fx->prompts.asked().last();
        QVERIFY2(said.text.startsWith(QStringLiteral("Kortteja ei voitu viedä tiedostoon")),
                 qPrintable(said.text));
        QCOMPARE(said.icon, PromptIcon::Exclamation);
    }

private:
    std::unique_ptr<MainWindowFixture> fx;
    QString cardFile;
};

MIRVANO_TEST_MAIN(TestExportWindow)
#include "tst_exportwindow.moc"
