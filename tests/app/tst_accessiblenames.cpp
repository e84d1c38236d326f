// What a screen reader hears of the main window's controls: names that say what each does, roles
// that say how each acts, and texts without padding.
#include "accessibletree.h"
#include "cards/backupbound.h"
#include "cards/backupoverview.h"
#include "cards/backupswindow.h"
#include "help/welcomewindow.h"
#include "jet/jetmappingwindow.h"
#include "mainwindowfixture.h"
#include "pictures/picturepanel.h"
#include "pictures/picturewindow.h"
#include "platform/colourdialog.h"
#include "platform/fontchooser.h"
#include "settings/passwordprompt.h"
#include "templates/templateeditor.h"
#include "testmain.h"
#include "ui/commandregistry.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

using namespace mirvano;
using test::MainWindowFixture;

namespace {
// The result is null for an object without an accessible interface, so tests check it where that
// is in question. Qt's cache owns the interface; callers must not delete it.
QAccessibleInterface* accessibleOf(QObject* object)
{
    return QAccessible::queryAccessibleInterface(object);
}
} // namespace

// Tests that need the main window call open() first, which puts a fresh fixture in fx; those for
// the font and colour windows build their dialog alone and leave fx empty. The functions ending in
// _data give the rows, and the test of the same name runs once for each row.
class TestAccessibleNames : public QObject {
    Q_OBJECT

    std::unique_ptr<MainWindowFixture> fx;

    void open()
    {
        fx = std::make_unique<MainWindowFixture>();
        QVERIFY(fx->start(fx->env.makeCardFile(
            "Nimet.crf", QList<test::CardRow>{{"Talo", "teksti", "", "kuvat\\talo.bmp", "1/2"}})));
        // Qt gives the keyboard focus to widgets of the active window, so the window is made
        // active by call, without waiting for the window system to do it.
        QApplication::setActiveWindow(fx->window.get());
    }

private Q_SLOTS:
    // Qt Test runs this after each row, failed ones too, so no row sees the window of the one
    // before.
    void cleanup() { fx.reset(); }

    void controlsAreNamedAndRoledForWhatTheyDo_data()
    {
        QTest::addColumn<QString>("control");
        // A role is held as an int so that -1 can mean that the row expects no particular role;
        // the test then compares the name alone.
        QTest::addColumn<int>("role");
        QTest::addColumn<QString>("name");
        QTest::newRow("search") << "Command4" << int(QAccessible::Button) << "Etsi seuraava";
        QTest::newRow("start over") << "cmdGO" << int(QAccessible::Button) << "Aloita haku alusta";
        QTest::newRow("titles") << "Option1" << int(QAccessible::RadioButton) << "Otsikko";
        QTest::newRow("texts") << "option2" << int(QAccessible::RadioButton) << "Teksti";
        QTest::newRow("shown card only") << "Curr" << int(QAccessible::CheckBox) << "Nyk.K.";
        QTest::newRow("card picture") << "k_KUVA" << -1 << "Kortin kuva";
        QTest::newRow("picture indicator") << "Image1" << -1 << "Kortilla on kuva";
        QTest::newRow("picture button") << "Command1" << int(QAccessible::Button) << "Kuva";
    }
    void controlsAreNamedAndRoledForWhatTheyDo()
    {
        QFETCH(QString, control);
        QFETCH(int, role);
        QFETCH(QString, name);
        open();
        // The temporary byte array lives until the end of the whole expression, so the pointer is
        // good for the call to widget(). It must not be stored for later use.
        QAccessibleInterface* shown = accessibleOf(fx->widget(control.toLatin1().constData()));
        QVERIFY(shown);
        QCOMPARE(shown->text(QAccessible::Name), name);
        if (role >= 0)
            QCOMPARE(int(shown->role()), role);
    }

    // Every window the menus open, read as a screen reader reads it while it shows.
    void everyWindowNamesItsControlsAsItShowsThem_data()
    {
        QTest::addColumn<Command>("command");
        // True for a command that is triggered with a card open for editing; the test begins the
        // edit before it and cancels it after.
        QTest::addColumn<bool>("editing");
        QTest::newRow("Asetukset") << Command::Settings << false;
        QTest::newRow("Värit") << Command::Colours << false;
        QTest::newRow("Suosikkienhallinta") << Command::FavouritesManager << false;
        QTest::newRow("Tiedostonhallinta") << Command::FileManager << false;
        QTest::newRow("Tulosta kortti") << Command::PrintCard << false;
        QTest::newRow("Lista korteista") << Command::CardList << false;
        QTest::newRow("Vaihda mallia") << Command::ChangeTemplate << false;
        QTest::newRow("Ohjeet") << Command::Help << false;
        QTest::newRow("Tervetuloa!") << Command::Welcome << false;
        QTest::newRow("Tietoja") << Command::About << false;
        QTest::newRow("Lisää / Vaihda kuva") << Command::AttachPicture << true;
    }
    void everyWindowNamesItsControlsAsItShowsThem()
    {
        QFETCH(Command, command);
        QFETCH(bool, editing);
        open();
        if (editing)
            QVERIFY(fx->session().beginEdit());
        QStringList problems;
        QStringList outline;
        // The handler has to be in place before the trigger below, because the dialog is answered
        // while the trigger runs. It fills the two lists by reference, and they are checked once
        // trigger() has returned.
        fx->prompts.answerDialog([&](QDialog& dialog) {
            // Shown before the tree is read, so that the controls count as visible and the names
            // are those of a window on screen.
            dialog.show();
            problems = test::accessibilityProblems(dialog);
            outline = test::accessibleOutline(dialog);
            return int(QDialog::Rejected);
        });
        fx->window->commands().action(command)->trigger();
        // Guards against an empty success: had no dialog come up, problems would be empty and the
        // next check would pass, but outline would have 0 entries and fail here.
        QVERIFY2(outline.size() > 2, qPrintable(outline.join('\n')));
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
        if (editing)
            QVERIFY(fx->session().cancelEdit());
    }

    void theMainWindowAndItsMenusNameTheirControlsAsTheyShowThem()
    {
        open();
        fx->window->show();
        QVERIFY(QTest::qWaitForWindowExposed(fx->window.get()));
        QStringList problems = test::accessibilityProblems(*fx->window);
        // The search goes through all levels below the window, so submenus are found as well and
        // are popped up on their own, not through the item that opens them.
        for (QMenu* menu : fx->window->findChildren<QMenu*>()) {
            // popup() returns at once, unlike exec(), so the menu can be read while it shows and
            // hidden before the next one comes up.
            menu->popup(QPoint(0, 0));
            problems << test::accessibilityProblems(*menu);
            menu->hide();
        }
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    }

    // Windows that no menu item opens: the start-up password, the choice of an older file's table,
    // the template editor.
    void windowsOpenedOtherwiseNameTheirControlsAsTheyShowThem_data()
    {
        // The column picks the branch that builds the window. A value that matches none of the
        // named branches builds the template editor, so a new window needs a branch as well as a
        // row.
        QTest::addColumn<QString>("window");
        QTest::newRow("Salasana") << "password";
        QTest::newRow("Muunna kortistoksi") << "jet mapping";
        QTest::newRow("Valmiit mallit") << "template editor";
        QTest::newRow("Varmuuskopiot") << "backups";
    }
    void windowsOpenedOtherwiseNameTheirControlsAsTheyShowThem()
    {
        QFETCH(QString, window);
        open();
        // The branches build different classes, so the dialog is held by its base class; the steps
        // after them are then the same for all.
        std::unique_ptr<QDialog> dialog;
        if (window == "password") {
            dialog = std::make_unique<PasswordPrompt>(QString());
        } else if (window == "jet mapping") {
            // The listing is written out by hand: one table with a text, a memo and a binary
            // column, and one with a single text column, so the window has more than one table and
            // kind of column to offer.
            JetListing listing;
            listing.tables = {{"Kirjat",
                               {{"Nimi", JetListing::ColumnKind::Text},
                                {"Kuvaus", JetListing::ColumnKind::Memo},
                                {"Kansi", JetListing::ColumnKind::Binary}}},
                              {"Lainaajat", {{"Nimi", JetListing::ColumnKind::Text}}}};
            dialog = std::make_unique<JetMappingWindow>(listing, QStringLiteral("kirjasto.mdb"));
        } else if (window == "backups") {
            BackupOverview overview;
            overview.copies = {{"/a/Nimet-1.crf", QDate(2026, 12, 15), 4096},
                               {"/a/Nimet-2.crf", QDate(2026, 12, 14), 4096}};
            // The total is set by hand to match the two copies: 2 x 4096 = 8192.
            overview.totalBytes = 8192;
            dialog =
                std::make_unique<BackupsWindow>(fx->session().cardFilePath(), overview, BackupBound{},
                                                QStringLiteral("Levylle jäisi alle 10 % vapaata tilaa."));
        } else {
            // Kept under its own type at first because load() is not a member of QDialog.
            // Ownership then moves to dialog, after which editor is empty and must not be used.
            auto editor = std::make_unique<TemplateEditor>(fx->prompts, fx->window->activeTemplate(),
                                                           QString(), TemplateEditor::ImportTemplates{});
            QVERIFY(editor->load());
            dialog = std::move(editor);
        }
        dialog->show();
        // The tree is read after the window is exposed, when its layout has been applied and its
        // controls show.
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        const QStringList outline = test::accessibleOutline(*dialog);
        const QStringList problems = test::accessibilityProblems(*dialog);
        // As with the menus' windows, a nearly empty outline fails, so a dialog that shows nothing
        // cannot pass for one without problems.
        QVERIFY2(outline.size() > 2, qPrintable(outline.join('\n')));
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    }

    // The font and colour windows are Qt's, dressed by the program.
    void theFontWindowNamesItsBoxAndLists()
    {
        FontChooser chooser(FontChoice{});
        chooser.show();
        QVERIFY(QTest::qWaitForWindowExposed(&chooser));
        const QStringList problems = test::accessibilityProblems(chooser);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    }
    void theColourWindowNamesItsLabelsAsTheyShow()
    {
        QColorDialog dialog(Qt::red);
        // Called before show(), so that the check reads the labels as prepare() leaves them and
        // not as Qt made them.
        ColourDialog::prepare(dialog);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        const QStringList problems = test::accessibilityProblems(dialog);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    }

    // The welcome window's pop-ups show on screen and stand in the tree under their actions.
    void theWelcomePopupsStandUnderTheirActions_data()
    {
        // The column is the object name of the control in the welcome window that opens the
        // pop-up; the row's name says which pop-up is meant.
        QTest::addColumn<QString>("action");
        QTest::newRow("Avaa suosikit") << "Label3";
        QTest::newRow("Viimeksi avatut kortistot") << "Label6";
    }
    // The handler notes what it finds and the checks wait until the trigger has returned: a failed
    // QVERIFY returns without a value, which a handler that must return an int cannot do.
    void theWelcomePopupsStandUnderTheirActions()
    {
        QFETCH(QString, action);
        open();
        QStringList problems;
        bool reached = false;
        QString actionRole;
        fx->prompts.answerDialog([&](QDialog& dialog) {
            // A cast to a reference throws if another kind of dialog arrives, so the test cannot
            // go on with the wrong window.
            auto& welcome = dynamic_cast<WelcomeWindow&>(dialog);
            welcome.show();
            auto* button = welcome.findChild<QWidget*>(action);
            button->setFocus();
            // The pop-up is opened by the keyboard, with Return sent straight to the control that
            // has just been given the focus.
            QTest::keyClick(button, Qt::Key_Return);
            QMenu* popup = action == "Label3" ? welcome.favouritesPopup() : welcome.recentFilesPopup();
            // If the pop-up did not open, reached stays false and actionRole stays empty, and the
            // checks after the trigger fail.
            if (popup->isVisible()) {
                QAccessibleInterface* root = accessibleOf(&welcome);
                QAccessibleInterface* shown = test::findAccessible(root, popup);
                // Three things must hold: the pop-up is found from the window's root, it has the
                // role of a pop-up menu, and its parent in the tree is the very control that
                // opened it. The null test comes first because the search may find nothing.
                reached =
                    shown && shown->role() == QAccessible::PopupMenu && shown->parent()->object() == button;
                actionRole = QString::number(int(accessibleOf(button)->role()));
                problems = test::accessibilityProblems(welcome);
            }
            // Closed before the dialog is answered, so no pop-up is left open over a window that
            // is going away.
            popup->close();
            return int(QDialog::Rejected);
        });
        fx->window->commands().action(Command::Welcome)->trigger();
        QVERIFY(reached);
        QCOMPARE(actionRole, QString::number(int(QAccessible::ButtonMenu)));
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    }

    // "Otsikko" and "Teksti" act as a pair of radio buttons: their state and their press action
    // are those of the boxes.
    void theSearchFieldsActAsRadioButtons()
    {
        open();
        QAccessibleInterface* titles = accessibleOf(fx->widget("Option1"));
        QAccessibleInterface* texts = accessibleOf(fx->widget("option2"));
        // "Otsikko" is the one checked at the start. The test relies on this, since it then
        // presses the other and expects the two to change places.
        QVERIFY(titles->state().checkable && titles->state().checked);
        QVERIFY(!texts->state().checked);
        QAccessibleActionInterface* press = texts->actionInterface();
        QVERIFY(press);
        QVERIFY(press->actionNames().contains(QAccessibleActionInterface::pressAction()));
        // The press goes through the accessible interface, as an assistive tool would do it, and
        // not through a click on the widget.
        press->doAction(QAccessibleActionInterface::pressAction());
        QVERIFY(texts->state().checked);
        QVERIFY(!titles->state().checked);
        // The last check looks at the widget itself. It is a QCheckBox although its accessible
        // role is that of a radio button, so the state read above must agree with the box's own.
        QVERIFY(fx->widget<QCheckBox>("option2")->isChecked());
    }

    // The search box keeps its name whatever is typed into it.
    void theSearchBoxIsNamedEtsiWhateverIsTyped()
    {
        open();
        auto* word = fx->widget<QComboBox>("Combo1");
        word->setEditText("kahvi");
        // The line edit inside the combo box is an accessible object of its own and can hold the
        // focus, so both are checked. A name taken from the contents would read "kahvi" here.
        QCOMPARE(accessibleOf(word->lineEdit())->text(QAccessible::Name), QString("Etsi:"));
        QCOMPARE(word->accessibleName(), QString("Etsi:"));
    }

    // The window must report the role of a window and its own title as its name once the picture
    // button has opened it.
    void thePictureWindowIsAWindow()
    {
        open();
        fx->button("Command1")->click();
        PictureWindow* window = fx->window->picturePanel().pictureWindow();
        QVERIFY(window->isVisible());
        QCOMPARE(accessibleOf(window)->role(), QAccessible::Window);
        QCOMPARE(accessibleOf(window)->text(QAccessible::Name), QString("Kuva"));
        window->close();
    }

    // Menu items are read without runs of spaces that once aligned their columns.
    void menuItemsAreReadWithoutPadding()
    {
        open();
        QList<QMenu*> menus = fx->window->findChildren<QMenu*>();
        // The picture window's menus are added without opening it, since their items can be read
        // while hidden. A menu that both searches find is just read twice.
        menus << fx->window->picturePanel().pictureWindow()->findChildren<QMenu*>();
        // Counts the names read, so that the test fails if the loops find no menu or no item, when
        // none of the checks inside them would run.
        int items = 0;
        for (QMenu* menu : menus) {
            QAccessibleInterface* shown = accessibleOf(menu);
            for (int i = 0; i < shown->childCount(); ++i) {
                const QString name = shown->child(i)->text(QAccessible::Name);
                QVERIFY2(!name.contains("  "), qPrintable(name));
                QVERIFY2(name == name.trimmed(), qPrintable(name));
                // In a Qt menu text a tab parts the shortcut from the caption and an ampersand
                // marks the mnemonic; neither belongs in what is read aloud.
                QVERIFY2(!name.contains('\t') && !name.contains('&'), qPrintable(name));
                ++items;
            }
        }
        // The division items are among those read, their two columns as one line.
        QVERIFY(items > 0);
        QAccessibleInterface* division = accessibleOf(fx->window->commands().menu(Command::DivisionMenu));
        QStringList divisions;
        for (int i = 0; i < division->childCount(); ++i)
            divisions << division->child(i)->text(QAccessible::Name);
        // The list is compared whole and in order, with the empty name of the second entry
        // counted, so an entry added, moved or renamed in this menu must be changed here too.
        QCOMPARE(divisions, (QStringList{"Ei jaotusta", "", "1/1 koko 522x191", "1/2 koko 251x191",
                                         "1/3 koko 154x191"}));
    }

    // An item that opens a submenu says so, and says whether the submenu shows; other items do not.
    void submenuItemsSayTheyOpenASubmenu_data()
    {
        QTest::addColumn<Command>("command");
        // The first four rows open a submenu; the last two are plain commands, which show that the
        // flags are not simply set on every item.
        QTest::addColumn<bool>("opensSubmenu");
        QTest::newRow("Kortisto in the menu bar") << Command::CardFileMenu << true;
        QTest::newRow("Kopioi RichText -muodossa") << Command::CopyRichTextMenu << true;
        QTest::newRow("Poista suosikeista") << Command::RemoveFavouriteMenu << true;
        QTest::newRow("Jaotus") << Command::DivisionMenu << true;
        QTest::newRow("Lihavoi") << Command::Bold << false;
        QTest::newRow("Ei jaotusta") << Command::NoDivision << false;
    }
    void submenuItemsSayTheyOpenASubmenu()
    {
        QFETCH(Command, command);
        QFETCH(bool, opensSubmenu);
        open();
        QAction* action = fx->window->commands().action(command);
        // The interface is asked of the action itself, not of the menu that shows it.
        QAccessibleInterface* item = accessibleOf(action);
        QVERIFY(item);
        QCOMPARE(item->role(), QAccessible::MenuItem);
        // The state's flags are one-bit integer fields, so the cast gives QCOMPARE two values of
        // the same type.
        QCOMPARE(bool(item->state().hasPopup), opensSubmenu);
        QCOMPARE(bool(item->state().expandable), opensSubmenu);
        QCOMPARE(item->childCount(), opensSubmenu ? 1 : 0);
        QVERIFY(item->parent());
        // The link must hold both ways: the parent has to list the item among its children, and
        // indexOfChild() gives -1 when it does not.
        QVERIFY(item->parent()->indexOfChild(item) >= 0);
        if (opensSubmenu) {
            QCOMPARE(item->child(0)->role(), QAccessible::PopupMenu);
            // The list must hold this one action, so an item that opens a submenu offers no press
            // action beside it.
            QCOMPARE(item->actionInterface()->actionNames(),
                     QStringList{QAccessibleActionInterface::showMenuAction()});
        }
    }
};

MIRVANO_TEST_MAIN(TestAccessibleNames)
#include "tst_accessiblenames.moc"
