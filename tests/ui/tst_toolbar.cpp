/*
 * Drives the toolbar with pointer events, clicks and keys in a shown window, and checks what it
 * gives back: the picture of each image, the tag tip, the hint signal and the place of the
 * keyboard focus. init() builds and shows a new ToolbarWindow for every test and data row, and
 * cleanup() destroys it. Pointer tests go through movePointer() and play(), which send events
 * straight to a widget, while keyboard tests start from a text box and follow the focus with
 * stopsOf(). Expected places are in twips and pass through Twips::toPixels() before they are
 * compared with widget positions.
 */
#include "platform/twips.h"
#include "testmain.h"
#include "ui/commandregistry.h"
#include "ui/toolbar.h"
#include "ui/toolbarimage.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace mirvano;
using Picture = ToolbarImage::Picture;

namespace {

// The toolbar alone in a window, with the command registry it shows.
struct ToolbarWindow {
    // Builds the registry before the toolbar, which takes a reference to it. The box is named
    // because the keyboard tests recognise every stop by its object name, and "box" is how they
    // see that the focus has come back.
    ToolbarWindow()
    {
        window.resize(640, 400);
        client = new QWidget(&window);
        window.setCentralWidget(client);
        registry = new CommandRegistry(window.menuBar(), &window);
        toolbar = new Toolbar(*registry, client);
        box = new QLineEdit(client);
        box->setObjectName(QStringLiteral("box"));
        box->move(20, 200);
    }

    // These three look below client on every call and give nullptr when nothing fits. The names
    // must match exactly, as in "TagTip" or "Frame1".
    ToolbarImage* image(const QString& name) const { return client->findChild<ToolbarImage*>(name); }
    QLabel* tagTip() const { return client->findChild<QLabel*>(QStringLiteral("TagTip")); }
    QWidget* named(const QString& name) const { return client->findChild<QWidget*>(name); }

    // Held by value, so destroying the struct destroys the window and with it the child widgets
    // that the pointers below refer to.
    QMainWindow window;
    QWidget* client = nullptr;
    CommandRegistry* registry = nullptr;
    Toolbar* toolbar = nullptr;
    // Where the keyboard works before it goes to the toolbar.
    QLineEdit* box = nullptr;
};

// The object names of the images the keyboard stops at, from F6 on, one key after another.
QStringList stopsOf(const QList<Qt::Key>& keys)
{
    // Gets one entry per key, so an expected list must be as long as the list of keys: F6 and then
    // Escape gives "iUusi", "box".
    QStringList stops;
    for (const Qt::Key key : keys) {
        // The key goes to whatever has the focus at that moment, as from a real keyboard. The
        // caller must have put the focus somewhere before the first key.
        QTest::keyClick(QApplication::focusWidget(), key);
        // An empty name records that a key left the focus nowhere.
        stops << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString());
    }
    return stops;
}

// Sends a move to the middle of a widget without touching the real pointer. The event is handled
// before the function returns, so the result can be checked on the next line. The widget the
// pointer was on before gets no leave event, which means that any change in it comes from the
// toolbar's handling of the new move.
void movePointer(QWidget* widget, Qt::MouseButtons held = Qt::NoButton)
{
    const QPointF at(widget->width() / 2.0, widget->height() / 2.0);
    // A move is not caused by a button, so the first button argument is NoButton, and the buttons
    // that are down during it go into the second.
    QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, held, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

// Runs a script of pointer events on an image: m (move), p (press), r (release).
void play(ToolbarImage* image, const QString& script)
{
    // Remembers whether the button is down between the steps. In "mpmm" the first move has no
    // button, while the two after the press carry the left one, as in a drag. A script that ends
    // in "mp" leaves the button down, and ending that press is up to the caller.
    bool held = false;
    for (const QChar step : script) {
        if (step == QLatin1Char('m')) {
            movePointer(image, held ? Qt::LeftButton : Qt::NoButton);
        } else if (step == QLatin1Char('p')) {
            QTest::mousePress(image, Qt::LeftButton, {}, image->rect().center());
            held = true;
        } else if (step == QLatin1Char('r')) {
            QTest::mouseRelease(image, Qt::LeftButton, {}, image->rect().center());
            held = false;
        }
    }
}

// The image's pictures differ from one another, so a state shows.
QImage shown(const ToolbarImage* image)
{
    // Converted because QImage compares by pixels and QPixmap offers no comparison.
    return image->pixmap().toImage();
}

} // namespace

// Needed for the columns of type Picture, whose values Qt Test keeps as QVariant.
Q_DECLARE_METATYPE(ToolbarImage::Picture)

class TestToolbar : public QObject {
    Q_OBJECT

    std::unique_ptr<ToolbarWindow> tb;

private Q_SLOTS:
    // Every test here works on a window that is on screen, so the wait belongs in init(). If it
    // fails, Qt Test skips the test function for that row.
    void init()
    {
        tb = std::make_unique<ToolbarWindow>();
        tb->window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tb->window));
    }
    void cleanup() { tb.reset(); }

    // Each row plays one script on one image and names the picture it must end with. The action's
    // state is part of the row, because a disabled image with a disabled picture ignores the
    // pointer.
    void pictureFollowsThePointerAndTheButton_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QString>("script");
        QTest::addColumn<Picture>("picture");
        QTest::newRow("a move raises") << "iMuotoile" << true << "m" << Picture::Raised;
        QTest::newRow("a second move keeps it raised") << "iMuotoile" << true << "mm" << Picture::Raised;
        QTest::newRow("a press presses") << "iMuotoile" << true << "mp" << Picture::Pressed;
        QTest::newRow("a release raises") << "iMuotoile" << true << "mpr" << Picture::Raised;
        QTest::newRow("moving with the button held keeps it pressed")
            << "iMuotoile" << true << "mpmm" << Picture::Pressed;
        QTest::newRow("a press without a move before") << "iKopioi" << true << "p" << Picture::Pressed;
        QTest::newRow("disabled: a move changes nothing") << "iLista" << false << "m" << Picture::Disabled;
        QTest::newRow("disabled: a press changes nothing") << "iLista" << false << "mp" << Picture::Disabled;
        QTest::newRow("disabled: a release changes nothing")
            << "iLista" << false << "mpr" << Picture::Disabled;
        // An image without a disabled picture is drawn as usable, and its handlers act so.
        QTest::newRow("off without a disabled picture still presses")
            << "iTulosta" << false << "mp" << Picture::Pressed;
    }

    // Sets the action's state, plays the script and looks at the final picture only, not at those
    // in between.
    void pictureFollowsThePointerAndTheButton()
    {
        QFETCH(QString, name);
        QFETCH(bool, enabled);
        QFETCH(QString, script);
        QFETCH(Picture, picture);
        ToolbarImage* image = tb->image(name);
        QVERIFY(image);
        // Set in both directions, so a row does not depend on the state a command happens to start
        // in.
        image->action()->setEnabled(enabled);
        QSignalSpy triggered(image->action(), &QAction::triggered);

        play(image, script);

        QCOMPARE(image->picture(), picture);
        // Among the disabled rows "mpr" is the one with a complete click, so it is the one that
        // would trigger the action if the state were not respected.
        if (!enabled)
            QCOMPARE(triggered.count(), 0);
    }

    // Asks every image for all four of its pictures, then looks into the pixels of the normal and
    // the disabled one.
    void everyPictureIsDrawnAndDiffersFromTheOthers()
    {
        for (ToolbarImage* image : tb->client->findChildren<ToolbarImage*>()) {
            // Gives all images the same start; iLista would otherwise begin with its disabled
            // picture.
            image->action()->setEnabled(true);
            QList<QImage> pictures;
            for (const Picture picture :
                 {Picture::Normal, Picture::Raised, Picture::Pressed, Picture::Disabled}) {
                // The disabled picture is asked for directly, while the action is on. That
                // includes images such as iTulosta, which do not switch to it by themselves but
                // must still be able to draw it.
                image->showPicture(picture);
                const QImage drawn = shown(image);
                QVERIFY2(!drawn.isNull(), qPrintable(image->objectName()));
                // Each new picture is compared with those already in the list, so after four
                // pictures all six pairs have been compared.
                QVERIFY2(!pictures.contains(drawn), qPrintable(image->objectName()));
                pictures << drawn;
            }
            // The artwork is there: some pixels of the normal picture are solid.
            const QImage normal = pictures.first().convertToFormat(QImage::Format_ARGB32);
            // Counts the pixels with an alpha above 200 of 255; each comparison adds 1 or 0.
            int solid = 0;
            for (int y = 0; y < normal.height(); ++y) {
                for (int x = 0; x < normal.width(); ++x)
                    solid += qAlpha(normal.pixel(x, y)) > 200;
            }
            // At least a fortieth of the area, 2.5 percent, must be solid. For an image of 24 by
            // 24 pixels that is 576 / 40 = 14 in whole numbers, so 15 solid pixels are enough.
            // This catches a picture that exists but is practically empty.
            QVERIFY2(solid > normal.width() * normal.height() / 40, qPrintable(image->objectName()));
            // The disabled picture has no colour left.
            const QImage disabled = pictures.last().convertToFormat(QImage::Format_ARGB32);
            // The last picture is the disabled one because of the order of the loop above, so new
            // states must not be added after it. A pixel is grey when its red, green and blue are
            // equal, whatever its alpha.
            for (int y = 0; y < disabled.height(); ++y) {
                for (int x = 0; x < disabled.width(); ++x) {
                    const QRgb pixel = disabled.pixel(x, y);
                    QVERIFY2(qRed(pixel) == qGreen(pixel) && qGreen(pixel) == qBlue(pixel),
                             qPrintable(image->objectName()));
                }
            }
        }
    }

    // Follows the pointer from one image to the next and checks that raised state and tag tip move
    // along with it.
    void movingToAnotherImageReturnsTheFirstToNormal()
    {
        ToolbarImage* open = tb->image("iAvaa");
        ToolbarImage* print = tb->image("iTulosta");
        movePointer(open);
        QCOMPARE(open->picture(), Picture::Raised);

        movePointer(print);

        QCOMPARE(open->picture(), Picture::Normal);
        QCOMPARE(print->picture(), Picture::Raised);
        QVERIFY(tb->tagTip()->isVisible());
        // The text is compared exactly. This tag has no spaces around it, while others, such as "
        // Avaa kortisto ", do.
        QCOMPARE(tb->tagTip()->text(), QString("Tulosta"));
        // In twips the place is x = 780 + 240 = 1020 and y = 60 + 480 - 70 = 470. The 1 by 1
        // rectangle only carries the point through toPixels(), and topLeft() takes it out again.
        QCOMPARE(tb->tagTip()->pos(), Twips::toPixels(QRect(780 + 240, 60 + 480 - 70, 1, 1)).topLeft());
    }

    // The places are the top left corner of the tip in twips, not pixels. The height is not the
    // same for all: 470 for iUusi, 485 for the other two.
    void theTagTipStandsUnderTheMiddleOfItsImage_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QPoint>("place");
        QTest::newRow("Asetukset") << "iAsetukset"
                                   << " Asetukset " << QPoint(5970, 485);
        QTest::newRow("Uusi kortisto") << "iUusi"
                                       << " Uusi kortisto " << QPoint(255, 470);
        QTest::newRow("Ohje, the last") << "iOhje"
                                        << " Ohje " << QPoint(6360, 485);
    }

    // Moves onto one image and checks visibility, text and place of its tip together.
    void theTagTipStandsUnderTheMiddleOfItsImage()
    {
        QFETCH(QString, name);
        QFETCH(QString, tag);
        QFETCH(QPoint, place);
        movePointer(tb->image(name));
        QVERIFY(tb->tagTip()->isVisible());
        QCOMPARE(tb->tagTip()->text(), tag);
        QCOMPARE(tb->tagTip()->pos(), Twips::toPixels(QRect(place, QSize(1, 1))).topLeft());
    }

    // Switching the tips off stops later moves from changing the tip, but does not hide one that
    // is already showing.
    void withTagTipsOffTheTipIsLeftAsItIs()
    {
        tb->toolbar->setTagTipsOn(false);
        movePointer(tb->image("iAvaa"));
        QVERIFY(tb->tagTip()->isHidden());

        // With the tips on, the first move brings up the tip of iAvaa. After they are switched
        // off, the move to iKopioi must leave that text standing, yet still raise the new image.
        tb->toolbar->setTagTipsOn(true);
        movePointer(tb->image("iAvaa"));
        tb->toolbar->setTagTipsOn(false);
        movePointer(tb->image("iKopioi"));
        QVERIFY(tb->tagTip()->isVisible());
        QCOMPARE(tb->tagTip()->text(), QString(" Avaa kortisto "));
        QCOMPARE(tb->image("iKopioi")->picture(), Picture::Raised);
    }

    // A disabled image has no tip but still explains itself through the hint, and the image left
    // behind returns to normal just as if the new one were enabled.
    void aDisabledImageHidesTheTipButGivesItsHint()
    {
        QSignalSpy hints(tb->toolbar, &Toolbar::hintRequested);
        movePointer(tb->image("iAvaa"));
        QVERIFY(tb->tagTip()->isVisible());
        ToolbarImage* list = tb->image("iLista");
        list->action()->setEnabled(false);

        movePointer(list);

        QVERIFY(tb->tagTip()->isHidden());
        // The spy keeps the arguments of each signal in order, the hint first and the title
        // second. last() is used because the move onto iAvaa is recorded as well.
        QCOMPARE(hints.last(), (QVariantList{"Näyttää listan korteista.", "Lista"}));
        QCOMPARE(list->picture(), Picture::Disabled);
        QCOMPARE(tb->image("iAvaa")->picture(), Picture::Normal);
    }

    // The texts are compared character for character. The title is separate from the tag: iUusi
    // has the title "Uusi" and the tag " Uusi kortisto ", so changing one does not change the
    // other.
    void everyImageGivesItsHint_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("hint");
        QTest::addColumn<QString>("title");
        QTest::newRow("iUusi") << "iUusi"
                               << "Luo uuden kotiston."
                               << "Uusi";
        QTest::newRow("iAvaa") << "iAvaa"
                               << "Avaa tiedoston."
                               << "Avaa";
        QTest::newRow("iTulosta") << "iTulosta"
                                  << "Tulosta esillä oleva kortti."
                                  << "Tulosta";
        QTest::newRow("iLeikkaa") << "iLeikkaa"
                                  << "Leikkaa valitun tekstin leikepöydälle."
                                  << "Leikkaa";
        QTest::newRow("iKopioi") << "iKopioi"
                                 << "Kopioi valitun tekstin leikepöydälle."
                                 << "Kopioi";
        QTest::newRow("iLiita") << "iLiita"
                                << "Liittää tekstiä leikepöydältä."
                                << "Liitä";
        QTest::newRow("iMuotoile") << "iMuotoile"
                                   << "Lihavoi valitun tekstin."
                                   << "Bold";
        QTest::newRow("iItalic") << "iItalic"
                                 << "Kursivoi valittun teksti"
                                 << "Italic";
        QTest::newRow("iUnderline") << "iUnderline"
                                    << "Alleviivaa valittun teksti."
                                    << "Underline";
        QTest::newRow("iVari") << "iVari"
                               << "Vaihtaa valitun tekstin väriä."
                               << "Väri";
        QTest::newRow("iKoko") << "iKoko"
                               << "Vaihda fontin kokoa."
                               << "Koko";
        QTest::newRow("iSuosikit")
            << "iSuosikit"
            << "Suosikit valikkoon voit laittaa usein käytetyt kortistot, niiden avaamisen nopeuttamiseksi."
            << "Suosikit";
        QTest::newRow("iLista") << "iLista"
                                << "Näyttää listan korteista."
                                << "Lista";
        QTest::newRow("iMallit") << "iMallit"
                                 << "Vaihda mallia. / Muokkaa malleja."
                                 << "Valmiit mallit";
        QTest::newRow("iAsetukset") << "iAsetukset"
                                    << "Näyttää asetukset -ruudun."
                                    << "Asetukset";
        QTest::newRow("iOhje") << "iOhje"
                               << "Näyttää ohjeet -ruudun."
                               << "Ohje";
    }

    // Moves onto the image once and expects exactly one hint. The action's state is left as it is,
    // so iLista gives its hint here while it is off.
    void everyImageGivesItsHint()
    {
        QFETCH(QString, name);
        QFETCH(QString, hint);
        QFETCH(QString, title);
        QSignalSpy hints(tb->toolbar, &Toolbar::hintRequested);
        movePointer(tb->image(name));
        QCOMPARE(hints.count(), 1);
        QCOMPARE(hints.first(), (QVariantList{hint, title}));
    }

    // The three widgets a pointer can meet in the toolbar besides the images, including the tip,
    // which must also disappear when the pointer touches it.
    void thePointerOffTheImagesResetsThemAndHidesTheTip_data()
    {
        QTest::addColumn<QString>("over");
        QTest::newRow("the toolbar frame") << "Frame1";
        QTest::newRow("the empty strip") << "Image4";
        QTest::newRow("the tag tip itself") << "TagTip";
    }

    // Puts two images into different states, moves the pointer onto something else and expects
    // both to be reset.
    void thePointerOffTheImagesResetsThemAndHidesTheTip()
    {
        QFETCH(QString, over);
        ToolbarImage* bold = tb->image("iMuotoile");
        ToolbarImage* copy = tb->image("iKopioi");
        // Leaves iKopioi pressed with its tip showing. iMuotoile is then raised by hand, since a
        // second move would have reset the first image.
        play(copy, "mp");
        bold->showPicture(Picture::Raised);
        QCOMPARE(copy->picture(), Picture::Pressed);
        QVERIFY(tb->tagTip()->isVisible());
        // Created after the preparation, so the count of 1 belongs to the single move below.
        QSignalSpy background(tb->toolbar, &Toolbar::backgroundPointerMoved);

        QWidget* target = tb->named(over);
        QVERIFY(target);
        // The frame hears a move only where no image stands: its right end is bare.
        if (over == QLatin1String("Frame1")) {
            // Five pixels in from the right and bottom edges, where movePointer() with its fixed
            // middle could not aim.
            QMouseEvent move(QEvent::MouseMove, QPointF(target->width() - 5, target->height() - 5), QPointF(),
                             Qt::NoButton, Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(target, &move);
        } else {
            movePointer(target);
        }

        QCOMPARE(background.count(), 1);
        QVERIFY(tb->tagTip()->isHidden());
        QCOMPARE(bold->picture(), Picture::Normal);
        QCOMPARE(copy->picture(), Picture::Normal);
        // Ends the press that play() left open, so that no button is still down when the next row
        // starts.
        QTest::mouseRelease(copy, Qt::LeftButton, {}, copy->rect().center());
    }

    // resetImages() takes the key of an image to spare. That key is "kopioi", not the object name
    // "iKopioi".
    void resettingLeavesTheNamedImageAndTheDisabledOnes()
    {
        ToolbarImage* open = tb->image("iAvaa");
        ToolbarImage* copy = tb->image("iKopioi");
        ToolbarImage* list = tb->image("iLista");
        list->action()->setEnabled(false);
        open->showPicture(Picture::Raised);
        copy->showPicture(Picture::Pressed);

        // Returns iAvaa to normal but spares the named image, which stays pressed. iLista keeps
        // its disabled picture, as it would otherwise look usable while its action is off.
        tb->toolbar->resetImages("kopioi");
        QCOMPARE(open->picture(), Picture::Normal);
        QCOMPARE(copy->picture(), Picture::Pressed);
        QCOMPARE(list->picture(), Picture::Disabled);

        // This key spares no image, so iKopioi is reset too; the disabled one stays disabled even
        // now.
        tb->toolbar->resetImages(Toolbar::allImagesKey());
        QCOMPARE(copy->picture(), Picture::Normal);
        QCOMPARE(list->picture(), Picture::Disabled);
    }

    // Seven images reset the toolbar before their command runs and seven do not. iKoko and
    // iSuosikit have no row; they are the ones that run on the press instead of the release.
    void aClickThatOpensAWindowResetsTheImagesFirst_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("resets");
        for (const char* name : {"iUusi", "iAvaa", "iTulosta", "iLista", "iMallit", "iAsetukset", "iOhje"})
            QTest::newRow(name) << name << true;
        for (const char* name :
             {"iLeikkaa", "iKopioi", "iLiita", "iMuotoile", "iItalic", "iUnderline", "iVari"})
            QTest::newRow(name) << name << false;
    }

    // Looks at the toolbar from inside a slot of the action, which shows the state a command finds
    // when it starts and not just the one after the click.
    void aClickThatOpensAWindowResetsTheImagesFirst()
    {
        QFETCH(QString, name);
        QFETCH(bool, resets);
        ToolbarImage* image = tb->image(name);
        image->action()->setEnabled(true);
        // Starting values for a slot that may never run. Disabled is expected in no row, so a
        // click that fails to trigger the action is caught by the comparison of the picture.
        bool tipShownWhenItRan = true;
        Picture pictureWhenItRan = Picture::Disabled;
        // Connected after the toolbar, as the command's owner is.
        connect(image->action(), &QAction::triggered, this, [&] {
            // Qt calls slots in the order they were connected, so the toolbar's own handling is
            // done by now. The slot writes to local variables by reference, so the action must not
            // be triggered once this function has returned.
            tipShownWhenItRan = tb->tagTip()->isVisible();
            pictureWhenItRan = image->picture();
        });

        play(image, "mpr");

        // A command that resets finds the tip hidden and its image normal; the others find the tip
        // still showing and the image raised.
        QCOMPARE(tipShownWhenItRan, !resets);
        QCOMPARE(pictureWhenItRan, resets ? Picture::Normal : Picture::Raised);
        // Checked again after the release has been handled, so that nothing raises the image again
        // behind the window the command opened.
        QCOMPARE(image->picture(), resets ? Picture::Normal : Picture::Raised);
    }

    // Each row is a series of keys and the object name of the focused widget after each of them.
    // The focus starts in the box, so F6 comes first in every row.
    void theKeyboardGoesAlongTheImagesInScreenOrder_data()
    {
        QTest::addColumn<QList<Qt::Key>>("keys");
        QTest::addColumn<QStringList>("stops");
        QTest::newRow("F6 takes it to the first image") << QList<Qt::Key>{Qt::Key_F6} << QStringList{"iUusi"};
        QTest::newRow("Right goes left to right")
            << QList<Qt::Key>{Qt::Key_F6, Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Right}
            << QStringList{"iUusi", "iAvaa", "iTulosta", "iLeikkaa", "iKopioi"};
        // iLista is off until a card file is open.
        QTest::newRow("Right passes an image that is off")
            << QList<Qt::Key>{Qt::Key_F6, Qt::Key_End, Qt::Key_Left, Qt::Key_Left, Qt::Key_Left}
            << QStringList{"iUusi", "iOhje", "iAsetukset", "iMallit", "iSuosikit"};
        // The ends are joined: Left from iUusi goes on to iOhje, and Home returns to the first
        // image without passing the others.
        QTest::newRow("Left from the first wraps to the last")
            << QList<Qt::Key>{Qt::Key_F6, Qt::Key_Left, Qt::Key_Home}
            << QStringList{"iUusi", "iOhje", "iUusi"};
        // The second F6 works from any image, here iAvaa, and returns to the widget the focus came
        // from instead of the first image.
        QTest::newRow("F6 again goes back")
            << QList<Qt::Key>{Qt::Key_F6, Qt::Key_Right, Qt::Key_F6} << QStringList{"iUusi", "iAvaa", "box"};
        QTest::newRow("Escape goes back")
            << QList<Qt::Key>{Qt::Key_F6, Qt::Key_Escape} << QStringList{"iUusi", "box"};
        QTest::newRow("Tab goes back")
            << QList<Qt::Key>{Qt::Key_F6, Qt::Key_Tab} << QStringList{"iUusi", "box"};
    }
    // Starts in the box and compares all stops at once, so a failure shows where the path first
    // went wrong.
    void theKeyboardGoesAlongTheImagesInScreenOrder()
    {
        QFETCH(QList<Qt::Key>, keys);
        QFETCH(QStringList, stops);
        QApplication::setActiveWindow(&tb->window);
        tb->box->setFocus();
        // QApplication::focusWidget() is null while none of the program's windows is active, so
        // stopsOf() must not begin before this wait is over.
        QVERIFY(QTest::qWaitForWindowActive(&tb->window));
        QCOMPARE(stopsOf(keys), stops);
    }

    // Enter and Space press the image, once the focus is back where it came from, so the
    // command acts on the box the user was in.
    void enterOrSpacePressesTheImageFromWhereTheKeyboardCame_data()
    {
        QTest::addColumn<Qt::Key>("key");
        QTest::newRow("Enter") << Qt::Key_Return;
        QTest::newRow("Space") << Qt::Key_Space;
    }
    // Walks to iKopioi by keyboard, presses the key under test and records where the focus was
    // when the action ran.
    void enterOrSpacePressesTheImageFromWhereTheKeyboardCame()
    {
        QFETCH(Qt::Key, key);
        QApplication::setActiveWindow(&tb->window);
        tb->box->setFocus();
        QVERIFY(QTest::qWaitForWindowActive(&tb->window));
        // Stays null if the action never runs, so the last comparison fails in that case too.
        QWidget* focusWhenRun = nullptr;
        QAction* copy = tb->image("iKopioi")->action();
        connect(copy, &QAction::triggered, this, [&] { focusWhenRun = QApplication::focusWidget(); });
        QSignalSpy runs(copy, &QAction::triggered);
        QTest::keyClick(tb->box, Qt::Key_F6);
        // From iUusi, where F6 lands, four steps lead over iAvaa, iTulosta and iLeikkaa to
        // iKopioi. The comparison after the loop fails if an image is added or moved in between.
        for (int i = 0; i < 4; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        QCOMPARE(QApplication::focusWidget(), tb->image("iKopioi"));
        QTest::keyClick(QApplication::focusWidget(), key);
        QCOMPARE(runs.count(), 1);
        // A copy command works on the widget that has the focus. If the image still had it, there
        // would be no text to copy.
        QCOMPARE(focusWhenRun, tb->box);
    }

    // The image the keyboard stands on shows what the pointer over it would: raised, its tag tip
    // and its hint; the tip goes when the keyboard leaves.
    void theFocusedImageShowsItsTipAndHint()
    {
        QApplication::setActiveWindow(&tb->window);
        tb->box->setFocus();
        QVERIFY(QTest::qWaitForWindowActive(&tb->window));
        QSignalSpy hints(tb->toolbar, &Toolbar::hintRequested);
        QTest::keyClick(tb->box, Qt::Key_F6);
        // The step from the first image to the second shows both halves: iAvaa becomes raised and
        // iUusi returns to normal, although no pointer event was sent.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        QCOMPARE(tb->image("iAvaa")->picture(), Picture::Raised);
        QCOMPARE(tb->image("iUusi")->picture(), Picture::Normal);
        QVERIFY(tb->tagTip()->isVisible());
        QCOMPARE(tb->tagTip()->text(), QString(" Avaa kortisto "));
        // Argument 0 of the signal is the hint and argument 1 the title. Only the latest signal is
        // read, since iUusi may give its own hint on the way.
        QCOMPARE(hints.last().at(0).toString(), QString("Avaa tiedoston."));
        // Escape takes the focus back to the box, and leaving the image must undo everything that
        // arriving on it did.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(!tb->tagTip()->isVisible());
        QCOMPARE(tb->image("iAvaa")->picture(), Picture::Normal);
    }

    // A screen reader reads the toolbar as a tool bar of sixteen buttons in screen order, each
    // named by its tag, without the lines between the groups.
    void screenReadersReadTheImagesInScreenOrder()
    {
        // Asks for the frame's interface and goes through its children as a screen reader would,
        // checking role, order, parent and name.
        QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(tb->named("Frame1"));
        QVERIFY(bar);
        QCOMPARE(bar->role(), QAccessible::ToolBar);
        QCOMPARE(bar->text(QAccessible::Name), QString("Työkalurivi"));
        QStringList names;
        // Below any position an item is expected to have, so the first one passes; after that
        // every left edge must be greater than the one before it.
        int previousLeft = -1;
        for (int i = 0; i < bar->childCount(); ++i) {
            QAccessibleInterface* item = bar->child(i);
            QCOMPARE(item->role(), QAccessible::Button);
            // child() and indexOfChild() have to be inverses, or a tool that goes from an item
            // back to its bar would lose its place.
            QCOMPARE(bar->indexOfChild(item), i);
            // Compares the objects behind the interfaces and not the interface pointers
            // themselves.
            QCOMPARE(item->parent()->object(), bar->object());
            QVERIFY(item->rect().left() > previousLeft);
            previousLeft = item->rect().left();
            QVERIFY(item->actionInterface());
            names << item->text(QAccessible::Name);
        }
        // The complete list also fixes the number of children at sixteen; a separator among them
        // would already have failed the role check. The names come without the spaces that the tag
        // tips have around them.
        QCOMPARE(names, (QStringList{"Uusi kortisto", "Avaa kortisto", "Tulosta", "Leikkaa", "Kopioi",
                                     "Liitä", "Lihavoi", "Kursivoi", "Alleviivaa", "Väri", "Koko", "Suosikit",
                                     "Lista korteista", "Valmiit mallit", "Asetukset", "Ohje"}));
    }

    // Draws the frame into an image and reads two neighbouring pixels for each of the five lines:
    // a grey one at the given place and a white one just to its right.
    void separatorsStandBetweenTheGroups()
    {
        const QImage frame = tb->named("Frame1")->grab().toImage();
        // Left edges of the lines in twips, measured from the left side of the frame, as the
        // grabbed image begins there.
        for (const int left : {1260, 2490, 4410, 4875, 5700}) {
            // 300 twips down the frame: between the separators' ends (180 and 420).
            const QPoint grey = Twips::toPixels(QRect(left, 300, 1, 1)).topLeft();
            QCOMPARE(QColor(frame.pixel(grey)), QColor(0x80, 0x80, 0x80));
            QCOMPARE(QColor(frame.pixel(grey + QPoint(1, 0))), QColor(Qt::white));
        }
    }
};

// The class with Q_OBJECT is defined in this .cpp, so moc's output for it is included below;
// without it the meta-object code would be missing when linking.
MIRVANO_TEST_MAIN(TestToolbar)

#include "tst_toolbar.moc"
