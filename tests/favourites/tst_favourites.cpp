/*
 * Drives a whole main window through MainWindowFixture and checks the favourite slots, their
 * pop-up menu and manager dialog, and the list of recent files. A test writes card files and
 * settings first, starts the window on them, queues the answers to coming questions in fx.prompts
 * and then triggers commands. Results are read back from the places that must agree: the stored
 * settings, the preferences in memory and the menu items. Slots count from 0 in the settings keys
 * and in the code but from 1 in the command names and captions, while the recent keys Pika1 to
 * Pika4 count from 1.
 */
#include "editing/richtextbox.h"
#include "favourites/favouritecommands.h"
#include "favourites/favouritesmanager.h"
#include "favourites/recentlist.h"
#include "mainwindowfixture.h"
#include "platform/systempath.h"
#include "templates/activetemplate.h"
#include "testmain.h"
#include "ui/commandregistry.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <cstdio>
#include <sys/stat.h>

using namespace mirvano;
using test::MainWindowFixture;

namespace {
// Starts the window on Eka.crf with Kirja.crf ("Kirjat") in the given slot; Kirja.crf's path, or
// empty when the window did not start.
QString startWithFavourite(MainWindowFixture& fx, int slot)
{
    const QString first = fx.env.makeCardFile("Eka.crf", QStringList{"Ensimmäinen"});
    const QString favourite = fx.env.makeCardFile("Kirja.crf", QStringList{"Kalevala"});
    // Both keys must be there before fx.start, since the window takes up its slots as it starts.
    // Slot 1, for example, is stored as Pikanimi1 and Pikakortti1 and opened by
    // Command::OpenFavourite2.
    fx.settings.write("Startup", QString("Pikanimi%1").arg(slot), "Kirjat");
    fx.settings.write("Startup", QString("Pikakortti%1").arg(slot), favourite);
    return fx.start(first) ? favourite : QString();
}

// Alt+S in the title box, as a keyboard user opens the favourites pop-up; whether it showed.
bool popUpFromTheTitleBox(MainWindowFixture& fx)
{
    fx.window->activateWindow();
    // A widget has the keyboard focus only while its window is active, so the activation is waited
    // for before the focus is set.
    if (!QTest::qWaitForWindowActive(fx.window.get()))
        return false;
    fx.box(1)->setFocus();
    QTest::keyClick(fx.box(1), Qt::Key_S, Qt::AltModifier);
    // The menu may show only after the key press has been handled, so its visibility is polled;
    // false comes back when the wait runs out.
    return QTest::qWaitFor(
        [&fx] { return fx.window->commands().menu(Command::FavouritesPopup)->isVisible(); });
}

// The five pop-up items as (caption, enabled).
QList<std::pair<QString, bool>> popupItems(const MainWindowFixture& fx)
{
    // Read from the commands' actions and not from the menu on screen, so this works while the
    // pop-up is closed.
    QList<std::pair<QString, bool>> items;
    for (int i = 0; i < Preferences::favouriteCount; ++i) {
        const QAction* item = fx.action(openFavouriteCommand(i));
        items.append({item->text(), item->isEnabled()});
    }
    return items;
}

// A text file, a FIFO (a read would never end), a folder or a device, named like a card file.
QString notACardFile(MainWindowFixture& fx, const QString& kind)
{
    const QString target = fx.env.path("kohde.crf");
    if (kind == "text")
        return fx.env.makeFile("teksti.crf", "ei kortisto");
    // A plain open for reading would wait here for a writer that never comes, so a window that
    // tried it would hang the test.
    if (kind == "fifo")
        return ::mkfifo(QFile::encodeName(target).constData(), 0600) == 0 ? target : QString();
    if (kind == "folder")
        return QDir().mkpath(target) ? target : QString();
    // Every other kind, "device" among them, ends here. Reading /dev/zero never meets an end
    // either.
    return QStringLiteral("/dev/zero");
}

// The captions of the entries on show, in menu order. Hidden places are left out, so the result
// has no gaps. Captions equal the paths only while these are short and hold no ampersand.
QStringList visibleRecentItems(const MainWindowFixture& fx)
{
    QStringList shown;
    for (int i = 0; i < Preferences::recentCount; ++i) {
        const QAction* item = fx.action(recentFileCommand(i));
        if (item->isVisible())
            shown << item->text();
    }
    return shown;
}

// Never returns null: qFatal ends the whole test program when the control is missing, so callers
// use the result unchecked. QVERIFY would not do here, as it leaves the function with a bare
// return and this one has a value to give.
template <class T> T* child(QDialog& dialog, const char* name)
{
    T* found = dialog.findChild<T*>(QString::fromUtf8(name));
    if (!found)
        qFatal("no control %s", name);
    return found;
}
} // namespace

// Every test builds its own MainWindowFixture, so slots and recent entries reach another window
// only within one test, by fx.restart.
class TestFavourites : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this after every test function and every data row, so the prompts are checked
    // for each row by itself, when the function's own fixture has already been destroyed.
    void cleanup() { MIRVANO_VERIFY_PROMPTS_SETTLED(); }

    void addingAsksANameAndStoresTheSlot()
    {
        MainWindowFixture fx;
        const QString file = fx.env.makeCardFile("Kirjasto.crf", QStringList{"Eka"});
        QVERIFY(fx.start(file));
        QVERIFY(fx.action(Command::AddFavouriteMenu)->isEnabled());
        // The answer is queued before the command is triggered, because the question comes up
        // inside trigger and is over when trigger returns.
        fx.prompts.answerText("Kirjat");
        fx.action(Command::AddFavourite3)->trigger();
        const auto& q = fx.prompts.asked().constLast();
        QCOMPARE(q.text, "Pikanäppäin korttistolle: " + file);
        // The question counts from 1 and the settings from 0: AddFavourite3 asks for place 3 and
        // stores Pikanimi2 and Pikakortti2. The proposed name is the file's name without .crf.
        QCOMPARE(q.title, QString("Anna nimi suosikkien paikalle 3:"));
        QCOMPARE(q.proposed, QString("Kirjasto"));
        QCOMPARE(fx.settings.read("Startup", "Pikanimi2"), QString("Kirjat"));
        QCOMPARE(fx.settings.read("Startup", "Pikakortti2"), file);
        QCOMPARE(popupItems(fx)[2], std::make_pair(QString("Kirjat"), true));
        // A slot in use is replaced without a question; one card file may stand in every slot.
        for (int slot = 0; slot < Preferences::favouriteCount; ++slot) {
            // All slots are filled before any is read back, so a slot that spoiled an earlier one
            // would be caught. Index 2 still holds "Kirjat" from above and is overwritten here.
            fx.prompts.answerText(QString("Nimi %1").arg(slot));
            fx.window->favourites().addOpenCardFile(slot);
        }
        for (int slot = 0; slot < Preferences::favouriteCount; ++slot) {
            QCOMPARE(fx.window->preferences().value().favourites[slot].file, file);
            QCOMPARE(popupItems(fx)[slot].first, QString("Nimi %1").arg(slot));
        }
        // The slots survive a restart.
        fx.restart();
        // Started without a card file, so the name and the enabled item can only come from the
        // stored slots.
        QVERIFY(fx.start());
        QCOMPARE(popupItems(fx)[4], std::make_pair(QString("Nimi 4"), true));
    }

    // A slot's name shows in the menu as typed, within a width: a name of a page gives way in its
    // middle, an ampersand stays a letter.
    void namesShowInTheMenuWithinAWidth_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::newRow("plain") << "Kirjat"
                               << "Kirjat";
        // Qt takes a single ampersand in an action's text as the mark of a shortcut letter; a
        // doubled one is drawn as one ampersand.
        QTest::newRow("ampersand") << "Kirjat & lehdet"
                                   << "Kirjat && lehdet";
        // The longest name that shows whole. One row further the caption has 39 letters, the
        // ellipsis and 40 letters, again 80 characters.
        QTest::newRow("80 characters") << QString(80, 'a') << QString(80, 'a');
        QTest::newRow("200,000 characters") << QString(100000, 'a') + QString(100000, 'b')
                                            << QString(39, 'a') + QChar(0x2026) + QString(40, 'b');
    }
    void namesShowInTheMenuWithinAWidth()
    {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        MainWindowFixture fx;
        QVERIFY(fx.start(fx.env.makeCardFile("Kirjasto.crf", QStringList{"Eka"})));
        fx.prompts.answerText(name);
        fx.action(Command::AddFavourite1)->trigger();
        QCOMPARE(popupItems(fx)[0].first, caption);
        // The tool tip takes the name as it is: not shortened, and with its ampersand single.
        QCOMPARE(fx.action(Command::OpenFavourite1)->toolTip(), name);
        // The name itself is kept whole.
        QCOMPARE(fx.window->preferences().value().favourites[0].name, name);
    }

    void cancelledOrEmptyNameChangesNothing_data()
    {
        QTest::addColumn<bool>("cancel");
        QTest::newRow("cancelled") << true;
        QTest::newRow("empty answer") << false;
    }

    void cancelledOrEmptyNameChangesNothing()
    {
        QFETCH(bool, cancel);
        MainWindowFixture fx;
        // The slot is filled beforehand, as an empty slot left empty would prove nothing. The path
        // leads to no file, which does not matter while nobody opens it.
        fx.settings.write("Startup", "Pikanimi0", "Vanha");
        fx.settings.write("Startup", "Pikakortti0", "/vanha.crf");
        QVERIFY(fx.start(fx.env.makeCardFile("A.crf", QStringList{"a"})));
        if (cancel)
            fx.prompts.cancelInput();
        else
            fx.prompts.answerText("");
        fx.action(Command::AddFavourite1)->trigger();
        // The name is checked in the stored settings and the path in memory, so a change to either
        // copy of the slot can show.
        QCOMPARE(fx.settings.read("Startup", "Pikanimi0"), QString("Vanha"));
        QCOMPARE(fx.window->preferences().value().favourites[0].file, QString("/vanha.crf"));
    }

    void withNoCardFileOpenAddingDoesNothing()
    {
        MainWindowFixture fx;
        QVERIFY(fx.start());
        QVERIFY(!fx.action(Command::AddFavouriteMenu)->isEnabled());
        // Called past the disabled menu, to check that the manager itself asks nothing and stores
        // nothing when there is no card file to add.
        fx.window->favourites().addOpenCardFile(0);
        QVERIFY(fx.prompts.asked().isEmpty());
        QVERIFY(fx.window->preferences().value().favourites[0].name.isEmpty());
    }

    void openingASlotOpensItsCardFileAndItsTemplateButNotTheRecentList()
    {
        MainWindowFixture fx;
        const QString favourite = startWithFavourite(fx, 1);
        QVERIFY(!favourite.isEmpty());
        // Text put in the active template beforehand, so that its emptying can be seen below.
        fx.window->activeTemplate().title().setPlainText("vanha malli");
        fx.action(Command::OpenFavourite2)->trigger();
        QCOMPARE(fx.session().cardFilePath(), favourite);
        QCOMPARE(fx.window->windowTitle(), favourite + " - Mirvano");
        QCOMPARE(fx.boxText(1), QString("Kalevala"));
        // The store has no template "Kirja.crf": the active one empties.
        QVERIFY(fx.window->activeTemplate().title().toPlainText().isEmpty());
        // Neither Eka.crf, opened at the start, nor the favourite has entered the list. entries()
        // gives four places, with an empty string for a free one.
        QCOMPARE(fx.window->recentList().entries(), (QStringList{"", "", "", ""}));
    }

    void aSlotWhoseFileHasGoneIsEmptied()
    {
        MainWindowFixture fx;
        const QString open = fx.env.makeCardFile("Auki.crf", QStringList{"Auki"});
        const QString gone = fx.env.makeCardFile("Poissa.crf", QStringList{"x"});
        fx.settings.write("Startup", "Pikanimi4", "Poissa");
        fx.settings.write("Startup", "Pikakortti4", gone);
        QVERIFY(fx.start(open));
        // Removed only after the start, so the slot still stands enabled in the menu and the loss
        // is met when it is opened.
        QVERIFY(QFile::remove(gone));
        fx.prompts.answer(PromptAnswer::Ok);
        fx.action(Command::OpenFavourite5)->trigger();
        const auto& q = fx.prompts.asked().constLast();
        QCOMPARE(q.text, QString("Korttitiedostoa ei löytynyt.\nSuosikki poistetaan."));
        QCOMPARE(q.icon, PromptIcon::None);
        QCOMPARE(popupItems(fx)[4], std::make_pair(QString("[Paikka 5]"), false));
        // "<absent>" is the value to be read when the key is missing. An empty string instead
        // shows that the slot's keys stay in the settings with empty values.
        QCOMPARE(fx.settings.read("Startup", "Pikanimi4", "<absent>"), QString());
        QCOMPARE(fx.settings.read("Startup", "Pikakortti4", "<absent>"), QString());
        QCOMPARE(fx.session().cardFilePath(), open);
    }

    // A favourite or a recent entry that names something other than a card file is said, and the
    // open card file and the slot or entry stay.
    void whatIsNoCardFileIsSaidAndKept_data()
    {
        QTest::addColumn<Command>("opening");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("said");
        // Two ways to open times four kinds of target make eight rows. The list's name goes into
        // the row's name only; the test itself gets the command.
        for (const auto& [opening, list] : {std::pair(Command::OpenFavourite1, "favourite"),
                                            std::pair(Command::RecentFile1, "recent entry")}) {
            QTest::addRow("%s, a text file", list) << opening << "text"
                                                   << "ei ole Mirvanon kortisto";
            QTest::addRow("%s, a FIFO, which would never end a read", list) << opening << "fifo"
                                                                            << "ei ole tavallinen tiedosto";
            QTest::addRow("%s, a folder", list) << opening << "folder"
                                                << "on kansio eikä kortisto";
            QTest::addRow("%s, a device", list) << opening << "device"
                                                << "ei ole tavallinen tiedosto";
        }
    }

    void whatIsNoCardFileIsSaidAndKept()
    {
        QFETCH(Command, opening);
        QFETCH(QString, kind);
        QFETCH(QString, said);
        MainWindowFixture fx;
        const QString open = fx.env.makeCardFile("Auki.crf", QStringList{"Auki"});
        const QString target = notACardFile(fx, kind);
        // The same target goes into favourite 1 and into the first recent entry, so one set-up
        // serves both commands, and the last checks can look at both lists whichever was used.
        fx.settings.write("Startup", "Pikanimi0", "Kohde");
        fx.settings.write("Startup", "Pikakortti0", target);
        fx.settings.write("Pikat", "Pika1", target);
        QVERIFY(fx.start(open));
        fx.prompts.answer(PromptAnswer::Ok);
        fx.action(opening)->trigger();
        // Exactly one message: the refusal is said once, and no question about removing the slot
        // follows it.
        QCOMPARE(fx.prompts.asked().size(), 1);
        QCOMPARE(fx.prompts.asked().constLast().title, QString("Avaa kortisto"));
        QVERIFY2(fx.prompts.asked().constLast().text.contains(said),
                 qPrintable(fx.prompts.asked().constLast().text));
        QCOMPARE(fx.session().cardFilePath(), open);
        QCOMPARE(fx.boxText(1), QString("Auki"));
        // Unlike a favourite whose file has gone, which is emptied, this one keeps its slot:
        // something still stands at the path.
        QCOMPARE(fx.window->preferences().value().favourites[0].file, target);
        QCOMPARE(fx.window->recentList().entries().constFirst(), target);
    }

    void emptyingOneSlotAndAll()
    {
        MainWindowFixture fx;
        for (int i = 0; i < Preferences::favouriteCount; ++i) {
            fx.settings.write("Startup", QString("Pikanimi%1").arg(i), QString("N%1").arg(i));
            // No such files exist. The slots still show as enabled after the start, so a slot's
            // file is not looked for until it is opened.
            fx.settings.write("Startup", QString("Pikakortti%1").arg(i), QString("/k/%1.crf").arg(i));
        }
        QVERIFY(fx.start());
        fx.action(Command::RemoveFavourite2)->trigger();
        // Emptying one slot asks nothing; only emptying them all does.
        QVERIFY(fx.prompts.asked().isEmpty());
        QCOMPARE(popupItems(fx)[1], std::make_pair(QString("[Paikka 2]"), false));
        QCOMPARE(fx.settings.read("Startup", "Pikakortti1", "<absent>"), QString());
        QCOMPARE(popupItems(fx)[0], std::make_pair(QString("N0"), true));

        // No comes before Yes, while there are still slots to lose. Index 1 is empty by now, so
        // the check after the refusal looks at another slot, index 3.
        fx.prompts.answer(PromptAnswer::No);
        fx.action(Command::RemoveAllFavourites)->trigger();
        const auto& q = fx.prompts.asked().constLast();
        QCOMPARE(q.title, QString("Varoitus"));
        QCOMPARE(q.text, QString("Poistetaanko kaikki suosikit (huom! tämä ei poista tiedostoja levyltä.)"));
        QCOMPARE(q.buttons, PromptButtons::YesNo);
        QCOMPARE(q.defaultButton, PromptDefault::Harmless);
        QCOMPARE(popupItems(fx)[3], std::make_pair(QString("N3"), true));

        fx.prompts.answer(PromptAnswer::Yes);
        fx.action(Command::RemoveAllFavourites)->trigger();
        for (int i = 0; i < Preferences::favouriteCount; ++i) {
            // Each caption falls back to the slot's own number, counted from 1: index 0 gives
            // "[Paikka 1]" and index 4 "[Paikka 5]".
            QCOMPARE(popupItems(fx)[i], std::make_pair(QString("[Paikka %1]").arg(i + 1), false));
            QCOMPARE(fx.settings.read("Startup", QString("Pikanimi%1").arg(i), "<absent>"), QString());
            QCOMPARE(fx.settings.read("Startup", QString("Pikakortti%1").arg(i), "<absent>"), QString());
        }
    }

    void editModeDisablesTheSlotsButNotTheirMenus()
    {
        MainWindowFixture fx;
        const QString file = fx.env.makeCardFile("A.crf", QStringList{"a"});
        fx.settings.write("Startup", "Pikanimi0", "A");
        fx.settings.write("Startup", "Pikakortti0", file);
        QVERIFY(fx.start(file));
        // While a card is being edited no other card file may be opened, so the slots are
        // disabled. Adding and managing favourites leave the open card file alone and stay
        // enabled.
        QVERIFY(fx.session().beginEdit());
        QVERIFY(!fx.action(Command::OpenFavourite1)->isEnabled());
        QVERIFY(fx.action(Command::AddFavouriteMenu)->isEnabled());
        QVERIFY(fx.action(Command::FavouritesManager)->isEnabled());
        // Filling a slot while editing does not make the slots openable.
        fx.prompts.answerText("B");
        fx.action(Command::AddFavourite2)->trigger();
        QCOMPARE(fx.action(Command::OpenFavourite2)->text(), QString("B"));
        QVERIFY(!fx.action(Command::OpenFavourite2)->isEnabled());
        QVERIFY(fx.session().save());
        // Saving ends the edit and enables the slots again, the one filled meanwhile included.
        QVERIFY(fx.action(Command::OpenFavourite1)->isEnabled());
        QVERIFY(fx.action(Command::OpenFavourite2)->isEnabled());
    }

    void toolbarImagePopsUpTheFavouritesMenu()
    {
        MainWindowFixture fx;
        QVERIFY(fx.start());
        QMenu* popup = fx.window->commands().menu(Command::FavouritesPopup);
        fx.action(Command::ShowFavourites)->trigger();
        // The menu may open after trigger has returned, so it is waited for. It is closed again
        // before the fixture goes.
        QTRY_VERIFY(popup->isVisible());
        popup->close();
    }

    // A keyboard user reaches the slots too: Alt+S in a card box pops the menu up under the image
    // without touching the card, and the arrows and Enter open a slot.
    void altSPopsUpTheMenuUnderTheImageAndTheKeysOpenASlot()
    {
        MainWindowFixture fx;
        const QString favourite = startWithFavourite(fx, 0);
        QVERIFY(!favourite.isEmpty());
        QVERIFY(popUpFromTheTitleBox(fx));
        QMenu* popup = fx.window->commands().menu(Command::FavouritesPopup);
        // Alt+S must neither begin an edit nor leave a letter in the title box, though the box had
        // the focus when it was pressed.
        QCOMPARE(fx.mode(), CardMode::Browsing);
        QCOMPARE(fx.boxText(1), QString("Ensimmäinen"));
        const QWidget* image = fx.widget("iSuosikit");
        // A menu is a window of its own with its position in screen coordinates, hence
        // mapToGlobal. QRect's bottom is the last row inside the rectangle: under an image 32
        // pixels high the menu starts at the image's row 31.
        QCOMPARE(popup->pos(), image->mapToGlobal(image->rect().bottomLeft()));
        // Opened from the keyboard, its first item stands highlighted; past the separator, slot 1.
        QCOMPARE(popup->activeAction(), fx.action(Command::FavouritesPopupManager));
        // One press is enough, as QMenu steps over separators.
        QTest::keyClick(popup, Qt::Key_Down);
        QCOMPARE(popup->activeAction(), fx.action(Command::OpenFavourite1));
        QTest::keyClick(popup, Qt::Key_Return);
        // Waited for, since the card file may open only after the key press has been handled and
        // the menu has closed.
        QTRY_COMPARE(fx.session().cardFilePath(), favourite);
        QCOMPARE(fx.boxText(1), QString("Kalevala"));
    }

    // Any slot is two keys away: Alt+S, then the slot's number; an empty slot's number does nothing.
    void aSlotsNumberOpensItFromThePopup_data()
    {
        QTest::addColumn<int>("slot");
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<bool>("opens");
        // The slot column is the index that startWithFavourite fills and the key is the number a
        // user sees, so index 0 goes with key 1.
        QTest::newRow("1 opens slot 1") << 0 << Qt::Key_1 << true;
        QTest::newRow("5 opens slot 5") << 4 << Qt::Key_5 << true;
        // Index 2, the third slot, is filled, while key 2 means the empty second slot. The key
        // must not slide on to the next slot that has a file.
        QTest::newRow("an empty slot's number") << 2 << Qt::Key_2 << false;
        // The fifth slot is filled so that a 6 taken for the last slot would open something and be
        // noticed.
        QTest::newRow("no sixth slot") << 4 << Qt::Key_6 << false;
    }
    void aSlotsNumberOpensItFromThePopup()
    {
        QFETCH(int, slot);
        QFETCH(Qt::Key, key);
        QFETCH(bool, opens);
        MainWindowFixture fx;
        const QString favourite = startWithFavourite(fx, slot);
        QVERIFY(!favourite.isEmpty());
        // Kept for the rows where nothing may open; there the path of Eka.crf must still be the
        // open one afterwards.
        const QString before = fx.session().cardFilePath();
        QVERIFY(popUpFromTheTitleBox(fx));
        QMenu* popup = fx.window->commands().menu(Command::FavouritesPopup);
        QTest::keyClick(popup, key);
        if (opens) {
            QTRY_COMPARE(fx.session().cardFilePath(), favourite);
            QVERIFY(!popup->isVisible());
        } else {
            QCOMPARE(fx.session().cardFilePath(), before);
            // A key that opens nothing may leave the menu on the screen, so it is closed here.
            popup->close();
        }
    }

    // Wherever the focus stands in the window, browsing or editing, Alt+S reaches the menu.
    void altSPopsUpTheMenuFromEveryPlace_data()
    {
        QTest::addColumn<QString>("place");
        QTest::addColumn<bool>("editing");
        // One row for each kind of place while browsing; the two rows after the loop repeat text
        // boxes during an edit, where key presses would otherwise change the card.
        for (const char* place : {"Text1", "Text2", "Text3", "Combo1", "Option1", "UniNappi"})
            QTest::addRow("%s, browsing", place) << QString::fromLatin1(place) << false;
        QTest::newRow("Text2, editing") << "Text2" << true;
        QTest::newRow("Text3, editing") << "Text3" << true;
    }
    void altSPopsUpTheMenuFromEveryPlace()
    {
        QFETCH(QString, place);
        QFETCH(bool, editing);
        MainWindowFixture fx;
        QVERIFY(!startWithFavourite(fx, 0).isEmpty());
        fx.window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(fx.window.get()));
        if (editing)
            QVERIFY(fx.session().beginEdit());
        auto* focused = fx.window->findChild<QWidget*>(place);
        QVERIFY(focused);
        focused->setFocus();
        // A widget with a focus proxy hands the focus on to it, so the proxy is what Qt reports as
        // focused. The check makes sure that the key below really starts from the place in
        // question.
        QCOMPARE(QApplication::focusWidget(), focused->focusProxy() ? focused->focusProxy() : focused);
        QMenu* popup = fx.window->commands().menu(Command::FavouritesPopup);
        // Sent to the widget that has the focus, where a key from a real keyboard would go, and
        // not to the window.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::AltModifier);
        QTRY_VERIFY(popup->isVisible());
        popup->close();
        QCOMPARE(fx.mode(), editing ? CardMode::EditingCard : CardMode::Browsing);
    }

    void managerStoresTheChosenSlotAndTheWindowReadsItBack()
    {
        MainWindowFixture fx;
        const QString file = fx.env.makeCardFile("Kirjat.crf", QStringList{"a"});
        fx.settings.write("Startup", "Pikanimi0", "Eka");
        fx.settings.write("Startup", "Pikakortti0", "/k/eka.crf");
        QVERIFY(fx.start());
        // This only queues the function. It runs when the command below opens the dialog, while
        // trigger has not yet returned, so the references it takes to fx and file are still good.
        fx.prompts.answerDialog([&](QDialog& dialog) {
            // The checks stand in an inner lambda because QCOMPARE and QVERIFY leave with a bare
            // return. That fits a function without a value, and after a failed check the dialog is
            // still closed below instead of staying open.
            [&] {
                auto* name = child<QLineEdit>(dialog, "Text1");
                auto* path = child<QLineEdit>(dialog, "Text2");
                auto* save = child<QPushButton>(dialog, "Command3");
                auto* remove = child<QPushButton>(dialog, "Command4");
                // Opens on slot 1 with its name and path; nothing to store yet.
                QCOMPARE(dialog.windowTitle(), QString("Suosikkienhallinta"));
                QCOMPARE(name->text(), QString("Eka"));
                QCOMPARE(path->text(), QString("/k/eka.crf"));
                QVERIFY(!save->isEnabled());
                QVERIFY(remove->isEnabled());
                child<QRadioButton>(dialog, "Option4")->click();
                // Queued for the click on Command1 further down, which asks for the file.
                fx.prompts.answerFile(file);
                QTest::keyClicks(name, "Nelonen");
                // A name alone cannot be stored; Command3 is enabled only when the slot has a path
                // as well.
                QVERIFY(!save->isEnabled());
                child<QPushButton>(dialog, "Command1")->click();
                QCOMPARE(path->text(), file);
                QCOMPARE(child<QWidget>(dialog, "Frame2")->property("title").toString(),
                         QString("Paikka 4:"));
                QVERIFY(save->isEnabled());
                save->click();
                // Slot 1 emptied but not stored: it stays as it was.
                child<QRadioButton>(dialog, "Option1")->click();
                // Clears slot 1 in the dialog only. Without a click on Command3 nothing is stored,
                // so the name and path must still be there at the end of the test.
                remove->click();
            }();
            child<QPushButton>(dialog, "Command2")->click();
            return dialog.result();
        });
        fx.action(Command::FavouritesManager)->trigger();
        // The dialog itself is prompt 0, and the file question asked from inside it is prompt 1.
        QCOMPARE(fx.prompts.asked()[1].title, QString("Valitse kortisto"));
        QCOMPARE(fx.prompts.asked()[1].file.filter, QString("Veltra kortisto (*.crf)|*.crf|"));
        QCOMPARE(fx.settings.read("Startup", "Pikanimi3"), QString("Nelonen"));
        QCOMPARE(fx.settings.read("Startup", "Pikakortti3"), file);
        QCOMPARE(fx.window->preferences().value().favourites[3].file, file);
        // The menu shows the new slot at once, without a restart, so the window has taken over
        // what the dialog stored.
        QCOMPARE(popupItems(fx)[3], std::make_pair(QString("Nelonen"), true));
        QCOMPARE(popupItems(fx)[0], std::make_pair(QString("Eka"), true));
        QCOMPARE(fx.settings.read("Startup", "Pikakortti0"), QString("/k/eka.crf"));
    }

    void managerRemoveThenSaveStoresTheEmptySlot()
    {
        MainWindowFixture fx;
        fx.settings.write("Startup", "Pikanimi0", "Eka");
        fx.settings.write("Startup", "Pikakortti0", "/k/eka.crf");
        QVERIFY(fx.start());
        fx.prompts.answerDialog([](QDialog& dialog) {
            // Command4 empties the fields and Command3 stores them. The two together empty the
            // slot, where Command4 alone, in the test above, changes nothing.
            child<QPushButton>(dialog, "Command4")->click();
            child<QPushButton>(dialog, "Command3")->click();
            // Leaving by reject does not take back what has been stored already.
            dialog.reject();
            return dialog.result();
        });
        // Opened by the pop-up's own manager command; the test above goes through the other one,
        // Command::FavouritesManager.
        fx.action(Command::FavouritesPopupManager)->trigger();
        QCOMPARE(fx.settings.read("Startup", "Pikanimi0", "<absent>"), QString());
        QCOMPARE(popupItems(fx)[0], std::make_pair(QString("[Paikka 1]"), false));
    }

    void recentEntryOpensWithoutReordering()
    {
        MainWindowFixture fx;
        const QString a = fx.env.makeCardFile("A.crf", QStringList{"a"});
        const QString b = fx.env.makeCardFile("B.crf", QStringList{"b"});
        const QString c = fx.env.makeCardFile("C.crf", QStringList{"c"});
        fx.settings.write("Pikat", "Pika1", a);
        fx.settings.write("Pikat", "Pika2", b);
        fx.settings.write("Pikat", "Pika3", c);
        QVERIFY(fx.start());
        QCOMPARE(visibleRecentItems(fx), (QStringList{a, b, c}));
        // RecentFile2 is the second entry, B. It opens but does not move to the front: the list
        // stays A, B, C and a free place.
        fx.action(Command::RecentFile2)->trigger();
        QCOMPARE(fx.session().cardFilePath(), b);
        QCOMPARE(fx.boxText(1), QString("b"));
        QCOMPARE(fx.window->recentList().entries(), (QStringList{a, b, c, ""}));
        // The open dialog proposes the reopened file next time.
        fx.prompts.cancelFile();
        fx.action(Command::OpenCardFile)->trigger();
        QCOMPARE(fx.prompts.asked().constLast().file.initialName, b);
    }

    void vanishedRecentEntriesCloseUpWithoutAMessage_data()
    {
        // Bare names, because a data function has no fixture and so no folder yet; the test makes
        // paths of them. chosen counts from 0.
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<int>("chosen");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<bool>("separator");
        QTest::newRow("second of four")
            << QStringList{"A", "B", "C", "D"} << 1 << QStringList{"A", "C", "D"} << true;
        // With the last entry gone the separator must go too, or it would divide nothing.
        QTest::newRow("the only entry") << QStringList{"A"} << 0 << QStringList{} << false;
    }

    void vanishedRecentEntriesCloseUpWithoutAMessage()
    {
        QFETCH(QStringList, names);
        QFETCH(int, chosen);
        QFETCH(QStringList, after);
        QFETCH(bool, separator);
        MainWindowFixture fx;
        const QString open = fx.env.makeCardFile("Auki.crf", QStringList{"auki"});
        QStringList paths;
        for (int i = 0; i < names.size(); ++i) {
            paths << fx.env.makeCardFile(names[i] + ".crf", QStringList{names[i]});
            fx.settings.write("Pikat", QString("Pika%1").arg(i + 1), paths[i]);
        }
        QVERIFY(fx.start(open));
        // Removed after the start, so the entry is still in the menu when it is chosen and its
        // loss is found only then.
        QVERIFY(QFile::remove(paths[chosen]));
        fx.action(recentFileCommand(chosen))->trigger();
        QStringList expected;
        for (const QString& name : after)
            expected << fx.env.path(name + ".crf");
        // In the first row B goes, and C and D move up behind A, so the menu has no hole in its
        // middle.
        QCOMPARE(visibleRecentItems(fx), expected);
        QCOMPARE(fx.action(Command::RecentFilesSeparator)->isVisible(), separator);
        QCOMPARE(fx.session().cardFilePath(), open);
        QVERIFY(fx.prompts.asked().isEmpty());
    }

    // An entry shows as its path within a width, an ampersand as itself, the whole path as its tool
    // tip; an entry of a hundred kilobytes that leads nowhere closes up like any vanished one.
    void recentEntriesShowWithinAWidth_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("caption");
        QTest::newRow("ampersand") << "/kortit/Kirjat & lehdet.crf"
                                   << "/kortit/Kirjat && lehdet.crf";
        // The path has 100,006 characters. The caption keeps 39 from the front, the slash and 38
        // letters, then the ellipsis and 40 from the end, 36 letters and ".crf": 80 in all, the
        // same width as a favourite's name.
        const QString longPath = "/" + QString(50000, 'a') + "/" + QString(50000, 'b') + ".crf";
        QTest::newRow("100 KB") << longPath
                                << "/" + QString(38, 'a') + QChar(0x2026) + QString(36, 'b') + ".crf";
    }
    void recentEntriesShowWithinAWidth()
    {
        QFETCH(QString, path);
        QFETCH(QString, caption);
        MainWindowFixture fx;
        const QString open = fx.env.makeCardFile("Auki.crf", QStringList{"auki"});
        fx.settings.write("Pikat", "Pika1", path);
        QVERIFY(fx.start(open));
        QCOMPARE(fx.action(Command::RecentFile1)->text(), caption);
        QCOMPARE(fx.action(Command::RecentFile1)->toolTip(), path);
        fx.action(Command::RecentFile1)->trigger();
        // No file stands at the path in either row, so choosing the entry removes it, and the
        // list, which had no other, shows nothing.
        QCOMPARE(visibleRecentItems(fx), QStringList());
        QCOMPARE(fx.session().cardFilePath(), open);
        QVERIFY(fx.prompts.asked().isEmpty());
    }

    // A name that is no UTF-8 (made on another system) is kept byte for byte through the stored
    // recent list and favourites, and both open its card file at the next start.
    void aCardFileWhoseNameIsNoUtf8OpensFromTheListsAfterARestart_data()
    {
        QTest::addColumn<Command>("opening");
        QTest::newRow("recent entry") << Command::RecentFile1;
        QTest::newRow("favourite") << Command::OpenFavourite1;
    }
    void aCardFileWhoseNameIsNoUtf8OpensFromTheListsAfterARestart()
    {
        QFETCH(Command, opening);
        MainWindowFixture fx;
        const QString made = fx.env.makeCardFile("vanha.crf", QStringList{"Vanha"});
        // In UTF-8 the byte E4 would have to be followed by two continuation bytes, and FF occurs
        // nowhere, so this name cannot be decoded. SystemPath carries the bytes in a QString and
        // gives them back.
        const QString odd = SystemPath::fromBytes(QFile::encodeName(fx.env.path("")) + "/kortit\xe4\xff.crf");
        // The card file is made under a plain name and then renamed by the system call, which
        // takes the bytes as they are.
        QVERIFY(::rename(QFile::encodeName(made).constData(), SystemPath::toBytes(odd).constData()) == 0);
        QVERIFY(fx.start());
        fx.prompts.answerFile(odd);
        // Opened through the dialog, because that way a file enters the recent list; opening a
        // favourite would not put it there.
        fx.action(Command::OpenCardFile)->trigger();
        QCOMPARE(fx.boxText(1), QString("Vanha"));
        fx.prompts.answerText("Vanhat");
        fx.action(Command::AddFavourite1)->trigger();
        // The recent list is written when the window closes, so the restart must come after it.
        // The favourite was stored as soon as it was named.
        QVERIFY(fx.window->close());
        fx.restart();
        // Another card file is open first, so the odd path can become the open one only through
        // the command under test.
        QVERIFY(fx.start(fx.env.makeCardFile("Muu.crf", QStringList{"Muu"})));
        QCOMPARE(fx.window->recentList().entries().constFirst(), odd);
        fx.action(opening)->trigger();
        QCOMPARE(fx.session().cardFilePath(), odd);
        QCOMPARE(fx.boxText(1), QString("Vanha"));
        // A refusal or an error would have left a message, so the empty list shows that the file
        // opened without complaint.
        QCOMPARE(fx.prompts.messages(), QStringList());
    }

    void openingThroughTheDialogPushesWithoutSearching()
    {
        MainWindowFixture fx;
        QStringList paths;
        for (const char* name : {"A", "B", "C", "D"})
            paths << fx.env.makeCardFile(QString(name) + ".crf", QStringList{name});
        // The list starts full with A, B, C and D, so a new entry has to push one out.
        for (int i = 0; i < 4; ++i)
            fx.settings.write("Pikat", QString("Pika%1").arg(i + 1), paths[i]);
        QVERIFY(fx.start());
        fx.prompts.answerFile(paths[1]);
        fx.action(Command::OpenCardFile)->trigger();
        // B goes in front although it stands in the list already: A, B and C move down one place,
        // D falls off the end, and B is there twice.
        QCOMPARE(visibleRecentItems(fx), (QStringList{paths[1], paths[0], paths[1], paths[2]}));
        // Written at the close and shown again at the next start.
        QVERIFY(fx.window->close());
        // Pika4 held D at the start and now holds C, so the shifted list, and not just its first
        // entry, has reached the settings.
        QCOMPARE(fx.settings.read("Pikat", "Pika4"), paths[2]);
        fx.restart();
        QVERIFY(fx.start());
        QCOMPARE(visibleRecentItems(fx), (QStringList{paths[1], paths[0], paths[1], paths[2]}));
    }
};

MIRVANO_TEST_MAIN(TestFavourites)
#include "tst_favourites.moc"
