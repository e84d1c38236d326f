/*
 * Sends made-up mouse moves and clicks to widgets of a complete main window and checks what they
 * leave in the two hint labels, the toolbar images and the tag tip. Each test first builds its own
 * fixture, either through startEditing or by hand when it needs other settings or no editing.
 * Settings are written before start(), so the window comes up with them. After a move, hint() and
 * title() read the labels back, and cleanup destroys the window before the next test or data row.
 */
#include "cards/navigatorbar.h"
#include "editing/richtextbox.h"
#include "mainwindowfixture.h"
#include "pictures/picturedivision.h"
#include "pictures/picturepanel.h"
#include "platform/twips.h"
#include "testmain.h"
#include "ui/hintbar.h"
#include "ui/toolbar.h"
#include "ui/toolbarimage.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QTest>

using namespace mirvano;
using namespace mirvano::test;

namespace {
// The move goes straight to the given widget, whatever lies under the real cursor, and the
// position is in that widget's own coordinates. Without a position it lands two pixels inside the
// top left corner.
void movePointer(QWidget* widget, const QPointF& at = QPointF(2, 2))
{
    QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    // sendEvent returns only after the handlers have run, so a test can compare the labels on its
    // next line, and the event can live on the stack.
    QApplication::sendEvent(widget, &move);
}

QString hint(const MainWindowFixture& fx)
{
    return fx.widget<QLabel>("Vihje")->text();
}

QString title(const MainWindowFixture& fx)
{
    return fx.widget<QLabel>("vihje2")->text();
}
} // namespace

// The hint bar in the main window: what each control writes, and what clears it.
class TestHints : public QObject {
    Q_OBJECT

    std::unique_ptr<MainWindowFixture> fx;

    // A card file with a card that has a picture, the hint bar on, a card being edited.
    void startEditing()
    {
        fx = std::make_unique<MainWindowFixture>();
        fx->settings.write("Pikat", "Vihjepalkki", "True");
        QVERIFY(fx->start(fx->env.makeCardFile("Vihjeet.crf", QStringList{"Eka", "Toka"})));
        QVERIFY(fx->window->hintBar().isOn());
        // Editing begins last because it needs the session of the card file opened above.
        QVERIFY(fx->session().beginEdit());
    }

private Q_SLOTS:
    // Runs after each test and each data row, also after a failed one. The window is destroyed
    // first, so the prompt check sees the state it leaves behind.
    void cleanup()
    {
        fx.reset();
        MIRVANO_VERIFY_PROMPTS_SETTLED();
    }

    void everyControlWritesItsHint_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("hint");
        QTest::addColumn<QString>("title");
        // The row name repeats the control's object name, so a failure report tells which control
        // it was. A label and the button beside it have rows of their own with equal texts, as
        // Label8 and Option1 do.
        QTest::newRow("Command1") << "Command1"
                                  << "Näytä korttiin liitetty kuva, sen alkuperäisessä koossa."
                                  << "Kuva";
        QTest::newRow("Command4") << "Command4"
                                  << "Aloita haku. (kirjoita haettava sana Etsi -riville.)"
                                  << ">";
        QTest::newRow("cmdGO") << "cmdGO"
                               << "Poista edellinen hakusana."
                               << "X";
        QTest::newRow("Label8") << "Label8"
                                << "Hae tietoa kortiston otsikoista."
                                << "Otsikko";
        QTest::newRow("Option1") << "Option1"
                                 << "Hae tietoa kortiston otsikoista."
                                 << "Otsikko";
        QTest::newRow("Label9") << "Label9"
                                << "Hae tietoa kortiston teksti kohdista."
                                << "Teksti";
        QTest::newRow("option2") << "option2"
                                 << "Hae tietoa kortiston teksti kohdista."
                                 << "Teksti";
        QTest::newRow("Label10") << "Label10"
                                 << "Hae tietoa vain näkösällä olevasta kortista."
                                 << "Nyk.K.";
        QTest::newRow("Curr") << "Curr"
                              << "Hae tietoa vain näkösällä olevasta kortista."
                              << "Nyk.K.";
        QTest::newRow("Command5") << "Command5"
                                  << "Vaihda valmis malli."
                                  << "Vaihda";
        QTest::newRow("nLisääMalli") << "nLisääMalli"
                                     << "Lisää malli korttiin."
                                     << "Lisää";
        // Label6 and Check1 must write the same text, so both rows take it from one variable.
        const QString automatic = "Lisää malli korttiin automaattisesti, heti kun luot uuden kortin.";
        QTest::newRow("Label6") << "Label6" << automatic << "Auto. Lis.";
        QTest::newRow("Check1") << "Check1" << automatic << "Auto. Lis.";
    }

    void everyControlWritesItsHint()
    {
        QFETCH(QString, control);
        QFETCH(QString, hint);
        QFETCH(QString, title);
        startEditing();
        // The UTF-8 copy lives until the end of this whole expression, so the pointer stays valid
        // during the lookup. UTF-8 also keeps the ä's of nLisääMalli.
        movePointer(fx->widget(control.toUtf8().constData()));
        // The leading colons are needed because the fetched variables hint and title hide the
        // functions of the same names.
        QCOMPARE(::hint(*fx), hint);
        QCOMPARE(::title(*fx), title);
    }

    void thePictureSaysItsFileName()
    {
        startEditing();
        // The path holds a single backslash once the literal is read. The test creates no file for
        // it, and the hint must repeat the path exactly as given.
        fx->window->picturePanel().changePicture(QStringLiteral("kuvat\\kissa.bmp"));
        QWidget* indicator = fx->widget("Image1");
        movePointer(indicator);
        QCOMPARE(hint(*fx), QString("kuvat\\kissa.bmp"));
        QCOMPARE(title(*fx), QString("Kuva"));
    }

    void thePictureOnTheCardSaysItsFileNameThoughItLetsThePointerThrough()
    {
        startEditing();
        const QString path = fx->env.path("kissa.bmp");
        // Here the picture must really show, so a small bitmap is saved to disk and loaded by its
        // full path.
        QImage bitmap(QSize(60, 30), QImage::Format_RGB32);
        bitmap.fill(Qt::blue);
        QVERIFY(bitmap.save(path, "BMP"));
        PicturePanel& pictures = fx->window->picturePanel();
        pictures.changePicture(path);
        pictures.changeDivision(PictureDivision::Half);
        QWidget* picture = fx->widget("k_KUVA");
        QVERIFY(picture->isVisible());
        // The window hears the move over the picture.
        movePointer(fx->window->client(), picture->geometry().center());
        // The move went to the client area, yet the hint is that of the picture, so the window has
        // to work out from the position what lies there.
        QCOMPARE(hint(*fx), path);
        QCOMPARE(title(*fx), QString("Kuva"));
    }

    void withTheBarOffTheLabelsKeepTheirTexts()
    {
        startEditing();
        movePointer(fx->widget("Command4"));
        // startEditing left the bar on, so one trigger turns it off.
        fx->action(Command::HintBar)->trigger();
        QVERIFY(!fx->window->hintBar().isOn());

        // Three kinds of move follow: over a control, over the client area near its right edge and
        // over a toolbar image. With the bar on they would write or clear the labels; now the
        // texts of Command4 must survive them all.
        movePointer(fx->widget("cmdGO"));
        movePointer(fx->window->client(), QPointF(fx->window->client()->width() - 3, 150));
        movePointer(fx->widget("iAvaa"));

        QCOMPARE(hint(*fx), QString("Aloita haku. (kirjoita haettava sana Etsi -riville.)"));
        QCOMPARE(title(*fx), QString(">"));
    }

    void theBareBackgroundEmptiesTheBarAndResetsTheToolbar()
    {
        startEditing();
        auto* bold = fx->widget<ToolbarImage>("iMuotoile");
        // The image is raised and the tip shown first, so that the later checks see a real change
        // back.
        movePointer(bold);
        QCOMPARE(bold->picture(), ToolbarImage::Picture::Raised);
        QVERIFY(fx->widget("TagTip")->isVisible());
        QCOMPARE(title(*fx), QString("Bold"));

        // Between the toolbar and the title box nothing stands.
        QWidget* client = fx->window->client();
        // Guards the test itself: childAt gives null only where no visible child stands. If the
        // layout ever put a widget here, the move below would no longer be one over bare
        // background.
        QCOMPARE(client->childAt(client->width() - 3, Twips::toPixels(650)), nullptr);
        movePointer(client, QPointF(client->width() - 3, Twips::toPixels(650)));

        QCOMPARE(hint(*fx), QString());
        QCOMPARE(title(*fx), QString());
        QCOMPARE(bold->picture(), ToolbarImage::Picture::Normal);
        QVERIFY(fx->widget("TagTip")->isHidden());
    }

    void aControlPassingTheMoveOnKeepsItsHint()
    {
        startEditing();
        // A label does not take a move; its window hears it too, but it is not the background.
        QWidget* label = fx->widget("Label9");
        // Qt passes a mouse move that a widget does not accept on to its parent. If the window
        // took that second delivery for background, it would empty the title just written.
        movePointer(label);
        QCOMPARE(title(*fx), QString("Teksti"));
    }

    void theNavigatorHidesTheTipAndResetsTheImages()
    {
        fx = std::make_unique<MainWindowFixture>();
        fx->settings.write("Pikat", "Vihjepalkki", "True");
        // The two cards made here are the 2 in the expected navigator hint.
        QVERIFY(fx->start(fx->env.makeCardFile("Selaa.crf", QStringList{"A", "B"})));
        auto* open = fx->widget<ToolbarImage>("iAvaa");
        movePointer(open);
        QVERIFY(fx->widget("TagTip")->isVisible());

        movePointer(fx->widget<NavigatorBar>("Data1"));

        QVERIFY(fx->widget("TagTip")->isHidden());
        QCOMPARE(open->picture(), ToolbarImage::Picture::Normal);
        QCOMPARE(hint(*fx), QString("Selaa kortiston kortteja. Kortistossa on 2 kortti(a)"));
    }

    void aPressInACardBoxResetsTheImages_data()
    {
        QTest::addColumn<int>("box");
        QTest::newRow("title") << 1;
        QTest::newRow("text") << 2;
        QTest::newRow("source") << 3;
    }

    void aPressInACardBoxResetsTheImages()
    {
        QFETCH(int, box);
        fx = std::make_unique<MainWindowFixture>();
        QVERIFY(fx->start(fx->env.makeCardFile("Paina.crf", QStringList{"A"})));
        auto* copy = fx->widget<ToolbarImage>("iKopioi");
        movePointer(copy);
        QCOMPARE(copy->picture(), ToolbarImage::Picture::Raised);

        // The click goes to the viewport, since that is the child of a Qt scroll area that
        // receives its mouse events.
        QTest::mouseClick(fx->box(box)->viewport(), Qt::LeftButton, {}, QPoint(5, 5));

        QCOMPARE(copy->picture(), ToolbarImage::Picture::Normal);
    }

    void theTagTipSettingIsFollowed()
    {
        fx = std::make_unique<MainWindowFixture>();
        fx->settings.write("Startup", "TagTips", "False");
        QVERIFY(fx->start());
        movePointer(fx->widget("iAvaa"));
        QVERIFY(fx->widget("TagTip")->isHidden());

        // The setting is changed in the running window, and the next move must already follow it
        // without a restart.
        fx->window->preferences().change([](Preferences& p) { p.tagTips = true; });
        movePointer(fx->widget("iOhje"));
        QVERIFY(fx->widget("TagTip")->isVisible());
        QCOMPARE(fx->widget<QLabel>("TagTip")->text(), QString(" Ohje "));
    }
};

// The moc output is included after the class because a class with Q_OBJECT is defined in this
// source file itself.
MIRVANO_TEST_MAIN(TestHints)

#include "tst_hints.moc"
