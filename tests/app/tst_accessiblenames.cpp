// What a screen reader hears of the main window's controls: names that say what each does, roles
// that say how each acts, and texts without padding.
#include "mainwindowfixture.h"
#include "pictures/picturepanel.h"
#include "pictures/picturewindow.h"
#include "testmain.h"
#include "ui/commandregistry.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

using namespace mirvano;
using test::MainWindowFixture;

namespace {
QAccessibleInterface* accessibleOf(QObject* object)
{
    return QAccessible::queryAccessibleInterface(object);
}
} // namespace

class TestAccessibleNames : public QObject {
    Q_OBJECT

    std::unique_ptr<MainWindowFixture> fx;

    void open()
    {
        fx = std::make_unique<MainWindowFixture>();
        QVERIFY(fx->start(fx->env.makeCardFile(
            "Nimet.crf", QList<test::CardRow>{{"Talo", "teksti", "", "kuvat\\talo.bmp", "1/2"}})));
        QApplication::setActiveWindow(fx->window.get());
    }

private Q_SLOTS:
    void cleanup() { fx.reset(); }

    void controlsAreNamedAndRoledForWhatTheyDo_data()
    {
        QTest::addColumn<QString>("control");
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
        QAccessibleInterface* shown = accessibleOf(fx->widget(control.toLatin1().constData()));
        QVERIFY(shown);
        QCOMPARE(shown->text(QAccessible::Name), name);
        if (role >= 0)
            QCOMPARE(int(shown->role()), role);
    }

    // "Otsikko" and "Teksti" act as a pair of radio buttons: their state and their press action
    // are those of the boxes.
    void theSearchFieldsActAsRadioButtons()
    {
        open();
        QAccessibleInterface* titles = accessibleOf(fx->widget("Option1"));
        QAccessibleInterface* texts = accessibleOf(fx->widget("option2"));
        QVERIFY(titles->state().checkable && titles->state().checked);
        QVERIFY(!texts->state().checked);
        QAccessibleActionInterface* press = texts->actionInterface();
        QVERIFY(press);
        QVERIFY(press->actionNames().contains(QAccessibleActionInterface::pressAction()));
        press->doAction(QAccessibleActionInterface::pressAction());
        QVERIFY(texts->state().checked);
        QVERIFY(!titles->state().checked);
        QVERIFY(fx->widget<QCheckBox>("option2")->isChecked());
    }

    // The search box keeps its name whatever is typed into it.
    void theSearchBoxIsNamedEtsiWhateverIsTyped()
    {
        open();
        auto* word = fx->widget<QComboBox>("Combo1");
        word->setEditText("kahvi");
        QCOMPARE(accessibleOf(word->lineEdit())->text(QAccessible::Name), QString("Etsi:"));
        QCOMPARE(word->accessibleName(), QString("Etsi:"));
    }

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
        menus << fx->window->picturePanel().pictureWindow()->findChildren<QMenu*>();
        int items = 0;
        for (QMenu* menu : menus) {
            QAccessibleInterface* shown = accessibleOf(menu);
            for (int i = 0; i < shown->childCount(); ++i) {
                const QString name = shown->child(i)->text(QAccessible::Name);
                QVERIFY2(!name.contains("  "), qPrintable(name));
                QVERIFY2(name == name.trimmed(), qPrintable(name));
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
        QCOMPARE(divisions,
                 (QStringList{"Ei jaotusta", "", "1/1 koko 522x191", "1/2 koko 251x191", "1/3 koko 154x191"}));
    }

    // An item that opens a submenu says so, and says whether the submenu shows; other items do not.
    void submenuItemsSayTheyOpenASubmenu_data()
    {
        QTest::addColumn<Command>("command");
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
        QAccessibleInterface* item = accessibleOf(action);
        QVERIFY(item);
        QCOMPARE(item->role(), QAccessible::MenuItem);
        QCOMPARE(bool(item->state().hasPopup), opensSubmenu);
        QCOMPARE(bool(item->state().expandable), opensSubmenu);
        QCOMPARE(item->childCount(), opensSubmenu ? 1 : 0);
        QVERIFY(item->parent());
        QVERIFY(item->parent()->indexOfChild(item) >= 0);
        if (opensSubmenu) {
            QCOMPARE(item->child(0)->role(), QAccessible::PopupMenu);
            QCOMPARE(item->actionInterface()->actionNames(),
                     QStringList{QAccessibleActionInterface::showMenuAction()});
        }
    }
};

MIRVANO_TEST_MAIN(TestAccessibleNames)
#include "tst_accessiblenames.moc"
