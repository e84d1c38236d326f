/*
 * Drives the main window through its buttons and actions and checks how it moves between cards,
 * counts them, deletes them and reports a card file it can't read. Each test builds its own
 * fixture and card file, starts the window on it and reads the outcome from the widgets, the
 * recorded prompts or the file itself. Answers to prompts are queued before the action that asks,
 * because the prompt comes up while trigger() or click() is still running.
 */
#include "cards/browsing.h"
#include "cards/cardsession.h"
#include "cards/navigatorbar.h"
#include "cards/sqlitedatabase.h"
#include "editing/richtextbox.h"
#include "mainwindowfixture.h"
#include "platform/widgetgeometry.h"
#include "rtf/rtf.h"
#include "searchfixtures.h"
#include "settings/livepreferences.h"
#include "testmain.h"
#include "ui/toolbarimage.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace mirvano;
using test::MainWindowFixture;

namespace {
// Looks the button up by its accessible name and returns the first match, or null. Callers click
// the result at once, so the name must be exactly one of the navigator's.
QToolButton* navigatorButton(MainWindowFixture& fx, const char* name)
{
    for (QToolButton* b : fx.widget<NavigatorBar>("Data1")->findChildren<QToolButton*>()) {
        if (b->accessibleName() == QString::fromUtf8(name))
            return b;
    }
    return nullptr;
}
} // namespace

class TestBrowsing : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { MIRVANO_VERIFY_PROMPTS_SETTLED(); }

    void buttonsStayOnACardOfTheFile()
    {
        MainWindowFixture fx;
        QVERIFY(fx.start(fx.env.makeCardFile("K.crf", QStringList{"Eka", "Toka", "Kolmas"})));
        QCOMPARE(fx.widget<NavigatorBar>("Data1")->caption(), QString("Selaa"));
        // On the first card already, so going back must leave it shown.
        navigatorButton(fx, "Edellinen")->click();
        QCOMPARE(fx.boxText(1), QString("Eka"));
        navigatorButton(fx, "Viimeinen")->click();
        QCOMPARE(fx.boxText(1), QString("Kolmas"));
        // The same at the other end: on the last card, going forward neither wraps round nor shows
        // an empty card.
        navigatorButton(fx, "Seuraava")->click();
        QCOMPARE(fx.boxText(1), QString("Kolmas"));
        navigatorButton(fx, "Edellinen")->click();
        QCOMPARE(fx.boxText(1), QString("Toka"));
        navigatorButton(fx, "Ensimmäinen")->click();
        QCOMPARE(fx.boxText(1), QString("Eka"));
    }

    void theNavigatorFollowsTheBigButtonsSetting()
    {
        MainWindowFixture fx;
        QVERIFY(fx.start(fx.env.makeCardFile("K.crf", QStringList{"Eka"})));
        const auto* navigator = fx.widget<NavigatorBar>("Data1");
        QCOMPARE(WidgetGeometry::twipsOf(navigator), QRect(45, 5160, 1800, 315));
        // Changed while the window is open: the navigator has to follow at once, without a
        // restart. Its top goes up by 180 twips and its height grows by 195, so the lower edge
        // moves by just 15.
        fx.window->preferences().change([](Preferences& p) { p.bigBrowseButtons = true; });
        QCOMPARE(WidgetGeometry::twipsOf(navigator), QRect(45, 4980, 1800, 510));
        fx.window->preferences().change([](Preferences& p) { p.bigBrowseButtons = false; });
        QCOMPARE(WidgetGeometry::twipsOf(navigator), QRect(45, 5160, 1800, 315));
    }

    void hintOverTheNavigatorCountsTheCards()
    {
        MainWindowFixture fx;
        // Written before start(), so that the window finds the setting when it opens.
        fx.settings.write("Pikat", "Vihjepalkki", "True");
        QVERIFY(fx.start(fx.env.makeCardFile("K.crf", QStringList{"A", "B", "C"})));
        // Sent straight to the navigator, so the test doesn't depend on where the real pointer is.
        QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(fx.widget<NavigatorBar>("Data1"), &move);
        QCOMPARE(fx.widget<QLabel>("Vihje")->text(),
                 QString("Selaa kortiston kortteja. Kortistossa on 3 kortti(a)"));
        QCOMPARE(fx.widget<QLabel>("vihje2")->text(), QString("Selaa"));
        // A negative count is worded as 0 cards and never shown as it is.
        QCOMPARE(Browsing::navigatorHint(-1),
                 QString("Selaa kortiston kortteja. Kortistossa on 0 kortti(a)"));
    }

    void countCards_data()
    {
        QTest::addColumn<int>("cards");
        QTest::addColumn<bool>("open");
        QTest::addColumn<QString>("message");
        // The path is known only once the fixture has made its file, so @path stands for it until
        // the comparison.
        QTest::newRow("25 cards") << 25 << true << "Kortteja on: 25\nkortistossa: @path";
        QTest::newRow("empty card file") << 0 << true << "Ei kortteja";
        QTest::newRow("no card file open") << 0 << false << "Ei kortistoa avoinna";
    }

    void countCards()
    {
        QFETCH(int, cards);
        QFETCH(bool, open);
        QFETCH(QString, message);
        MainWindowFixture fx;
        QStringList titles;
        for (int i = 0; i < cards; ++i)
            titles << QString("Kortti %1").arg(i + 1);
        // With no cards the file is still made, from an empty list of rows. The last two rows thus
        // differ only in whether the window is started on that file.
        const QString file = cards ? fx.env.makeCardFile("K.crf", titles)
                                   : fx.env.makeCardFile("K.crf", QList<test::CardRow>{});
        QVERIFY(fx.start(open ? file : QString()));
        fx.prompts.answer(PromptAnswer::Ok);
        fx.action(Command::CountCards)->trigger();
        QCOMPARE(fx.prompts.messages(), QStringList{QString(message).replace("@path", file)});
        QCOMPARE(fx.prompts.asked().constLast().title, QString("Laskun tulos"));
        QCOMPARE(fx.prompts.asked().constLast().icon, PromptIcon::Information);
        // Counting must leave the shown card out of editing.
        QVERIFY(!fx.session().isEditing());
    }

    // A damaged card file is called what it is, not another program's.
    void aDamagedCardFileIsReportedAsDamaged()
    {
        MainWindowFixture fx;
        const QString file = test::makeDamagedCardFile(fx.env, "rikki.crf");
        QVERIFY(fx.start(file));
        fx.prompts.answer(PromptAnswer::Ok);
        fx.action(Command::CountCards)->trigger();
        // The card list needs two answers: this one for the message about the damaged file and the
        // next for a dialog, which is turned down.
        fx.prompts.answer(PromptAnswer::Ok);
        fx.prompts.answerDialog([](QDialog& dialog) {
            dialog.reject();
            return dialog.result();
        });
        fx.action(Command::CardList)->trigger();
        const QString damaged = "Kortistoa ei voitu lukea:\n" + file + "\n\nKortisto voi olla vioittunut.";
        // Both commands must give the same message. Prompts after the second are not compared.
        QCOMPARE(fx.prompts.messages().mid(0, 2), QStringList(2, damaged));
    }

    // Another program holds the card file: counting and the card list say so, not that no card
    // file is open or that it has no cards.
    void aLockedCardFileIsReportedAsInUse()
    {
        MainWindowFixture fx;
        const QString file = fx.env.makeCardFile("K.crf", QStringList{"Eka", "Toka"});
        QVERIFY(fx.start(file));
        // A second connection to the same file plays the other program. Its exclusive transaction
        // holds the lock until the COMMIT below.
        auto lockHolder = SqliteDatabase::open(file, nullptr);
        QVERIFY(lockHolder && lockHolder->exec("BEGIN EXCLUSIVE"));
        fx.prompts.answer(PromptAnswer::Ok);
        fx.action(Command::CountCards)->trigger();
        fx.prompts.answer(PromptAnswer::Ok);
        fx.action(Command::CardList)->trigger();
        QCOMPARE(fx.prompts.messages(), QStringList(2, Browsing::unreadableText(file, true)));
        // The expected messages above come from the same function as the real ones, so its wording
        // is checked here on its own.
        QVERIFY(Browsing::unreadableText(file, true).contains("toisen ohjelman käytössä"));
        QVERIFY(lockHolder->exec("COMMIT"));
        fx.prompts.answer(PromptAnswer::Ok);
        // With the lock gone the same window counts the cards again, without the file being
        // reopened.
        fx.action(Command::CountCards)->trigger();
        QCOMPARE(fx.prompts.messages().constLast(), QString("Kortteja on: 2\nkortistossa: %1").arg(file));
    }

    void deletingAsksAboutTheShownCardByItsTitle_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("question");
        // The titles that must remain in the file, in order, and then the title the window must
        // show afterwards.
        QTest::addColumn<QStringList>("left");
        QTest::addColumn<QString>("shown");
        QTest::newRow("no leaves the card shown")
            << "Toka" << int(PromptAnswer::No) << "Poistetaanko kortti?\nToka"
            << QStringList{"Eka", "Toka", "Kolmas"} << "Toka";
        QTest::newRow("yes deletes it and shows the first")
            << "Toka" << int(PromptAnswer::Yes) << "Poistetaanko kortti?\nToka"
            << QStringList{"Eka", "Kolmas"} << "Eka";
        // In the question the line break and the two spaces after it become one space and the tags
        // are shown as typed. The card itself keeps its title unchanged.
        QTest::newRow("a title of two lines and markup is one line of plain text")
            << "<b>Toka</b>\n  rivi" << int(PromptAnswer::No) << "Poistetaanko kortti?\n<b>Toka</b> rivi"
            << QStringList{"Eka", "<b>Toka</b>\n  rivi", "Kolmas"} << "<b>Toka</b>\n  rivi";
        QTest::newRow("an untitled card asks the question alone")
            << "" << int(PromptAnswer::No) << "Poistetaanko kortti?" << QStringList{"Eka", "", "Kolmas"}
            << "";
    }

    void deletingAsksAboutTheShownCardByItsTitle()
    {
        QFETCH(QString, title);
        QFETCH(int, answer);
        QFETCH(QString, question);
        QFETCH(QStringList, left);
        QFETCH(QString, shown);
        MainWindowFixture fx;
        const QString file =
            fx.env.makeCardFile("K.crf", QList<test::CardRow>{{"Eka", "yksi", "", "", ""},
                                                              {title, "kaksi", "", "", ""},
                                                              {"Kolmas", "kolme", "", "", ""}});
        QVERIFY(fx.start(file));
        // Moves to the middle card, the one with the title under test. After a deletion, showing
        // "Eka" then proves a move to the first card.
        QVERIFY(fx.navigator().moveNext());
        fx.prompts.answer(PromptAnswer(answer));
        fx.button("UniPoista")->click();
        QCOMPARE(fx.prompts.messages(), QStringList{question});
        // The default button is the harmless one, so a hasty Enter deletes nothing.
        QCOMPARE(fx.prompts.asked().constLast().defaultButton, PromptDefault::Harmless);
        QStringList titles;
        // Read from the file and not from the window, to prove what was really stored. The titles
        // go through the RTF reader to get their plain text.
        for (const QStringList& row : test::TestEnvironment::rowsOf(file))
            titles << rtf::plainText(row[0].toUtf8());
        QCOMPARE(titles, left);
        QCOMPARE(fx.boxText(1), shown);
        QVERIFY(!fx.session().isEditing());
    }

    void longTitlesAreCutInTheDeleteQuestion()
    {
        MainWindowFixture fx;
        const QString title = QString(300, 'x');
        QVERIFY(fx.start(fx.env.makeCardFile("K.crf", QStringList{title})));
        fx.prompts.answer(PromptAnswer::No);
        fx.button("UniPoista")->click();
        // Of the 300 characters the question shows 200 and an ellipsis. The cut is for the
        // question alone: the card keeps its full title.
        QCOMPARE(fx.prompts.messages(), QStringList{"Poistetaanko kortti?\n" + QString(200, 'x') + "\u2026"});
        QCOMPARE(fx.boxText(1), title);
    }

    void walkingSkipsThePerCardWork()
    {
        MainWindowFixture fx;
        QImage picture(40, 20, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        const QString bmp = fx.env.path("talo.bmp");
        // A real image file, since the test later expects the second card's picture to be shown.
        // The first card has none.
        QVERIFY(picture.save(bmp, "BMP"));
        QVERIFY(fx.start(fx.env.makeCardFile(
            "K.crf", QList<test::CardRow>{{"A", "", "", "", ""}, {"Talo", "teksti", "", bmp, "1/2"}})));
        QLabel* cardPicture = fx.widget<QLabel>("k_KUVA");
        {
            // The walk lasts as long as this object, so the braces decide where it ends. Inside
            // them the second card is reached, yet its picture and the box stay hidden.
            const CardSession::Walk walk(fx.session());
            QVERIFY(fx.navigator().moveNext());
            QVERIFY(cardPicture->isHidden());
            QVERIFY(fx.box(1)->isHidden());
        }
        // The end of the walk shows the card it stopped on, with its picture.
        QVERIFY(!cardPicture->isHidden());
        QVERIFY(!fx.widget<QLabel>("Image1")->isHidden());
        QVERIFY(fx.box(1)->isVisible());
        QVERIFY(!fx.box(2)->isHidden());
        // Outside a walk each move does the full work again: the card without a picture hides both
        // the picture and its indicator, and the next move brings the picture back.
        QVERIFY(fx.navigator().moveFirst());
        QVERIFY(cardPicture->isHidden());
        QVERIFY(fx.widget<QLabel>("Image1")->isHidden());
        QVERIFY(fx.navigator().moveNext());
        QVERIFY(!cardPicture->isHidden());
    }
};

MIRVANO_TEST_MAIN(TestBrowsing)
#include "tst_browsing.moc"
