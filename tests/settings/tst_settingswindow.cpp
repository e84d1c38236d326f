/*
 * Drives the settings and colours windows through the main window's menu actions and checks what
 * ends up in the settings file, in the widgets and after a restart. A test builds the fixture, in
 * some cases with settings written before it starts, and queues answers for the dialogs and
 * prompts to come. It then triggers the action, and the queued script sets controls by object name
 * and closes the window with a button. Answers are used up while the trigger or click is still
 * running, so queueing has to come first. Stored values are read back afterwards.
 */
#include "editing/formatting.h"
#include "editing/richtextbox.h"
#include "mainwindowfixture.h"
#include "platform/twips.h"
#include "platform/widgetgeometry.h"
#include "settings/colourswindow.h"
#include "settings/passwordhash.h"
#include "settings/settingswindow.h"
#include "settings/vbcolour.h"
#include "testmain.h"
#include "ui/toolbarimage.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>

#include <functional>

using namespace mirvano;
using test::MainWindowFixture;

namespace {
// A file that cannot be opened reads as empty, so comparing two results does not tell a missing
// file from an empty one.
QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Searches all descendants for the object name and the type together: a line edit asked for as a
// QPushButton counts as missing. A miss ends the process through qFatal, so callers use the result
// without a null check.
template <class T> T* control(QWidget& window, const char* name)
{
    T* found = window.findChild<T*>(QString::fromLatin1(name));
    if (!found)
        qFatal("no control %s", name);
    return found;
}

// click() runs the connected slots before it returns, including a dialog they open, and does
// nothing on a disabled button. Answers to prompts the button raises are therefore queued before
// this call.
void click(QWidget& window, const char* name)
{
    control<QPushButton>(window, name)->click();
}

// Every key of the settings file, as "section/key".
QStringList storedKeys(const QString& file)
{
    QSettings settings(file, QSettings::IniFormat);
    return settings.allKeys();
}

// The labels that take the chosen text colour. Two colour tests go through the whole list, so a
// label added here is checked in both.
const char* const mainWindowLabels[] = {"Label1", "Label2", "Label3", "Label4",  "Label5", "Label6",
                                        "Label7", "Label8", "Label9", "Label10", "Label11"};
} // namespace

// Qt Test runs the private slots as tests, feeds a slot the rows of the function with the same
// name plus _data, and calls cleanup() after a test or row. The members above the slots are
// helpers and are not run.
class TestSettingsWindow : public QObject {
    Q_OBJECT

    std::unique_ptr<MainWindowFixture> fx;

    // For tests that need no settings in place beforehand. The others build the fixture
    // themselves, write to fx->settings and then start it, so that the start already sees the
    // stored values.
    void start()
    {
        fx = std::make_unique<MainWindowFixture>();
        QVERIFY(fx->start(fx->env.makeCardFile("Asetukset.crf", QStringList{"Eka", "Toka"})));
    }
    // Opens the settings window from the menu and runs script on it; returns the window's result.
    int inSettings(const std::function<void(SettingsWindow&)>& script)
    {
        // -1 is neither QDialog::Rejected (0) nor QDialog::Accepted (1), so getting it back means
        // that no dialog reached the handler.
        int result = -1;
        // The handler refers to locals of this function and has to run before it returns: it is
        // queued first and runs inside trigger(), so result is set once trigger() is done.
        fx->prompts.answerDialog([&](QDialog& dialog) {
            // The cast to a reference throws std::bad_cast if another dialog turns up, instead of
            // running the script on the wrong window. A failed check inside script returns from
            // script alone; the lines after it here still run.
            script(dynamic_cast<SettingsWindow&>(dialog));
            result = dialog.result();
            return result;
        });
        fx->action(Command::Settings)->trigger();
        return result;
    }
    // An absent key comes back as an empty string, which the password row "typed, not remembered"
    // relies on for S_alasana.
    QString stored(const char* key) { return fx->settings.read("Startup", QString::fromLatin1(key)); }

private Q_SLOTS:
    void cleanup()
    {
        // Without this, the next test's make_unique would build its fixture while the old one
        // still existed, since the assignment destroys the old one last.
        fx.reset();
        MIRVANO_VERIFY_PROMPTS_SETTLED();
    }

    void reopeningShowsWhatWasSaved()
    {
        start();
        const QString folder = fx->env.path("kortit");
        QVERIFY(QDir().mkpath(folder));
        inSettings([&](SettingsWindow& window) {
            QCOMPARE(window.objectName(), QString("Form4"));
            QCOMPARE(window.windowTitle(), QString("Asetukset"));
            // The design's height and a row below it for the spell check setting.
            QCOMPARE(window.height(), Twips::toPixels(5670 + 330));
            QVERIFY(window.width() >= Twips::toPixels(5730));
            // Every caption fits inside what holds it, whatever the font.
            for (const QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
                const bool pushButton = qobject_cast<const QPushButton*>(button);
                // A push button's caption is measured against the button's own width. For a check
                // box or radio button the left edge plus the size hint must stay inside the
                // parent: at x 20 with a hint of 150, the parent has to be at least 170 wide.
                const int needed = pushButton ? button->fontMetrics().horizontalAdvance(button->text())
                                              : button->x() + button->sizeHint().width();
                QVERIFY2(needed <= (pushButton ? button->width() : button->parentWidget()->width()),
                         qPrintable(button->objectName()));
            }
            control<QRadioButton>(window, "Option2")->setChecked(true);
            control<QCheckBox>(window, "Check3")->setChecked(false);
            control<QCheckBox>(window, "Check1")->setChecked(false);
            control<QCheckBox>(window, "Check4")->setChecked(false);
            control<QLineEdit>(window, "Text3")->setText("Resepti");
            control<QLineEdit>(window, "Oletus")->setText("/ei/ole.crf");
            // The folder is typed without a slash at its end and is expected back with one, both
            // in the settings file and in the box on reopening.
            control<QLineEdit>(window, "Text1")->setText(folder);
            click(window, "Command1");
        });
        QCOMPARE(stored("ikkunankoko"), QString("suurennettu"));
        QCOMPARE(stored("koko_p"), QString("f"));
        QCOMPARE(stored("Kuvat_k"), QString("f"));
        QCOMPARE(stored("TagTips"), QString("False"));
        QCOMPARE(stored("OletusMalli"), QString("Resepti"));
        QCOMPARE(stored("Oletus"), QString("/ei/ole.crf"));
        QCOMPARE(stored("OletusHak"), folder + "/");
        // The first round reads the running program's values, the second those loaded by the
        // restart that ends round one. Command2 closes without saving, so one round cannot put
        // right what the next is to check.
        for (int round = 0; round < 2; ++round) {
            inSettings([&](SettingsWindow& window) {
                QVERIFY(control<QRadioButton>(window, "Option2")->isChecked());
                QVERIFY(!control<QCheckBox>(window, "Check3")->isChecked());
                QVERIFY(!control<QCheckBox>(window, "Check1")->isChecked());
                QVERIFY(!control<QCheckBox>(window, "Check4")->isChecked());
                QCOMPARE(control<QLineEdit>(window, "Text3")->text(), QString("Resepti"));
                QCOMPARE(control<QLineEdit>(window, "Text1")->text(), folder + "/");
                click(window, "Command2");
            });
            // And after a restart, from the settings file.
            fx->restart();
            QVERIFY(fx->start());
        }
    }

    void bigBrowseButtonsShowAtOnce()
    {
        start();
        auto* navigator = fx->widget<QWidget>("Data1");
        // Pins the height before the change, so that 510 below proves a switch and not a size that
        // was there all along.
        QCOMPARE(WidgetGeometry::twipsOf(navigator).height(), 315);
        inSettings([](SettingsWindow& window) {
            control<QCheckBox>(window, "Check5")->setChecked(true);
            click(window, "Command1");
        });
        QCOMPARE(WidgetGeometry::twipsOf(navigator), QRect(45, 4980, 1800, 510));
        QCOMPARE(stored("Isommat_Napit"), QString("t"));
    }

    void passwordRules_data()
    {
        QTest::addColumn<QString>("storedBefore");
        QTest::addColumn<QString>("typed");
        // The answer to the reminder, when it is asked.
        QTest::addColumn<PromptAnswer>("reminder");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<QString>("asked");
        QTest::newRow("blanks, none stored") << ""
                                             << "   " << PromptAnswer::Ok
                                             << "Olet valinnut salasanan kysyttäväksi mutta et ole laittanut "
                                                "salasanaa. Valinta poistetaan."
                                             << true << "f";
        // Yes closes the window, sets S_alasana to t and stores a hash of the typed password.
        QTest::newRow("typed, remembered")
            << ""
            << "Kissa" << PromptAnswer::Yes << "Muistithan laittaa salasanan muistiin." << true << "t";
        // No stores neither the flag nor a hash, so S_alasana is expected to be empty.
        QTest::newRow("typed, not remembered")
            << ""
            << "Kissa" << PromptAnswer::No << "Muistithan laittaa salasanan muistiin." << false << "";
        // An empty box is accepted here because a hash exists already; in the first row, with none
        // stored, the password demand is dropped instead.
        QTest::newRow("empty box keeps the stored one")
            << "Koira"
            << "" << PromptAnswer::Yes << "Muistithan laittaa salasanan muistiin." << true << "t";
    }

    void passwordRules()
    {
        QFETCH(QString, storedBefore);
        QFETCH(QString, typed);
        QFETCH(PromptAnswer, reminder);
        QFETCH(QString, message);
        QFETCH(bool, closed);
        QFETCH(QString, asked);
        fx = std::make_unique<MainWindowFixture>();
        if (!storedBefore.isEmpty())
            fx->settings.write("Startup", "S_A_lasana", PasswordHash::make(storedBefore, 3));
        QVERIFY(fx->start());
        const QString hashBefore = stored("S_A_lasana");
        const int result = inSettings([&](SettingsWindow& window) {
            control<QRadioButton>(window, "Option1")->setChecked(true);
            // The box opens empty even in the row where a password is stored.
            QVERIFY(control<QLineEdit>(window, "Salasana")->text().isEmpty());
            control<QCheckBox>(window, "Check2")->setChecked(true);
            control<QLineEdit>(window, "Salasana")->setText(typed);
            fx->prompts.answer(reminder);
            // finished is emitted when the dialog closes, so the count tells closing (1) from
            // staying open (0). After a No, Command2 has to end the window so that the trigger can
            // return.
            QSignalSpy finished(&window, &QDialog::finished);
            click(window, "Command1");
            // A No to the reminder leaves the window open.
            QCOMPARE(finished.count(), closed ? 1 : 0);
            if (!closed)
                click(window, "Command2");
        });
        QCOMPARE(fx->prompts.messages().constLast(), message);
        QCOMPARE(result, int(closed ? QDialog::Accepted : QDialog::Rejected));
        // The start window size is stored first, whatever the answer.
        QCOMPARE(stored("ikkunankoko"), QString("normaali"));
        QCOMPARE(stored("S_alasana"), asked);
        const QString hash = stored("S_A_lasana");
        // The row "typed, remembered" gets here: Kissa must match the new hash. In the other rows,
        // with blanks, a No or an empty box, the hash must be the one from before the dialog,
        // which is empty except where Koira was stored.
        if (closed && !typed.trimmed().isEmpty()) {
            QVERIFY(PasswordHash::matches(typed, hash));
        } else {
            QCOMPARE(hash, hashBefore);
        }
        // The settings file never holds a password as typed.
        if (!typed.trimmed().isEmpty())
            QVERIFY(!bytesOf(fx->settings.fileName()).contains(typed.toUtf8()));
    }

    void peruutaChangesNothing()
    {
        start();
        // Pending writes go to disk before the snapshot; otherwise the sync after the dialog could
        // add them and look like a change the dialog made.
        fx->settings.sync();
        const QByteArray before = bytesOf(fx->settings.fileName());
        inSettings([](SettingsWindow& window) {
            control<QRadioButton>(window, "Option1")->setChecked(true);
            // Toggling makes a box differ from its loaded state whatever that was, so a value that
            // slipped through would show in the file.
            for (const char* name : {"Check1", "Check2", "Check3", "Check4", "Check5"})
                control<QCheckBox>(window, name)->toggle();
            for (const char* name : {"Oletus", "Text3", "Salasana", "Text1", "Text2"})
                control<QLineEdit>(window, name)->setText("muutettu");
            click(window, "Command2");
        });
        fx->settings.sync();
        QCOMPARE(bytesOf(fx->settings.fileName()), before);
        // The file alone would miss a change applied to the running program, so a preference in
        // memory is checked too.
        QVERIFY(!fx->window->preferences().value().bigBrowseButtons);
    }

    void fileButtonsTakeOnlyAnExistingChosenFile_data()
    {
        QTest::addColumn<QByteArray>("button");
        QTest::addColumn<QByteArray>("box");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("taken");
        QTest::newRow("card file") << QByteArray("Command3") << QByteArray("Oletus") << "kortit.crf" << true;
        QTest::newRow("card file missing")
            << QByteArray("Command3") << QByteArray("Oletus") << "poissa.crf" << false;
        QTest::newRow("card file pattern")
            << QByteArray("Command3") << QByteArray("Oletus") << "*.CRF" << false;
        // A null QString stands for a cancelled file dialog. An empty string that is not null
        // would be treated as a path below.
        QTest::newRow("card file cancelled")
            << QByteArray("Command3") << QByteArray("Oletus") << QString() << false;
        QTest::newRow("picture") << QByteArray("Command4") << QByteArray("Text2") << "tausta.bmp" << true;
        QTest::newRow("picture, all files")
            << QByteArray("Command4") << QByteArray("Text2") << "*.*" << false;
    }

    void fileButtonsTakeOnlyAnExistingChosenFile()
    {
        QFETCH(QByteArray, button);
        QFETCH(QByteArray, box);
        QFETCH(QString, answer);
        QFETCH(bool, taken);
        start();
        // Both files are left empty, because existence decides whether a choice is taken.
        // poissa.crf is not made, which is what its row needs.
        for (const char* name : {"kortit.crf", "tausta.bmp"}) {
            QFile file(fx->env.path(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        // A file name becomes a full path in the test's folder, while a pattern goes in as it is:
        // kortit.crf gets the folder in front, *.CRF stays *.CRF. A refused answer must leave the
        // box at "ennen".
        const bool isPath = !answer.isNull() && !answer.startsWith('*');
        const QString chosen = isPath ? fx->env.path(answer) : answer;
        inSettings([&](SettingsWindow& window) {
            control<QLineEdit>(window, box.constData())->setText("ennen");
            if (answer.isNull())
                fx->prompts.cancelFile();
            else
                fx->prompts.answerFile(chosen);
            click(window, button.constData());
            QCOMPARE(control<QLineEdit>(window, box.constData())->text(), taken ? chosen : QString("ennen"));
            click(window, "Command2");
        });
        // Checked for refused and cancelled rows as well, since the title and the starting pattern
        // depend on the button and not on the answer.
        const auto& request = fx->prompts.asked().constLast().file;
        QCOMPARE(request.title, QString(button == "Command3" ? "Oletus kortisto" : "Taustakuva"));
        QCOMPARE(request.initialName, QString(button == "Command3" ? "*.crf" : "*.bmp"));
    }

    void unreadableBackgroundPictureIsSaidAndTheRestSaved()
    {
        start();
        const QString broken = fx->env.path("rikki.bmp");
        QFile file(broken);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Plain text makes a file that exists but cannot be decoded as a picture. It is closed
        // before the window reads it, so that the bytes have left QFile's buffer.
        file.write("ei kuva");
        file.close();
        inSettings([&](SettingsWindow& window) {
            // Ok dismisses the message about the picture. The path is stored all the same, and
            // Check5 stands for the settings that have nothing to do with the picture.
            fx->prompts.answer(PromptAnswer::Ok);
            control<QLineEdit>(window, "Text2")->setText(broken);
            control<QCheckBox>(window, "Check5")->setChecked(true);
            click(window, "Command1");
        });
        QVERIFY(fx->prompts.messages().constLast().startsWith("Taustakuvaa ei voitu lukea"));
        QCOMPARE(stored("Tausta_k"), broken);
        QCOMPARE(stored("Isommat_Napit"), QString("t"));
    }

    void oletuksetWipesEverythingTheCloseStepsDoNotWriteAgain()
    {
        start();
        // Two values for the wipe to remove: neither key is in the list expected at the end.
        fx->settings.write("Startup", "OletusMalli", "Resepti");
        fx->settings.write("Startup", "Vari3", "65535");
        fx->settings.sync();
        inSettings([this](SettingsWindow& window) {
            // Answers are used in the order they are queued: Yes lets the wipe go ahead, Ok
            // dismisses the closing message, after which the main window is gone.
            fx->prompts.answer(PromptAnswer::Yes);
            fx->prompts.answer(PromptAnswer::Ok);
            click(window, "Command8");
        });
        QCOMPARE(fx->prompts.messages().constLast(),
                 QString("Kaikki merkinnät on poistettu. Mirvano lopettaa itsensä, kun painat ok."));
        QVERIFY(!fx->window->isVisible());
        fx->settings.sync();
        QStringList keys = storedKeys(fx->settings.fileName());
        // The sort is case-sensitive and puts capitals before small letters, so the sections come
        // as Pikat, Startup, muut. The expected list is written in that order.
        keys.sort();
        QCOMPARE(keys, (QStringList{"Pikat/Pika1", "Pikat/Pika2", "Pikat/Pika3", "Pikat/Pika4",
                                    "Pikat/Vihjepalkki", "Startup/viimeksiikkunankoko", "muut/autolisaa"}));
    }

    void oletuksetWipesNothingWhenTheEndIsRefused()
    {
        start();
        // An unfinished new card makes the program ask before it ends, and that question is the
        // one refused below.
        QVERIFY(fx->session().beginNewCard());
        fx->settings.write("Startup", "OletusMalli", "Resepti");
        fx->settings.sync();
        const QByteArray before = bytesOf(fx->settings.fileName());
        inSettings([this](SettingsWindow& window) {
            fx->prompts.answer(PromptAnswer::Yes);
            // "Olit kirjoittamassa uutta korttia...": No keeps the program and the new card.
            fx->prompts.answer(PromptAnswer::No);
            click(window, "Command8");
            // After the refusal the settings window is still open and has to be closed. Command2
            // writes nothing, so the byte comparison below still measures the wipe alone.
            click(window, "Command2");
        });
        fx->settings.sync();
        QCOMPARE(bytesOf(fx->settings.fileName()), before);
        QCOMPARE(fx->mode(), CardMode::AddingCard);
        QVERIFY(fx->window->isVisible());
    }

    void coloursShowAtOnceAndAfterARestart()
    {
        start();
        const QColor yellow(255, 255, 192);
        const QColor red(200, 0, 0);
        QString name;
        std::pair<QColor, QColor> swatches;
        fx->prompts.answerDialog([&](QDialog& dialog) {
            auto& window = dynamic_cast<ColoursWindow&>(dialog);
            name = window.objectName();
            fx->prompts.answerColour(yellow);
            click(window, "Command1");
            fx->prompts.answerColour(red);
            click(window, "Command3");
            // Copied out while the window is open, because the checks run after the trigger, when
            // the window may be gone.
            swatches = {window.backgroundSwatch(), window.labelSwatch()};
            click(window, "Command4");
            return window.result();
        });
        fx->action(Command::Colours)->trigger();
        QCOMPARE(name, QString("Form12"));
        QCOMPARE(swatches.first, yellow);
        QCOMPARE(swatches.second, red);
        // Used right after saving and again after the restart, so both moments are held to the
        // same colours.
        const auto verifyShown = [&] {
            for (int box = 1; box <= 3; ++box)
                QCOMPARE(fx->box(box)->palette().color(QPalette::Base), yellow);
            QCOMPARE(fx->widget<QComboBox>("Combo1")->palette().color(QPalette::Base), yellow);
            for (const char* label : mainWindowLabels)
                QCOMPARE(fx->widget<QLabel>(label)->palette().color(QPalette::WindowText), red);
        };
        verifyShown();
        // Parsed rather than compared as text, so the test depends on the colour and not on how it
        // is written.
        QCOMPARE(VbColour::parse(stored("Vari3")), std::optional<QColor>(yellow));
        QCOMPARE(VbColour::parse(stored("Vari")), std::optional<QColor>(red));
        fx->restart();
        QVERIFY(fx->start());
        verifyShown();
    }

    // The colour last chosen in a selection's colour dialog is the label swatch's at the colours
    // window's opening; its "Vaihda" makes its colour the dialogs' one even when the labels have it
    // already, and "Tallenna" stores the swatch.
    void theLabelSwatchIsTheDialogsColour()
    {
        const QColor red(200, 0, 0);
        const QColor blue(0, 0, 200);
        fx = std::make_unique<MainWindowFixture>();
        // The labels and the dialogs' colour both start red from this value. The toolbar picture
        // then turns the dialogs' colour blue, which sets up the difference the first colours
        // window must show.
        fx->settings.write("Startup", "Vari", VbColour::format(red));
        QVERIFY(fx->start(fx->env.makeCardFile("Asetukset.crf", QStringList{"Eka"})));
        QCOMPARE(fx->window->formatting().dialogColour(), red);
        // A widget gets the keyboard focus only in the active window, so the activation comes
        // before setFocus().
        QApplication::setActiveWindow(fx->window.get());
        fx->box(1)->setFocus();
        fx->prompts.answerColour(blue);
        fx->widget<ToolbarImage>("iVari")->click();
        QCOMPARE(fx->window->formatting().dialogColour(), blue);
        // Opens the colours window, runs script on it and returns the label swatch. The swatch is
        // read before the script, so the result is the colour at opening even when the script
        // changes it.
        const auto inColours = [this](const std::function<void(ColoursWindow&)>& script) {
            QColor swatch;
            fx->prompts.answerDialog([&](QDialog& dialog) {
                auto& window = dynamic_cast<ColoursWindow&>(dialog);
                swatch = window.labelSwatch();
                script(window);
                return window.result();
            });
            fx->action(Command::Colours)->trigger();
            return swatch;
        };
        // The swatch opens blue, from the selection's dialog, and not red like the labels.
        // Choosing red gives the labels nothing new, yet the dialogs' colour must turn red.
        QCOMPARE(inColours([this, red](ColoursWindow& window) {
                     fx->prompts.answerColour(red);
                     click(window, "Command3");
                     click(window, "Command5");
                 }),
                 blue);
        QCOMPARE(fx->window->formatting().dialogColour(), red);
        // A new background leaves the dialogs' colour as it was.
        fx->window->formatting().setDialogColour(blue);
        // Command3 is not clicked here, yet saving with Command4 stores the blue swatch as it
        // stands, and Vari and the labels turn blue with it.
        QCOMPARE(inColours([this](ColoursWindow& window) {
                     fx->prompts.answerColour(QColor(255, 255, 192));
                     click(window, "Command1");
                     click(window, "Command4");
                 }),
                 blue);
        QCOMPARE(fx->window->formatting().dialogColour(), blue);
        QCOMPARE(VbColour::parse(stored("Vari")), std::optional<QColor>(blue));
        for (const char* label : mainWindowLabels)
            QCOMPARE(fx->widget<QLabel>(label)->palette().color(QPalette::WindowText), blue);
    }

    void coloursFromTheSettingsWindowRestoreDefaultsWithoutStoring()
    {
        fx = std::make_unique<MainWindowFixture>();
        // 65535 is 0x00FFFF with red in the lowest byte: red 255, green 255, blue 0, the yellow
        // expected below.
        fx->settings.write("Startup", "Vari3", "65535");
        QVERIFY(fx->start());
        QCOMPARE(fx->box(1)->palette().color(QPalette::Base), QColor(255, 255, 0));
        QColor swatchAtOpening;
        inSettings([&](SettingsWindow& window) {
            // Queued inside the settings script because the colours window opens on top of the
            // settings window. Command6 means two things here: in the colours window it restores
            // the defaults, in the settings window it opens the colours window.
            fx->prompts.answerDialog([&swatchAtOpening](QDialog& dialog) {
                auto& colours = dynamic_cast<ColoursWindow&>(dialog);
                swatchAtOpening = colours.backgroundSwatch();
                click(colours, "Command6");
                click(colours, "Command5");
                return colours.result();
            });
            click(window, "Command6");
            click(window, "Command2");
        });
        QCOMPARE(swatchAtOpening, QColor(255, 255, 0));
        // Shown at once, not stored.
        QCOMPARE(fx->box(1)->palette().color(QPalette::Base), QPalette().color(QPalette::Base));
        QCOMPARE(stored("Vari3"), QString("65535"));
    }

    void unreadableStoredColoursFallBackToTheDefaults()
    {
        fx = std::make_unique<MainWindowFixture>();
        // Neither value can be read as a colour number. The box background and the label text must
        // then match the application's default palette, and no prompt is answered on the way.
        fx->settings.write("Startup", "Vari3", "keltainen");
        fx->settings.write("Startup", "Vari", "-");
        QVERIFY(fx->start());
        QCOMPARE(fx->box(2)->palette().color(QPalette::Base), QPalette().color(QPalette::Base));
        QCOMPARE(fx->widget<QLabel>("Label1")->palette().color(QPalette::WindowText),
                 QPalette().color(QPalette::WindowText));
    }
};

MIRVANO_TEST_MAIN(TestSettingsWindow)
#include "tst_settingswindow.moc"
