/*
 * Checks the welcome window as part of the running program: what opens it, what its actions do and
 * what it leaves in the settings. A test builds a fixture, writes settings, starts the main
 * window, queues a script for the next dialog and triggers the menu command, which opens the
 * window and runs the script in it. The order matters, because the script has to be waiting when
 * the dialog comes. Results often leave the script in local variables captured by reference and
 * are checked once the trigger has returned.
 */
#include "help/helpwindow.h"
#include "help/welcomewindow.h"
#include "mainwindowfixture.h"
#include "testmain.h"
#include "ui/commandregistry.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>

using namespace mirvano;
using namespace mirvano::test;
using Action = WelcomeWindow::Action;

namespace {
// Finds a descendant by object name and type together, so part<QCheckBox> also requires that
// "Check1" is a check box. A missing control ends the whole test program through qFatal, which is
// why callers use the result without a null check.
template <class T = QWidget> T* part(QWidget& window, const char* name)
{
    T* found = window.findChild<T*>(QString::fromLatin1(name));
    if (!found)
        qFatal("no control %s", name);
    return found;
}

void click(QWidget& window, const char* name)
{
    QTest::mouseClick(part(window, name), Qt::LeftButton, {}, QPoint(3, 3));
}

void movePointer(QWidget* widget)
{
    // No button is held, so this is plain hovering. The event is handled before sendEvent returns,
    // so the highlight can be read in the next statement.
    QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), widget->mapToGlobal(QPointF(2, 2)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

// The texts of the items a menu shows, a separator as "-".
QStringList shownItems(const QMenu* menu)
{
    QStringList items;
    for (const QAction* action : menu->actions()) {
        if (action->isVisible())
            items << (action->isSeparator() ? QStringLiteral("-") : action->text());
    }
    return items;
}

// What the main window's menu shows, by name and visibility.
QStringList visibility(const QMenu* menu)
{
    QStringList items;
    // Hidden actions stay in the list with "-", so comparing two of these lists reveals a changed
    // order as well as a changed visibility.
    for (const QAction* action : menu->actions())
        items << action->objectName() + (action->isVisible() ? "+" : "-");
    return items;
}
} // namespace

// QTest uses one object for all tests, so the fixture is held in a pointer and built anew by the
// tests themselves, which lets them write settings before fx->start. The class is declared in a
// .cpp file, so the moc output has to be included at the end.
class TestWelcome : public QObject {
    Q_OBJECT

    std::unique_ptr<MainWindowFixture> fx;

    // A fresh settings store as at the first start: the welcome window is on.
    void makeFixture()
    {
        fx = std::make_unique<MainWindowFixture>();
        // Tests that want no welcome window at start name a card file, since with this value a
        // bare start would show it.
        fx->settings.write("Startup", "tervetuloa", "True");
    }

    // The next window shown is the welcome window, in which script runs.
    void scriptWelcome(const std::function<void(WelcomeWindow&)>& script)
    {
        // The script is captured by copy because it runs after this function has returned; what it
        // captures by reference must live until the dialog has been answered. The cast to a
        // reference throws when some other dialog comes first. A failed QCOMPARE or QVERIFY inside
        // a script leaves only the script, not the test.
        fx->prompts.answerDialog([script](QDialog& dialog) {
            auto& welcome = dynamic_cast<WelcomeWindow&>(dialog);
            // As a modal window shows itself.
            welcome.show();
            script(welcome);
            return dialog.result();
        });
    }

    // Opens the welcome window from the menu and runs script in it.
    void inWelcome(const std::function<void(WelcomeWindow&)>& script)
    {
        scriptWelcome(script);
        fx->action(Command::Welcome)->trigger();
    }

    QString stored() const { return fx->settings.read("Startup", "tervetuloa", "<absent>"); }

private Q_SLOTS:
    void cleanup()
    {
        // The fixture goes first, so the check that follows also covers what happens while it is
        // torn down. QTest runs this after each data row too.
        fx.reset();
        MIRVANO_VERIFY_PROMPTS_SETTLED();
    }

    void startShowsItUnlessACardFileIsNamed_data()
    {
        // "<absent>" and the command line words "card" and "missing" are markers that the test
        // turns into an emptied store or a path. An empty command line names no file.
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QString>("commandLine");
        QTest::addColumn<bool>("shown");
        QTest::newRow("first start") << "<absent>"
                                     << "" << true;
        QTest::newRow("turned on") << "True"
                                   << "" << true;
        QTest::newRow("turned off") << "False"
                                    << "" << false;
        QTest::newRow("a card file named") << "True"
                                           << "card" << false;
        QTest::newRow("a missing file named") << "True"
                                              << "missing" << false;
    }

    void startShowsItUnlessACardFileIsNamed()
    {
        QFETCH(QString, setting);
        QFETCH(QString, commandLine);
        QFETCH(bool, shown);
        makeFixture();
        if (setting == QLatin1String("<absent>"))
            fx->settings.deleteAll();
        else
            fx->settings.write("Startup", "tervetuloa", setting);
        QString file;
        if (commandLine == QLatin1String("card"))
            file = fx->env.makeCardFile("Komento.crf", QStringList{"A"});
        else if (commandLine == QLatin1String("missing"))
            file = fx->env.path("eiole.crf");
        // Set inside the handler alone, so comparing it with shown checks two things at once: that
        // the dialog came, and that the main window was visible by then. In the rows without a
        // dialog it stays false.
        bool wasShownOverAShownWindow = false;
        QString window;
        bool ticked = false;
        if (shown) {
            fx->prompts.answerDialog([&](QDialog& dialog) {
                wasShownOverAShownWindow = fx->window->isVisible();
                window = dialog.objectName() + " " + dialog.windowTitle();
                ticked = part<QCheckBox>(dialog, "Check1")->isChecked();
                return int(QDialog::Rejected);
            });
        }
        QVERIFY(fx->start(file));
        QCOMPARE(wasShownOverAShownWindow, shown);
        if (shown) {
            QCOMPARE(window, QString("Form21 Tervetuloa!"));
            QVERIFY(ticked);
        }
    }

    void everyActionStoresTheCheckBoxFirst_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("ticked");
        for (const char* label : {"Label1", "Label3", "Label6", "Label4", "Label5"}) {
            QTest::newRow(qPrintable(QString("%1 ticked").arg(label))) << label << true;
            QTest::newRow(qPrintable(QString("%1 unticked").arg(label))) << label << false;
        }
    }

    void everyActionStoresTheCheckBoxFirst()
    {
        QFETCH(QString, label);
        QFETCH(bool, ticked);
        makeFixture();
        // Starts from the opposite value, so the expected one has to come from the check box. With
        // ticked true the store begins at "False" and must hold "True" after the click.
        fx->settings.write("Startup", "tervetuloa", ticked ? "False" : "True");
        QVERIFY(fx->start(fx->env.makeCardFile("Tervetuloa.crf", QStringList{"A"})));
        QString storedWhenItRan;
        scriptWelcome([&](WelcomeWindow& welcome) {
            QCOMPARE(part<QCheckBox>(welcome, "Check1")->isChecked(), !ticked);
            part<QCheckBox>(welcome, "Check1")->setChecked(ticked);
            click(welcome, label.toLatin1().constData());
            // Read right after the click, while the script still runs, so the value must have been
            // stored by the action and not by something that follows the window.
            storedWhenItRan = stored();
            welcome.favouritesPopup()->close();
            welcome.recentFilesPopup()->close();
        });
        // "Avaa kortisto -tiedosto" then asks for the file, "Ohje" opens the help window.
        if (label == QLatin1String("Label1"))
            fx->prompts.cancelFile();
        // Answers are used in the order they were queued, so this one must come after the script
        // of the welcome window.
        if (label == QLatin1String("Label4"))
            fx->prompts.answerDialog([](QDialog&) { return int(QDialog::Accepted); });
        fx->action(Command::Welcome)->trigger();
        QCOMPARE(storedWhenItRan, ticked ? QString("True") : QString("False"));
        QCOMPARE(fx->window->preferences().value().welcomeAtStart, ticked);
    }

    // The actions are buttons named by their captions, the two with a pop-up menu buttons, the
    // arrows go along them, and each picture is named by its action rather than by the frame.
    void theActionsAreButtonsTheArrowsGoAlong()
    {
        makeFixture();
        QVERIFY(fx->start(fx->env.makeCardFile("Tervetuloa.crf", QStringList{"A"})));
        QStringList names;
        QStringList pictures;
        QList<int> roles;
        QStringList stops;
        scriptWelcome([&](WelcomeWindow& welcome) {
            // Keyboard focus belongs to the active window, so without this
            // QApplication::focusWidget() might give null below.
            QApplication::setActiveWindow(&welcome);
            for (const char* label : {"Label1", "Label3", "Label6", "Label4", "Label5"}) {
                QAccessibleInterface* shown = QAccessible::queryAccessibleInterface(part(welcome, label));
                names << shown->text(QAccessible::Name);
                roles << int(shown->role());
            }
            for (const char* icon : {"Image1", "Image2", "Image4", "Image3"})
                pictures
                    << QAccessible::queryAccessibleInterface(part(welcome, icon))->text(QAccessible::Name);
            part(welcome, "Label1")->setFocus();
            // Each key goes to the control that has the focus at that moment, so the stops build
            // on one another: four times Down leads from Label1 over Label3, Label6 and Label4 to
            // Label5, and the Up after the loop goes back to Label4.
            for (int i = 0; i < 4; ++i) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
                stops << QApplication::focusWidget()->objectName();
            }
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
            stops << QApplication::focusWidget()->objectName();
            welcome.reject();
        });
        fx->action(Command::Welcome)->trigger();
        QCOMPARE(names, (QStringList{"Avaa kortisto -tiedosto", "Avaa suosikit", "Viimeksi avatut kortistot",
                                     "Ohje", "Sulje"}));
        const int button = int(QAccessible::Button);
        const int menuButton = int(QAccessible::ButtonMenu);
        QCOMPARE(roles, (QList<int>{button, menuButton, menuButton, button, button}));
        // Image4 belongs to the recent files and Image3 to the help, hence their order in the loop
        // above.
        QCOMPARE(pictures, (QStringList{"Avaa kortisto -tiedosto", "Avaa suosikit",
                                        "Viimeksi avatut kortistot", "Ohje"}));
        QCOMPARE(stops, (QStringList{"Label3", "Label6", "Label4", "Label5", "Label4"}));
    }

    // From the keyboard, "Avaa suosikit" opens its pop-up under it with the first item highlighted,
    // and a slot's number opens the slot.
    void aFavouriteOpensFromTheWelcomeWindowByItsNumber()
    {
        makeFixture();
        const QString favourite = fx->env.makeCardFile("Kirja.crf", QStringList{"Kalevala"});
        // The keys count from 0 and the slots from 1: Pikanimi1 and Pikakortti1 fill the second
        // slot, which is opened by Key_2 and by Command::OpenFavourite2.
        fx->settings.write("Startup", "Pikanimi1", "Kirjat");
        fx->settings.write("Startup", "Pikakortti1", favourite);
        QVERIFY(fx->start(fx->env.makeCardFile("Tervetuloa.crf", QStringList{"A"})));
        bool underTheAction = false;
        scriptWelcome([&](WelcomeWindow& welcome) {
            QApplication::setActiveWindow(&welcome);
            QWidget* action = part(welcome, "Label3");
            action->setFocus();
            QTest::keyClick(action, Qt::Key_Space);
            QMenu* popup = welcome.favouritesPopup();
            QTRY_VERIFY(popup->isVisible());
            // bottomLeft() lies on the last pixel row inside the action, so for a height of 20 the
            // pop-up starts at y 19. The highlighted entry is compared by pointer, which works
            // because the pop-up holds the main window's own action object.
            underTheAction = popup->pos() == action->mapToGlobal(action->rect().bottomLeft()) &&
                             popup->activeAction() == fx->action(Command::OpenFavourite2);
            QTest::keyClick(popup, Qt::Key_2);
        });
        fx->action(Command::Welcome)->trigger();
        QVERIFY(underTheAction);
        QTRY_COMPARE(fx->session().cardFilePath(), favourite);
    }

    void openingAsksForTheFileAfterTheWindowHasGone()
    {
        makeFixture();
        QVERIFY(fx->start(fx->env.makeCardFile("Alku.crf", QStringList{"A"})));
        // Empties the record of prompts, so that the counts below start at the welcome window: 1
        // while it is up, 2 once the file has been asked for, which makes at(1) the file prompt.
        fx->prompts.clear();
        const QString chosen = fx->env.makeCardFile("Valittu.crf", QStringList{"Valittu kortti"});
        bool welcomeGone = false;
        scriptWelcome([&](WelcomeWindow& welcome) {
            click(welcome, "Label1");
            welcomeGone = welcome.isHidden();
            QCOMPARE(welcome.choice(), WelcomeWindow::Choice::OpenCardFile);
            // The file is not asked for while the window is there.
            QCOMPARE(fx->prompts.asked().size(), 1);
        });
        fx->prompts.answerFile(chosen);
        fx->action(Command::Welcome)->trigger();
        QVERIFY(welcomeGone);
        QCOMPARE(fx->prompts.asked().size(), 2);
        QCOMPARE(fx->prompts.asked().at(1).kind, ScriptedPrompts::Kind::OpenFile);
        QCOMPARE(fx->session().cardFilePath(), chosen);
        QCOMPARE(fx->boxText(1), QString("Valittu kortti"));
    }

    void helpOpensAfterTheWelcomeWindowHasGone()
    {
        makeFixture();
        QVERIFY(fx->start(fx->env.makeCardFile("Apu.crf", QStringList{"A"})));
        // The welcome window may already be deleted when the help handler runs; a QPointer then
        // turns null, where a plain reference would dangle.
        QPointer<QDialog> welcomeWindow;
        bool welcomeHiddenWhenHelpOpened = false;
        bool helpOpened = false;
        inWelcome([&](WelcomeWindow& welcome) {
            welcomeWindow = &welcome;
            click(welcome, "Label4");
            // Queued after the click, so the help must open later than the click itself: if the
            // click opened it directly, this answer would not be waiting yet.
            fx->prompts.answerDialog([&](QDialog& help) {
                welcomeHiddenWhenHelpOpened = !welcomeWindow || welcomeWindow->isHidden();
                helpOpened = dynamic_cast<HelpWindow*>(&help) != nullptr;
                return int(QDialog::Accepted);
            });
        });
        QVERIFY(helpOpened);
        QVERIFY(welcomeHiddenWhenHelpOpened);
    }

    void theFavouritesPopUpHoldsTheSlotsOnly()
    {
        makeFixture();
        const QString favourite = fx->env.makeCardFile("Suosikki.crf", QStringList{"Suosikin kortti"});
        fx->settings.write("Startup", "Pikanimi1", "Kirjasto");
        fx->settings.write("Startup", "Pikakortti1", favourite);
        QVERIFY(fx->start(fx->env.makeCardFile("Alku.crf", QStringList{"A"})));
        const QMenu* mainPopup = fx->window->commands().menu(Command::FavouritesPopup);
        const QStringList before = visibility(mainPopup);
        // Neither QDialog::Rejected (0) nor QDialog::Accepted (1), so a script that did not get as
        // far as setting it is noticed.
        int result = -1;
        inWelcome([&](WelcomeWindow& welcome) {
            click(welcome, "Label3");
            QMenu* popup = welcome.favouritesPopup();
            QVERIFY(popup->isVisible());
            // The filled slot shows its name, the others a placeholder with their number.
            // "Kirjasto" is at index 2 here and in popup->actions() alike, and that index is
            // triggered below.
            QCOMPARE(shownItems(popup), (QStringList{"-", "[Paikka 1]", "Kirjasto", "[Paikka 3]",
                                                     "[Paikka 4]", "[Paikka 5]", "-"}));
            QCOMPARE(visibility(mainPopup), before);
            QVERIFY(welcome.isVisible());
            // Opening a slot ends the welcome window.
            popup->actions().at(2)->trigger();
            // trigger() runs the action without closing the menu, unlike a choice made with the
            // mouse.
            popup->close();
            result = welcome.result();
            QVERIFY(welcome.isHidden());
        });
        // The slot's own action opens the file, so the window ends as rejected even though
        // something was chosen.
        QCOMPARE(result, int(QDialog::Rejected));
        QCOMPARE(fx->session().cardFilePath(), favourite);
        QCOMPARE(visibility(mainPopup), before);
    }

    void theRecentPopUpHoldsTheEntriesOnly_data()
    {
        QTest::addColumn<int>("entries");
        QTest::newRow("no entries: one line") << 0;
        QTest::newRow("two entries") << 2;
    }

    void theRecentPopUpHoldsTheEntriesOnly()
    {
        QFETCH(int, entries);
        makeFixture();
        QStringList files;
        for (int i = 0; i < entries; ++i) {
            files << fx->env.makeCardFile(QStringLiteral("Viime%1.crf").arg(i), QStringList{"V"});
            // These keys count from 1, unlike those of the favourites: file 0 is stored as Pika1
            // and file 1 as Pika2.
            fx->settings.write("Pikat", QStringLiteral("Pika%1").arg(i + 1), files.last());
        }
        QVERIFY(fx->start(fx->env.makeCardFile("Alku.crf", QStringList{"A"})));
        const QMenu* fileMenu = fx->window->commands().menu(Command::CardFileMenu);
        const QStringList before = visibility(fileMenu);
        inWelcome([&](WelcomeWindow& welcome) {
            click(welcome, "Label6");
            QMenu* popup = welcome.recentFilesPopup();
            QVERIFY(popup->isVisible());
            QCOMPARE(shownItems(popup),
                     entries > 0 ? QStringList{"-"} + files + QStringList{"-"} : QStringList{"-"});
            QCOMPARE(visibility(fileMenu), before);
            if (entries == 0) {
                popup->close();
                QVERIFY(welcome.isVisible());
                click(welcome, "Label5");
                return;
            }
            // Index 0 is the separator, so 1 is the first file, the one expected in the session at
            // the end.
            popup->actions().at(1)->trigger();
            popup->close();
            QVERIFY(welcome.isHidden());
        });
        QCOMPARE(visibility(fileMenu), before);
        if (entries > 0)
            QCOMPARE(fx->session().cardFilePath(), files.first());
    }

    void thePointerHighlightsTheActionUnderIt_data()
    {
        QTest::addColumn<QString>("over");
        QTest::addColumn<int>("highlighted"); // -1: none
        QTest::newRow("Avaa kortisto -tiedosto") << "Label1" << int(Action::OpenCardFile);
        QTest::newRow("Avaa suosikit") << "Label3" << int(Action::Favourites);
        QTest::newRow("Viimeksi avatut kortistot") << "Label6" << int(Action::RecentFiles);
        QTest::newRow("Ohje") << "Label4" << int(Action::Help);
        QTest::newRow("Sulje") << "Label5" << -1;
        QTest::newRow("the frame") << "Frame1" << -1;
        QTest::newRow("an icon") << "Image2" << -1;
        QTest::newRow("the check box") << "Check1" << -1;
    }

    void thePointerHighlightsTheActionUnderIt()
    {
        QFETCH(QString, over);
        QFETCH(int, highlighted);
        makeFixture();
        QVERIFY(fx->start(fx->env.makeCardFile("Valo.crf", QStringList{"A"})));
        inWelcome([&](WelcomeWindow& welcome) {
            // Another action stood out before.
            movePointer(part(welcome, highlighted == int(Action::Help) ? "Label1" : "Label4"));
            // The highlight was first put on Help, or on Label1 when Help itself is tested, so
            // this move must clear the old highlight as well as set the new one. In the rows with
            // -1 it must only clear.
            movePointer(part(welcome, over.toLatin1().constData()));
            for (const Action action :
                 {Action::OpenCardFile, Action::Favourites, Action::Help, Action::RecentFiles})
                QCOMPARE(welcome.isHighlighted(action), int(action) == highlighted);
            click(welcome, "Label5");
        });
    }

    void theMenuItemOpensItEvenWhenTurnedOff()
    {
        makeFixture();
        fx->settings.write("Startup", "tervetuloa", "False");
        // No file is named, so the setting alone keeps the window away at start.
        QVERIFY(fx->start());
        bool ticked = true;
        inWelcome([&](WelcomeWindow& welcome) {
            ticked = part<QCheckBox>(welcome, "Check1")->isChecked();
            click(welcome, "Label5");
        });
        QVERIFY(!ticked);
        QCOMPARE(stored(), QString("False"));
    }

    void theKeyboardRunsAnAction()
    {
        makeFixture();
        QVERIFY(fx->start(fx->env.makeCardFile("Näppäin.crf", QStringList{"A"})));
        inWelcome([&](WelcomeWindow& welcome) {
            QTest::keyClick(part(welcome, "Label4"), Qt::Key_Return);
            QCOMPARE(welcome.choice(), WelcomeWindow::Choice::Help);
            fx->prompts.answerDialog([](QDialog&) { return int(QDialog::Accepted); });
        });
    }
};

MIRVANO_TEST_MAIN(TestWelcome)

#include "tst_welcome.moc"
