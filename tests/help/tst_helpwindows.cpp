/*
 * Drives the help and about windows by mouse, keyboard and menu command, and compares the Finnish
 * texts they show with the expected ones. Controls are found by object name, so renaming one in a
 * window breaks these tests even if nothing on screen changes. A test that clicks or types in a
 * help window of its own first shows it and waits until it is exposed. Tests that go through the
 * main window give the answer for the coming dialog before they trigger the command that opens it.
 */
#include "help/aboutwindow.h"
#include "help/helptopics.h"
#include "help/helpwindow.h"
#include "mainwindowfixture.h"
#include "testmain.h"
#include "ui/toolbarimage.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

using namespace mirvano;
using namespace mirvano::test;

namespace {
// The search matches name and type together, so a control of the right name but another class also
// counts as missing. qFatal ends the whole run, not just the test, and in return callers may use
// the pointer without checking it. The default QWidget is for calls that need no more than a click
// or a visibility check.
template <class T = QWidget> T* part(QWidget& window, const QString& name)
{
    T* found = window.findChild<T*>(name);
    if (!found)
        qFatal("no control %s", qPrintable(name));
    return found;
}

// The point is in the widget's own coordinates, near its top left corner. Without one QtTest would
// click the centre.
void click(QWidget* widget)
{
    QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(3, 3));
}

// The caption of a label or of a button drawn as one.
QString text(QWidget& window, const char* name)
{
    // Looked up as a plain QWidget first, because asking part() for a button would end the run
    // whenever the control is a label.
    QWidget* shown = part(window, QString::fromLatin1(name));
    if (auto* button = qobject_cast<QAbstractButton*>(shown))
        return button->text();
    // The second lookup also checks the type: a control that is neither a button nor a label stops
    // here.
    return part<QLabel>(window, QString::fromLatin1(name))->text();
}
} // namespace

// Keeps no members: each test builds its own window or fixture, so the tests do not depend on the
// order they run in.
class TestHelpWindows : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // QtTest calls this after every test and every data row, failed ones too, so an unsettled
    // prompt is reported for the test that left it and not for the next.
    void cleanup() { MIRVANO_VERIFY_PROMPTS_SETTLED(); }

    void theIndexListsTheTopicsInOrder()
    {
        HelpWindow help;
        QCOMPARE(help.objectName(), QString("Form3"));
        QCOMPARE(help.windowTitle(), QString("Ohjeet"));
        QVERIFY(help.showsIndex());
        // There is nothing to go back to while the index shows, so the button is disabled from the
        // start.
        QVERIFY(!part<QPushButton>(help, "Command2")->isEnabled());
        QCOMPARE(part<QPushButton>(help, "Command2")->text(), QString("<< Alkuun"));
        QStringList shown;
        // The number in the object name gives the place in the index. Collecting all eight
        // captions before comparing checks wording and order at once.
        for (int i = 1; i <= 8; ++i)
            shown << text(help, qPrintable(QStringLiteral("Aihe%1").arg(i)));
        QCOMPARE(shown, (QStringList{"Kortiston avaaminen", "Kortiston selaaminen", "Kortiston muokkaaminen",
                                     "Kuinka etsit tietoa kortistosta", "Suosikit", "Asetukset",
                                     "Tiedoston huolto-ohjelma", "Pikanäppäimet"}));
        QCOMPARE(text(help, "Label4"), QString("Ohjeen aiheet..."));
    }

    // The column "topic" counts from 1, as the names Aihe1 to Aihe8 do. Neighbouring string
    // literals are joined by the compiler, so line breaks are expected only where \n is written,
    // as in the list of shortcut keys.
    void aTopicShowsItsPageAndAlkuunGoesBack_data()
    {
        QTest::addColumn<int>("topic");
        QTest::addColumn<QString>("heading");
        QTest::addColumn<QString>("text");
        QTest::newRow("Kortiston selaaminen") << 2 << "Kortiston selaaminen"
                                              << "Voit selata avoinna olevaa kortistoa Selaa-nappulasarjan "
                                                 "napeilla. < ja > -napeilla siirrytään "
                                                 "edelliseen tai seuraavaan korttiin ja |< ja >| -napeilla "
                                                 "ensimmäiseen tai viimeiseen korttiin.";
        QTest::newRow("Asetukset")
            << 6 << "Asetukset"
            << "Ohjelman asetuksia pääset muuttamaan valitsemalla Asetukset-valikosta Asetukset. Mirvano "
               "-ohjelman kansiossa on yksi taustakuva nimellä Tausta1.bmp. Voit tehdä sopivan kokoisen "
               "taustan "
               "myös itse käyttämällä Pohja.bmp-tiedostoa pohjana (löytyy myös Mirvano:n-kansiosta).";
        QTest::newRow("Pikanäppäimet")
            << 8 << "Pikanäppäimet"
            << "Pikanäppäimet nopeuttavat työskentelyä huomattavasti. Tässä on lueteltu Mirvano:n "
               "keskeisimmät "
               "pikanäppäimet:\n\nCtrl+X Leikkaa\nCtrl+C Kopioi\nCtrl+V Liitä\nCtrl+Z Kumoa\n\nCtrl+B "
               "Lihavoi\nCtrl+I Kursivoi\nCtrl+U Alleviivaa\nCtrl+F Fontti";
    }

    void aTopicShowsItsPageAndAlkuunGoesBack()
    {
        QFETCH(int, topic);
        QFETCH(QString, heading);
        QFETCH(QString, text);
        HelpWindow help;
        help.show();
        // isVisible() further down is true only if the window itself is shown, so the test waits
        // here before it clicks.
        QVERIFY(QTest::qWaitForWindowExposed(&help));
        auto* back = part<QPushButton>(help, "Command2");

        click(part(help, QStringLiteral("Aihe%1").arg(topic)));

        QVERIFY(!help.showsIndex());
        QVERIFY(part(help, "Picture2")->isVisible());
        // The fetched variable text hides the helper of the same name. The leading :: reaches the
        // helper, which lies in the unnamed namespace at file level.
        QCOMPARE(::text(help, "LOtsikko"), heading);
        QCOMPARE(::text(help, "LTeksti"), text);
        QVERIFY(back->isEnabled());

        // click() does nothing on a disabled button, so returning to the index depends on the
        // button having been enabled with the page.
        back->click();
        QVERIFY(help.showsIndex());
        QVERIFY(!back->isEnabled());
    }

    // A topic that has grown too long for its label would be cut off without any error, which this
    // test turns into a failure.
    void everyTopicShowsWhole()
    {
        HelpWindow help;
        help.show();
        QVERIFY(QTest::qWaitForWindowExposed(&help));
        for (int topic = 1; topic <= 8; ++topic) {
            click(part(help, QStringLiteral("Aihe%1").arg(topic)));
            auto* shown = part<QLabel>(help, "LTeksti");
            // heightForWidth() tells how tall the text becomes when wrapped to the label's present
            // width. If that is more than the label's height, the last lines do not fit.
            QVERIFY2(shown->heightForWidth(shown->width()) <= shown->height(), qPrintable(shown->text()));
            // Back to the index, where the next topic is clicked.
            part<QPushButton>(help, "Command2")->click();
        }
    }

    // What a topic tells the user to choose stands in the program as it says: menu and item, or box.
    void theTopicsNameTheMenusAndBoxesAsTheyStand_data()
    {
        // The phrase is what the help text says, and the item is the caption in the program. They
        // may differ slightly: the text says Avaa where the menu has "Avaa...", so each is
        // compared with its own source.
        QTest::addColumn<QString>("topic");
        QTest::addColumn<QString>("phrase");
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("item"); // in menu; or, without a menu, the label's name
        QTest::newRow("open") << "Kortiston avaaminen"
                              << "Kortisto-valikosta Avaa"
                              << "Kortisto"
                              << "Avaa...";
        QTest::newRow("open for a favourite") << "Suosikit"
                                              << "Kortisto-Avaa"
                                              << "Kortisto"
                                              << "Avaa...";
        QTest::newRow("add a favourite") << "Suosikit"
                                         << "Asetukset-valikosta Lisää suosikkeihin"
                                         << "Asetukset"
                                         << "Lisää suosikkeihin";
        QTest::newRow("remove a favourite") << "Suosikit"
                                            << "Asetukset-valikosta Poista suosikeista"
                                            << "Asetukset"
                                            << "Poista suosikeista";
        // An empty menu marks a row about a label in the main window, where the item is the
        // label's object name.
        QTest::newRow("the shown card's box") << "Kuinka etsit tietoa kortistosta"
                                              << "Nyk.K. -ruutu"
                                              << ""
                                              << "Label10";
    }

    // Works in two halves: first the help text must contain the phrase, then the running main
    // window must have what the phrase refers to. Renaming a menu item without changing the help
    // text fails in the second half, and the reverse in the first.
    void theTopicsNameTheMenusAndBoxesAsTheyStand()
    {
        QFETCH(QString, topic);
        QFETCH(QString, phrase);
        QFETCH(QString, menu);
        QFETCH(QString, item);
        QString text;
        // If no title matches, text stays empty and the check after the loop fails, so a misspelt
        // topic in the table cannot pass.
        for (const HelpTopic& each : HelpTopics::all()) {
            if (each.title == topic)
                text = each.text;
        }
        QVERIFY2(text.contains(phrase), qPrintable(text));
        MainWindowFixture fx;
        QVERIFY(fx.start());
        // Menu captions carry an & before their shortcut letter, so "&Avaa..." has to become
        // "Avaa..." before it is compared. The caption is copied first because remove() changes
        // the string it is called on.
        const auto caption = [](const QString& shown) { return QString(shown).remove('&'); };
        if (menu.isEmpty()) {
            // The label's caption is put back into the phrase: "Nyk.K." and " -ruutu" give "Nyk.K.
            // -ruutu".
            QCOMPARE(part<QLabel>(*fx.window, item)->text() + " -ruutu", phrase);
            return;
        }
        bool found = false;
        for (const QAction* top : fx.window->menuBar()->actions()) {
            // Entries of the menu bar without a menu are passed over, which also keeps the loop
            // below from using a null pointer.
            if (caption(top->text()) != menu || !top->menu())
                continue;
            // Looks one level deep: an item moved into a submenu would no longer be found. The
            // "or" keeps an earlier match when later entries differ.
            for (const QAction* entry : top->menu()->actions())
                found = found || caption(entry->text()) == item;
        }
        QVERIFY2(found, qPrintable(menu + " > " + item));
    }

    void everyTopicHasItsText()
    {
        const QList<HelpTopic> topics = HelpTopics::all();
        // Checked before at(6) is used below, which needs at least seven topics in the list.
        QCOMPARE(topics.size(), 8);
        // A rough floor of more than 100 characters, which catches an empty or barely begun text
        // without fixing its wording.
        for (const HelpTopic& topic : topics)
            QVERIFY2(topic.text.size() > 100, qPrintable(topic.title));
        // The list counts from 0, so 6 is the seventh topic. Its blank line and subheading must
        // have survived as real line breaks.
        QVERIFY(topics.at(6).text.contains("\n\nHuolto-ohjelman käyttö:\n"));
    }

    void theTipsOpenFromTheirPictureAndCloseOnAClick_data()
    {
        QTest::addColumn<QString>("closer");
        QTest::newRow("the tips text") << "Label17";
        QTest::newRow("the second picture") << "Image3";
    }

    // Image5 opens the tips, and each row closes them through a different control. The state is
    // checked before the first click too, as otherwise tips that were open from the start would go
    // unnoticed.
    void theTipsOpenFromTheirPictureAndCloseOnAClick()
    {
        QFETCH(QString, closer);
        HelpWindow help;
        help.show();
        QVERIFY(QTest::qWaitForWindowExposed(&help));
        QVERIFY(!help.showsTips());

        click(part(help, "Image5"));

        QVERIFY(help.showsTips());
        QCOMPARE(
            text(help, "Label17"),
            QString("VIHJEITÄ:\n>>Kortiston ensimmäiseen korttiin kannattaa laittaa kuvaus koko kortiston "
                    "sisällöstä.\n>>Jos haluat jonkun sanan löytyvän haussa, niin älä laita sitä esim. "
                    "tavuviivalla kahdelle riville.\n>>Jos mallin nimi on täsmälleen(huomioi isot ja pienet "
                    "kirjaimet) sama kuin kortiston niin se ladataan automaattisesti kortiston avauksen "
                    "yhteydessä.\n>>Laita kuvien nimen alkuosa kortiston nimen mukaan. Näin sinun on helppo "
                    "poistaa ne kun et enää tarvitse niitä.\n>>HUOM! ota varmuuskopioita tiedostoistasi "
                    "säännöllisin väliajoin!"));
        QVERIFY(part(help, "Image3")->isVisible());
        // All of it shows in the box.
        auto* tips = part<QLabel>(help, "Label17");
        QVERIFY(tips->heightForWidth(tips->width()) <= tips->height());

        click(part(help, closer));
        QVERIFY(!help.showsTips());
        // isHidden() asks about the picture itself and does not depend on whether the window
        // around it is visible.
        QVERIFY(part(help, "Image3")->isHidden());
    }

    // Opens with Return and closes with Space, so both keys are tried once. keyClick() sends the
    // key straight to the named widget, and the test therefore says nothing about where the focus
    // is.
    void theTipsOpenAndCloseFromTheKeyboard()
    {
        HelpWindow help;
        help.show();
        QVERIFY(QTest::qWaitForWindowExposed(&help));
        QTest::keyClick(part(help, "Image5"), Qt::Key_Return);
        QVERIFY(help.showsTips());
        QTest::keyClick(part(help, "Label17"), Qt::Key_Space);
        QVERIFY(!help.showsTips());
    }

    void aTopicOpensFromTheKeyboard()
    {
        HelpWindow help;
        help.show();
        QVERIFY(QTest::qWaitForWindowExposed(&help));
        // The fifth name belongs to Suosikit, which the heading must show afterwards.
        QTest::keyClick(part(help, "Aihe5"), Qt::Key_Return);
        QVERIFY(!help.showsIndex());
        QCOMPARE(text(help, "LOtsikko"), QString("Suosikit"));
    }

    // The topics are buttons: the arrows go along them, the one the keyboard stands on shows it,
    // and a screen reader hears each as a button named by its title.
    void theArrowsGoAlongTheTopicsWhichShowTheFocus()
    {
        HelpWindow help;
        help.show();
        // Focus is real only in the active window. Without this, and the wait that follows,
        // focusWidget() could not be relied on below.
        QApplication::setActiveWindow(&help);
        QVERIFY(QTest::qWaitForWindowActive(&help));
        QWidget* first = part(help, "Aihe1");
        first->setFocus();
        // Taken while the button has the focus and compared with a second picture after Down has
        // moved it to Aihe2. If the two were equal, a keyboard user could not see where the focus
        // stands.
        const QImage focused = first->grab().toImage();
        QTest::keyClick(first, Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), part(help, "Aihe2"));
        QVERIFY(first->grab().toImage() != focused);
        // Down to Aihe3 and Up again to Aihe2, each key going to whichever widget has the focus by
        // then.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
        QCOMPARE(QApplication::focusWidget(), part(help, "Aihe2"));
        // The first Up reaches Aihe1, and the second has nowhere further to go. The focus must
        // stay there and not jump round to Aihe8.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
        QCOMPARE(QApplication::focusWidget(), first);
        for (int topic = 1; topic <= 8; ++topic) {
            // Asks for what a screen reader would be told. The name is compared with the caption
            // on the button, so the two cannot drift apart.
            QAccessibleInterface* shown =
                QAccessible::queryAccessibleInterface(part(help, QStringLiteral("Aihe%1").arg(topic)));
            QCOMPARE(shown->role(), QAccessible::Button);
            QCOMPARE(shown->text(QAccessible::Name),
                     text(help, qPrintable(QStringLiteral("Aihe%1").arg(topic))));
        }
    }

    void suljeClosesTheHelpWindow()
    {
        HelpWindow help;
        // A window that was not shown yet is hidden as well, so without this the last check would
        // pass even if the button did nothing.
        help.show();
        QVERIFY(QTest::qWaitForWindowExposed(&help));
        part<QPushButton>(help, "Command1")->click();
        QVERIFY(help.isHidden());
    }

    void theAboutWindowNamesTheProgram()
    {
        AboutWindow about;
        about.show();
        QVERIFY(QTest::qWaitForWindowExposed(&about));
        QCOMPARE(about.objectName(), QString("Form2"));
        QCOMPARE(about.windowTitle(), QString("Mirvano - Tietoja"));
        QCOMPARE(text(about, "Label1"), QString("Mirvano"));
        QCOMPARE(text(about, "Label2"), QString("Versio 5.0"));
        // A picture that failed to load would leave a null pixmap and an empty space in the
        // window, without an error.
        QVERIFY(!part<QLabel>(about, "Picture1")->pixmap().isNull());
        part<QPushButton>(about, "Command1")->click();
        QVERIFY(about.isHidden());
    }

    // The second column is the object name of the dialog, not its title, so a changed title does
    // not matter here.
    void theMainWindowOpensEachWindow_data()
    {
        QTest::addColumn<Command>("command");
        QTest::addColumn<QString>("window");
        QTest::newRow("Ohjeet") << Command::Help << "Form3";
        QTest::newRow("Tietoja") << Command::About << "Form2";
        QTest::newRow("Tervetuloa!") << Command::Welcome << "Form21";
    }

    // The name is compared straight after trigger(), so the dialog must have come and gone within
    // that call, answered by the function set beforehand. If no dialog opens, or another one does,
    // shown is empty or holds another name and the comparison fails.
    void theMainWindowOpensEachWindow()
    {
        QFETCH(Command, command);
        QFETCH(QString, window);
        MainWindowFixture fx;
        QVERIFY(fx.start());
        QString shown;
        fx.prompts.answerDialog([&](QDialog& dialog) {
            shown = dialog.objectName();
            return int(QDialog::Accepted);
        });
        fx.action(command)->trigger();
        QCOMPARE(shown, window);
    }

    // Pointing at the help picture brings up a tip, and pressing it changes the picture. Both must
    // be back to rest while the help window is open, so they are recorded inside the answering
    // function and not after the click.
    void theHelpImageResetsTheToolbarAndOpensHelp()
    {
        MainWindowFixture fx;
        QVERIFY(fx.start());
        auto* help = fx.widget<ToolbarImage>("iOhje");
        // Both variables start with the wrong value, tip not hidden and picture pressed, so the
        // test fails if the answering function is not called.
        bool tipHidden = false;
        ToolbarImage::Picture picture = ToolbarImage::Picture::Pressed;
        fx.prompts.answerDialog([&](QDialog& dialog) {
            tipHidden = fx.widget("TagTip")->isHidden();
            picture = help->picture();
            return dialog.objectName() == QLatin1String("Form3") ? int(QDialog::Accepted) : -1;
        });
        // A move with no button held, built by hand and sent directly, so that the tip appears
        // wherever the real pointer is. The tip is then checked to be visible, as otherwise
        // finding it hidden later would prove nothing.
        QMouseEvent move(QEvent::MouseMove, QPointF(3, 3), help->mapToGlobal(QPointF(3, 3)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(help, &move);
        QVERIFY(fx.widget("TagTip")->isVisible());

        QTest::mouseClick(help, Qt::LeftButton, {}, QPoint(3, 3));

        QVERIFY(tipHidden);
        QCOMPARE(picture, ToolbarImage::Picture::Normal);
        // One click must lead to exactly one prompt.
        QCOMPARE(fx.prompts.asked().size(), 1);
    }
};

MIRVANO_TEST_MAIN(TestHelpWindows)

#include "tst_helpwindows.moc"
