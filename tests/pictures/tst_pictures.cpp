/*
 * Drives the card window's picture features through a real main window and checks widgets,
 * prompts, stored rows and files on disk. A test opens a card file with the helper open, queues
 * answers for the dialogs and prompts to come, triggers an action or moves between cards, then
 * compares the outcome. The fixture in fx is shared state: folders, widgets and prompts are
 * reached through it, so open must run before the other helpers. Lengths are given in twips and
 * turned into pixels for comparison with widget geometry. Functions ending in _data supply the
 * rows for the test of the same name.
 */
#include "cards/navigatorbar.h"
#include "editing/richtextbox.h"
#include "mainwindowfixture.h"
#include "pictures/addpicturewindow.h"
#include "pictures/picturepanel.h"
#include "pictures/picturewindow.h"
#include "platform/fittedpicture.h"
#include "platform/twips.h"
#include "search/cardlistwindow.h"
#include "testmain.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QStorageInfo>
#include <QTest>

#include <functional>

using namespace mirvano;
using test::CardRow;
using test::MainWindowFixture;

namespace {
// At 96 dots per inch one pixel is 15 twips (1440 / 96). The one-third picture place, QRect(5850,
// 1290, 2325, 2895), thus becomes x 390, y 86, width 155 and height 193.
QRect pixels(const QRect& twips)
{
    return Twips::toPixels(twips, 96);
}

// Types one letter as a keyboard would.
void typeLetter(QWidget* box, char letter)
{
    box->setFocus();
    // Holds for the letters 'a' to 'z' only: 'c' gives Key_A + 2, which is Key_C. The key code is
    // the same for both cases of a letter, so the event's text is what carries the lower-case
    // character.
    const int key = Qt::Key_A + (letter - 'a');
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(QChar(letter)));
    // sendEvent delivers at once and returns after the box has handled the key, so a caller can
    // check the mode or the text on its next line without running the event loop.
    QApplication::sendEvent(box, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(QChar(letter)));
    QApplication::sendEvent(box, &release);
}
} // namespace

// A 60 x 30 GIF, all blue.
const QByteArray blueGif = QByteArray::fromHex(
    "474946383961 3c001e00 f00000 0000ff 000000 21f90400000000 00 2c000000003c001e0000022a848fa9cbed0fa39cb4"
    "da8bb3debcfb0f86e24896e689a6eacab6ee0bc7f24cd7f68de7facef7fe2f2a00003b");

// Qt Test runs the private slots as tests, while the helpers above them stay outside that section
// so that they are not run. One object serves the whole run, hence each test builds a new fixture
// in open and cleanup destroys it.
class TestPictures : public QObject {
    Q_OBJECT

    std::unique_ptr<MainWindowFixture> fx;
    // Path of the card file made by open. Tests read the rows back from it with rowsOf, to check
    // what was stored and not just what the window shows.
    QString cardFile;

    // Opens a card file; the named pictures (60 x 30) lie in the picture folder from the start.
    void open(const QList<CardRow>& rows, const QStringList& pictures = {},
              const std::function<void()>& beforeStart = {})
    {
        // The order matters. The folder paths come from the fixture, so it is made first;
        // beforeStart and the pictures follow, so that settings and files are in place when start
        // shows the first card. A picture made after open is not seen until the card is laid out
        // again.
        fx = std::make_unique<MainWindowFixture>();
        if (beforeStart)
            beforeStart();
        for (const QString& name : pictures)
            QVERIFY(!bitmap(pictureFolder(), name).isEmpty());
        cardFile = fx->env.makeCardFile("Kuvat.crf", rows);
        QVERIFY(fx->start(cardFile));
        // Keyboard focus needs an active window, and no window manager need be there to activate
        // it when the tests run.
        QApplication::setActiveWindow(fx->window.get());
    }
    QString pictureFolder() const { return fx->env.programFolder() + "/kuvat"; }
    // A picture of one colour in the format its name ends with; the folder is made when missing.
    // Qt writes no GIF: a GIF is always 60 x 30 and blue.
    QString bitmap(const QString& folder, const QString& name, QSize size = QSize(60, 30),
                   Qt::GlobalColor colour = Qt::blue)
    {
        // mkpath also makes missing parent folders and succeeds when the folder is already there,
        // so several pictures can go into the same folder.
        QDir().mkpath(folder);
        // For a GIF the size and colour arguments are ignored and the ready bytes are written as
        // they are. Both branches return the full path on success and an empty string on failure,
        // which a caller can test with isEmpty.
        if (name.endsWith(".gif", Qt::CaseInsensitive)) {
            QFile gif(folder + '/' + name);
            return gif.open(QIODevice::WriteOnly) && gif.write(blueGif) == blueGif.size() ? gif.fileName()
                                                                                          : QString();
        }
        QImage picture(size, QImage::Format_RGB32);
        picture.fill(colour);
        const QString path = folder + '/' + name;
        // The format is passed explicitly, taken from the name: "f.JPG" and "talo.jpg" both give
        // "JPG", and "B.BMP" gives "BMP".
        return picture.save(path, QFileInfo(name).suffix().toUpper().toLatin1().constData()) ? path
                                                                                             : QString();
    }
    QString elsewhere() const { return fx->env.path("muualla"); }
    PicturePanel& panel() { return fx->window->picturePanel(); }
    QLabel* cardPicture() { return fx->widget<QLabel>("k_KUVA"); }
    QLabel* indicator() { return fx->widget<QLabel>("Image1"); }
    PictureWindow* pictureWindow() { return panel().pictureWindow(); }
    void beginEdit() { QVERIFY(fx->session().beginEdit()); }
    // Chooses a file in the add-picture window and presses "Lisää".
    void scriptAttach(const QString& folder, const QString& name)
    {
        // Only queues the answer, so it must be called before the action that opens the window.
        // The lambda runs after this helper has returned, which is why folder and name are
        // captured by value. A name missing from the file list gives -1, which is neither Accepted
        // nor Rejected, so the attaching stops there.
        fx->prompts.answerDialog([folder, name](QDialog& dialog) {
            auto& window = dynamic_cast<AddPictureWindow&>(dialog);
            window.setFolder(folder);
            if (!window.selectFile(name))
                return -1;
            window.findChild<QPushButton*>("Command1")->click();
            return window.result();
        });
    }
    // The card shows its text only, at full width.
    void verifyTextOnly()
    {
        // isHidden tells whether the widget itself was hidden, while isVisible would also depend
        // on its parents being on screen. Label2 goes with the text box and Label5 with the
        // picture, so they must change together with them. The full width of 8130 twips is 542
        // pixels.
        QVERIFY(cardPicture()->isHidden());
        QVERIFY(!fx->box(2)->isHidden());
        QCOMPARE(fx->box(2)->width(), Twips::toPixels(8130));
        QVERIFY(!fx->widget<QLabel>("Label2")->isHidden());
        QVERIFY(fx->widget<QLabel>("Label5")->isHidden());
    }

private Q_SLOTS:
    void cleanup()
    {
        // Qt Test calls cleanup after each test and each data row, also after a failed one. The
        // window is destroyed before the prompts are checked, so the check comes after the
        // window's shutdown.
        fx.reset();
        MIRVANO_VERIFY_PROMPTS_SETTLED();
    }

    // The plain route from start to end with copying left at its default. The reference is stored
    // relative to the program folder with a backslash, the file lands in the picture folder, and
    // the source must still exist because it is copied, not moved.
    void attachCopiesThePictureAndTheDivisionLaysItOut()
    {
        open({{"Talo", "teksti", "", "", ""}});
        const QString source = bitmap(elsewhere(), "talo.bmp");
        beginEdit();
        QVERIFY(fx->action(Command::AttachPicture)->isVisible());
        scriptAttach(elsewhere(), "talo.bmp");
        fx->action(Command::AttachPicture)->trigger();
        QCOMPARE(panel().pictureReference(), QString("kuvat\\talo.bmp"));
        QVERIFY(QFileInfo(pictureFolder() + "/talo.bmp").isFile());
        QVERIFY(QFileInfo(source).isFile());
        // A card without a division takes half the card for the picture, so that it shows.
        QVERIFY(fx->action(Command::DivisionHalf)->isChecked());
        QVERIFY(!fx->action(Command::NoDivision)->isChecked());
        QVERIFY(!cardPicture()->isHidden());
        QCOMPARE(cardPicture()->geometry(), pixels(QRect(4350, 1290, 3800, 2895)));
        // This button ends the editing. The row is read from the file only afterwards, since until
        // then the new picture and division are known to the panel alone.
        fx->button("UniNappi")->click();
        QCOMPARE(fx->session().mode(), CardMode::Browsing);
        // Column 3 holds the picture reference and column 4 the division code. value() gives an
        // empty result for a missing row or column, so a short file fails the comparison and does
        // not crash the test.
        const QStringList row = test::TestEnvironment::rowsOf(cardFile).value(0);
        QCOMPARE(row.value(3), QString("kuvat\\talo.bmp"));
        QCOMPARE(row.value(4), QString("1/2"));
        QVERIFY(!indicator()->isHidden());
    }

    // A card whose division shows no picture takes "1/2" with a new picture, and the hint bar
    // says where the division is changed; a card with a division of its own keeps it.
    void attachingShowsThePicture_data()
    {
        // code is the division stored on the card before attaching, shownCode the one expected
        // afterwards. The first three rows all stand for "no picture shown" and end as "1/2"; the
        // last two already show one and must come out unchanged.
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("shownCode");
        QTest::addColumn<QRect>("picture");
        QTest::newRow("a new card's empty code") << ""
                                                 << "1/2" << QRect(4350, 1290, 3800, 2895);
        QTest::newRow("ei") << "ei"
                            << "1/2" << QRect(4350, 1290, 3800, 2895);
        QTest::newRow("-") << "-"
                           << "1/2" << QRect(4350, 1290, 3800, 2895);
        QTest::newRow("1/3") << "1/3"
                             << "1/3" << QRect(5850, 1290, 2325, 2895);
        QTest::newRow("1/1") << "1/1"
                             << "1/1" << QRect(45, 1290, 8130, 2895);
    }

    void attachingShowsThePicture()
    {
        QFETCH(QString, code);
        QFETCH(QString, shownCode);
        QFETCH(QRect, picture);
        open({{"Talo", "teksti", "", "", code}});
        // The hint bar is switched on here so that the hint text read further down is there to be
        // checked.
        fx->window->preferences().change([](Preferences& p) { p.hintBar = true; });
        bitmap(elsewhere(), "talo.bmp");
        beginEdit();
        scriptAttach(elsewhere(), "talo.bmp");
        fx->action(Command::AttachPicture)->trigger();
        QCOMPARE(panel().divisionCode(), shownCode);
        QVERIFY(!cardPicture()->isHidden());
        QCOMPARE(cardPicture()->geometry(), pixels(picture));
        // Picks the menu command that belongs to the expected code, so the check mark in the menu
        // is tested against the same value as the panel.
        QVERIFY(fx->action(shownCode == "1/2"   ? Command::DivisionHalf
                           : shownCode == "1/3" ? Command::DivisionThird
                                                : Command::DivisionWhole)
                    ->isChecked());
        const QString hint = fx->widget<QLabel>("Vihje")->text();
        // The hint is expected exactly when attaching changed the division. "ei" turned into "1/2"
        // must give it; "1/3" left as "1/3" must not.
        QCOMPARE(hint.contains("Kuva > Jaotus"), shownCode != code);
        fx->button("UniNappi")->click();
        QCOMPARE(test::TestEnvironment::rowsOf(cardFile).value(0).value(4), shownCode);
    }

    void attachWithCopyingOffRefersInPlace()
    {
        open({{"Talo", "teksti", "", "", ""}});
        // With copying off the card refers to the picture by the very path it was chosen from, and
        // the picture folder is not even created.
        fx->window->preferences().change([](Preferences& p) { p.copyPicturesToProgramFolder = false; });
        const QString source = bitmap(elsewhere(), "talo.bmp");
        beginEdit();
        scriptAttach(elsewhere(), "talo.bmp");
        fx->action(Command::AttachPicture)->trigger();
        QCOMPARE(panel().pictureReference(), source);
        QVERIFY(!QFileInfo::exists(pictureFolder()));
    }

    void replacingAsksThenTakesAnotherName()
    {
        open({{"Talo", "teksti", "", "", ""}});
        // The two files share a name but not a colour, so a single pixel later tells which one
        // ended up where: green is the file already there, red the one being attached.
        bitmap(pictureFolder(), "talo.bmp", QSize(10, 10), Qt::green);
        bitmap(elsewhere(), "talo.bmp", QSize(10, 10), Qt::red);
        beginEdit();
        scriptAttach(elsewhere(), "talo.bmp");
        // The answers are used up in the order they are queued: No to replacing, a name with a
        // path in it, Ok to the refusal, then a plain name. A changed order of prompts in the
        // program makes this script answer the wrong one.
        fx->prompts.answer(PromptAnswer::No);
        fx->prompts.answerText("../talo2");
        fx->prompts.answer(PromptAnswer::Ok);
        fx->prompts.answerText("talo2");
        fx->action(Command::AttachPicture)->trigger();
        QCOMPARE(panel().pictureReference(), QString("kuvat\\talo2.bmp"));
        QCOMPARE(QImage(pictureFolder() + "/talo2.bmp").pixelColor(0, 0), QColor(Qt::red));
        QCOMPARE(QImage(pictureFolder() + "/talo.bmp").pixelColor(0, 0), QColor(Qt::green));
        // From the picture folder "../talo2" leads to talo2.bmp in the program folder, so that is
        // where a file would appear if the path were followed. The next line looks one more place
        // over.
        QVERIFY(!QFileInfo::exists(fx->env.programFolder() + "/talo2.bmp"));
        QVERIFY(!QFileInfo::exists(fx->env.path("talo2.bmp")));

        const auto& asked = fx->prompts.asked();
        // Five prompts: the add-picture window, the replace question, the first name, the refusal
        // and the second name. The indices below rely on this order.
        QCOMPARE(asked.size(), 5);
        QCOMPARE(asked[0].text, QString("Lisää kuva"));
        QCOMPARE(asked[0].title, QString("Form18"));
        QCOMPARE(asked[1].text, QString("Tiedosto on jo kuvat kansiossa, korvataanko se?"));
        QCOMPARE(asked[1].title, QString("Huom!"));
        QCOMPARE(asked[1].buttons, PromptButtons::YesNoCancel);
        QCOMPARE(
            asked[2].text,
            QString(
                "Tiedosto on jo olemassa, anna toinen nimi.\nTiedosto päätettä .bmp ei tarvitse laittaa."));
        QCOMPARE(asked[2].title, Prompts::programTitle());
        // A path for a name is refused in Finnish, and the name asked again.
        QVERIFY(asked[3].text.contains("../talo2"));
        QVERIFY(asked[3].text.contains("ei kelpaa"));
        QCOMPARE(asked[3].icon, PromptIcon::Exclamation);
        QCOMPARE(asked[4].kind, test::ScriptedPrompts::Kind::Input);
    }

    void replacingYesOverwritesAndCancelKeepsTheWindowOpen()
    {
        open({{"Talo", "teksti", "", "", ""}});
        bitmap(pictureFolder(), "talo.bmp", QSize(10, 10), Qt::green);
        bitmap(elsewhere(), "talo.bmp", QSize(10, 10), Qt::red);
        beginEdit();
        // Starts at a value that no dialog result has, so the comparison below fails if the
        // scripted dialog never ran.
        int cancelledResult = -2;
        fx->prompts.answerDialog([&](QDialog& dialog) {
            auto& window = dynamic_cast<AddPictureWindow&>(dialog);
            window.setFolder(elsewhere());
            window.selectFile("talo.bmp");
            // Each attachSelected call meets the replace question once and takes one queued
            // answer, Cancel first and Yes second. Rejected is also the result of a dialog that
            // has not been accepted yet, which is what the window must report while it stays open.
            window.attachSelected(); // cancelled: the window stays open
            cancelledResult = window.result();
            window.attachSelected(); // yes: replaced
            return window.result();
        });
        fx->prompts.answer(PromptAnswer::Cancel);
        fx->prompts.answer(PromptAnswer::Yes);
        fx->action(Command::AttachPicture)->trigger();
        QCOMPARE(cancelledResult, int(QDialog::Rejected));
        QCOMPARE(panel().pictureReference(), QString("kuvat\\talo.bmp"));
        QCOMPARE(QImage(pictureFolder() + "/talo.bmp").pixelColor(0, 0), QColor(Qt::red));
    }

    void damagedPictureIsRefusedCleanly()
    {
        open({{"Talo", "teksti", "", "kuvat\\vanha.bmp", "1/2"}});
        bitmap(pictureFolder(), "vanha.bmp");
        QDir().mkpath(elsewhere());
        QFile damaged(elsewhere() + "/rikki.bmp");
        QVERIFY(damaged.open(QIODevice::WriteOnly));
        // The text begins with the two letters of a bitmap's signature, so a look at the start of
        // the file is not enough to refuse it; the picture has to be read. The file is closed
        // before the attaching so that its contents are on disk by then.
        damaged.write("BM tämä ei ole kuva");
        damaged.close();
        beginEdit();
        scriptAttach(elsewhere(), "rikki.bmp");
        fx->prompts.answer(PromptAnswer::Ok);
        fx->action(Command::AttachPicture)->trigger();
        const auto& report = fx->prompts.asked().constLast();
        QCOMPARE(report.text, QString("Kuva tiedosto on väärää tyyppiä tai se on vahingoittunut"));
        // The title names the file in the picture folder, not the chosen one, so the report is
        // about the copy.
        QCOMPARE(report.title, pictureFolder() + "/rikki.bmp");
        QCOMPARE(report.icon, PromptIcon::Exclamation);
        // The card does not go back to its earlier picture, kuvat\vanha.bmp, after the refusal:
        // the reference becomes "-" and the card shows text only, though that file still exists.
        QCOMPARE(panel().pictureReference(), QString("-"));
        verifyTextOnly();
    }

    void addPictureWindowLists()
    {
        open({{"Talo", "teksti", "", "", ""}});
        const QString folder = fx->env.path("lista");
        bitmap(folder + "/ali", "a.bmp", QSize(20, 10));
        bitmap(folder + "/ali", "B.BMP", QSize(20, 10));
        for (const char* other : {"e.png", "f.JPG", "g.jpeg", "h.gif"})
            bitmap(folder + "/ali", other, QSize(20, 10));
        QFile other(folder + "/ali/c.txt");
        QVERIFY(other.open(QIODevice::WriteOnly));
        other.close();
        QFile broken(folder + "/ali/d.bmp");
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("x");
        broken.close();
        // The window is built directly and never run as a modal dialog, so the test can work its
        // lists step by step. The files are made beforehand, so they are there when the lists are
        // filled.
        AddPictureWindow window(fx->prompts, pictureFolder(), true, folder);
        QCOMPARE(window.objectName(), QString("Form18"));
        QCOMPARE(window.windowTitle(), QString("Lisää kuva"));
        QCOMPARE(window.size(), QSize(Twips::toPixels(6720), Twips::toPixels(3330)));
        // The lists open at the folder they are given: the working folder.
        QCOMPARE(QDir(window.folder()).canonicalPath(), QDir(folder).canonicalPath());
        auto* folders = window.findChild<QListWidget*>("Dir1");
        auto* files = window.findChild<QListWidget*>("File1");
        auto* drives = window.findChild<QComboBox*>("Drive1");
        QCOMPARE(drives->currentText(), QStorageInfo(folder).rootPath());
        // The folder list shows the way down to the starting folder, then its subfolders.
        const auto folderItem = [folders](const QString& path) -> QListWidgetItem* {
            // Each entry keeps its full path in the user role, as its text is only the folder's
            // own name and could occur twice. Returns null when the path is not listed.
            for (int i = 0; i < folders->count(); ++i) {
                if (folders->item(i)->data(Qt::UserRole).toString() == path)
                    return folders->item(i);
            }
            return nullptr;
        };
        const QString current = QDir(folder).absolutePath();
        QVERIFY(folderItem("/"));
        QCOMPARE(folders->currentItem(), folderItem(current));
        // A folder's text is its name alone, however deep it stands: type-ahead and screen readers
        // find it by its name.
        QCOMPARE(folders->item(folders->count() - 1)->text(), QString("ali"));
        folders->setFocus();
        folders->keyboardSearch("al");
        QCOMPARE(folders->currentItem()->text(), QString("ali"));
        folders->setCurrentItem(folderItem(current));
        // Stands in for the double click or Enter that opens a folder; making an item current does
        // not emit this signal.
        Q_EMIT folders->itemActivated(folderItem(current + "/ali"));
        QCOMPARE(window.folder(), current + "/ali");
        QStringList shown;
        for (int i = 0; i < files->count(); ++i)
            shown << files->item(i)->text();
        // Files are chosen by their endings in either case, so d.bmp is listed although it holds
        // no picture and c.txt is left out. B.BMP stands between a.bmp and d.bmp, so the order
        // ignores case too.
        QCOMPARE(shown, (QStringList{"a.bmp", "B.BMP", "d.bmp", "e.png", "f.JPG", "g.jpeg", "h.gif"}));
        // The preview shows a picture; a file that is none leaves it as it was.
        auto* preview = window.findChild<QLabel*>("Image1");
        QVERIFY(window.selectFile("a.bmp"));
        QCOMPARE(preview->pixmap().size(), QSize(20, 10));
        // selectFile succeeds because the name is in the list, whatever the file contains. The
        // preview then still has the 20 x 10 size of a.bmp.
        QVERIFY(window.selectFile("d.bmp"));
        QCOMPARE(preview->pixmap().size(), QSize(20, 10));
        QVERIFY(window.selectFile("h.gif"));
        QCOMPARE(preview->pixmap().toImage().pixelColor(5, 5), QColor(Qt::blue));
        Q_EMIT folders->itemActivated(folderItem(current));
        QCOMPARE(window.folder(), current);
        // A folder that does not exist (any more) shows no files and no way further down.
        window.setFolder(folder + "/poissa/syvemmällä");
        QCOMPARE(files->count(), 0);
        // The missing folder is itself the last and current entry, so the user still sees where
        // the window was pointed.
        QCOMPARE(folders->currentItem()->data(Qt::UserRole).toString(), folder + "/poissa/syvemmällä");
        window.findChild<QPushButton*>("Command2")->click();
        QCOMPARE(window.result(), int(QDialog::Rejected));
        QVERIFY(window.attachedReference().isEmpty());
    }

    void divisionsLayOutTheCard_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QRect>("picture"); // empty: none shown
        QTest::addColumn<int>("textWidth"); // 0: hidden
        // A null rectangle means that no picture is expected and a text width of 0 that the text
        // is hidden. "ei" and an empty code must give the same layout, though they are stored
        // differently.
        QTest::newRow("ei") << "ei" << QRect() << 8130;
        QTest::newRow("empty") << "" << QRect() << 8130;
        QTest::newRow("1/1") << "1/1" << QRect(45, 1290, 8130, 2895) << 0;
        QTest::newRow("1/2") << "1/2" << QRect(4350, 1290, 3800, 2895) << 4250;
        QTest::newRow("1/3") << "1/3" << QRect(5850, 1290, 2325, 2895) << 5725;
    }

    void divisionsLayOutTheCard()
    {
        QFETCH(QString, code);
        QFETCH(QRect, picture);
        QFETCH(int, textWidth);
        open({{"Talo", "teksti talosta", "", "kuvat\\talo.bmp", code}});
        // The file is made after the card was first shown, when the reference led nowhere. layOut
        // then makes the panel look for it again; without that call the card would go on showing
        // its text.
        bitmap(pictureFolder(), "talo.bmp");
        panel().layOut();
        QCOMPARE(cardPicture()->isHidden(), picture.isNull());
        QCOMPARE(fx->widget<QLabel>("Label5")->isHidden(), picture.isNull());
        if (!picture.isNull()) {
            QCOMPARE(cardPicture()->geometry(), pixels(picture));
            QCOMPARE(fx->widget<QLabel>("Label5")->x(), Twips::toPixels(picture.x()));
        }
        QCOMPARE(fx->box(2)->isHidden(), textWidth == 0);
        QCOMPARE(fx->widget<QLabel>("Label2")->isHidden(), textWidth == 0);
        if (textWidth)
            QCOMPARE(fx->box(2)->width(), Twips::toPixels(textWidth));
        // The text stays in the card when the picture takes its place.
        QCOMPARE(fx->boxText(2), QString("teksti talosta"));
    }

    void missingOrUnreadablePictureShowsTheText()
    {
        open({{"Eka", "", "", "", ""},
              {"Talo", "teksti", "", "kuvat\\talo.bmp", "1/2"},
              {"Rikki", "teksti", "", "kuvat\\rikki.bmp", "1/3"}});
        // Neither file exists when the window starts, which does no harm because the first card
        // has no picture. They are looked for when the navigator reaches their cards.
        const QString file = bitmap(pictureFolder(), "talo.bmp");
        QFile broken(pictureFolder() + "/rikki.bmp");
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("BM rikki");
        broken.close();
        QVERIFY(fx->navigator().moveNext());
        QVERIFY(!cardPicture()->isHidden());
        QVERIFY(fx->navigator().moveNext());
        verifyTextOnly();
        // The second card has been shown with its picture once. Going away, deleting the file and
        // coming back checks that the card follows the file on disk and not a picture remembered
        // from the earlier visit.
        QVERIFY(fx->navigator().moveFirst());
        QVERIFY(QFile::remove(file));
        QVERIFY(fx->navigator().moveNext());
        verifyTextOnly();
        QVERIFY(indicator()->isHidden());
    }

    void indicatorReadsKuvatAsWritten_data()
    {
        QTest::addColumn<QString>("reference");
        // The picture lies in a folder of the user's, the default folder of the settings, where
        // the program works; else in the picture folder.
        QTest::addColumn<bool>("inWorkingFolder");
        QTest::addColumn<bool>("indicated");
        // In the second row the folder on disk is still "kuvat", so the picture has to be found
        // without regard to case, yet the indicator stays hidden: it goes by the exact spelling
        // "kuvat". The bare name has no folder at all and is both found and indicated.
        QTest::newRow("kuvat") << "kuvat\\talo.bmp" << false << true;
        QTest::newRow("Kuvat") << "Kuvat\\talo.bmp" << false << false;
        QTest::newRow("bare name, in the working folder") << "talo.bmp" << true << true;
    }

    void indicatorReadsKuvatAsWritten()
    {
        QFETCH(QString, reference);
        QFETCH(bool, inWorkingFolder);
        QFETCH(bool, indicated);
        // The setting has to be written before the window starts, but the paths need a fixture
        // that only open creates. The callback runs between the two. Capturing by reference is
        // fine since open calls it before returning.
        open({{"Eka", "", "", "", ""}, {"Talo", "teksti", "", reference, "1/2"}}, {}, [&] {
            if (inWorkingFolder)
                fx->settings.write("Startup", "OletusHak", elsewhere());
            QVERIFY(!bitmap(inWorkingFolder ? elsewhere() : pictureFolder(), "talo.bmp").isEmpty());
        });
        QVERIFY(fx->navigator().moveNext());
        // Each lays the picture out from where its reference leads.
        QVERIFY(!cardPicture()->isHidden());
        QCOMPARE(!indicator()->isHidden(), indicated);
    }

    void indicatorClickShowsTheTextInFull()
    {
        open({{"Eka", "", "", "", ""},
              {"Talo", "teksti", "", "kuvat\\talo.bmp", "1/2"},
              {"Ilman jakoa", "teksti", "", "kuvat\\talo.bmp", ""}});
        bitmap(pictureFolder(), "talo.bmp");
        QVERIFY(fx->navigator().moveNext());
        QVERIFY(!indicator()->isHidden());
        // Clicks on the indicator toggle: the first gives the text the whole card, the second
        // brings back the "1/2" layout with its text width of 4250 twips.
        QTest::mouseClick(indicator(), Qt::LeftButton);
        verifyTextOnly();
        QTest::mouseClick(indicator(), Qt::LeftButton);
        QVERIFY(!cardPicture()->isHidden());
        QCOMPARE(fx->box(2)->width(), Twips::toPixels(4250));
        // A card with a picture but no division: the click changes nothing.
        QVERIFY(fx->navigator().moveNext());
        QVERIFY(!indicator()->isHidden());
        QTest::mouseClick(indicator(), Qt::LeftButton);
        verifyTextOnly();
    }

    void removingAPictureSharedByCards_data()
    {
        QTest::addColumn<PromptAnswer>("answer");
        QTest::newRow("file deleted") << PromptAnswer::Yes;
        QTest::newRow("file kept") << PromptAnswer::No;
    }

    void removingAPictureSharedByCards()
    {
        QFETCH(PromptAnswer, answer);
        // Both cards refer to the same file, and it must exist from the start because the first
        // card is shown at once with its picture.
        open({{"Yksi", "teksti", "", "kuvat\\talo.bmp", "1/2"},
              {"Kaksi", "teksti", "", "kuvat\\talo.bmp", "1/3"}},
             {"talo.bmp"});
        const QString file = pictureFolder() + "/talo.bmp";
        QVERIFY(!cardPicture()->isHidden());
        beginEdit();
        fx->prompts.answer(answer);
        fx->action(Command::RemovePicture)->trigger();
        const auto& question = fx->prompts.asked().constLast();
        QCOMPARE(question.text,
                 QString("Poistetaanko tiedosto: \nkuvat\\talo.bmp\nMirvano -ohjelman kuvat kansiosta?"));
        QCOMPARE(question.title, QString("Huom!"));
        QCOMPARE(question.buttons, PromptButtons::YesNo);
        QCOMPARE(panel().pictureReference(), QString("-"));
        QCOMPARE(panel().divisionCode(), QString("ei"));
        verifyTextOnly();
        // Only the answer Yes may delete the file. The card loses its reference and division with
        // either answer.
        QCOMPARE(QFileInfo::exists(file), answer == PromptAnswer::No);
        fx->button("UniNappi")->click();
        // mid(3) runs from the picture reference to the end of the row, so the comparison also
        // requires that nothing follows the division code.
        QCOMPARE(test::TestEnvironment::rowsOf(cardFile).value(0).mid(3), (QStringList{"-", "ei"}));
        QVERIFY(fx->navigator().moveNext());
        // The second card was not edited. With the file deleted it falls back to its text; with
        // the file kept it still shows the picture in its own "1/3" layout.
        if (answer == PromptAnswer::Yes) {
            verifyTextOnly();
            QVERIFY(indicator()->isHidden());
        } else {
            QCOMPARE(cardPicture()->geometry(), pixels(QRect(5850, 1290, 2325, 2895)));
        }
    }

    void removingAPictureKeptElsewhereAsksNothing()
    {
        open({{"Yksi", "teksti", "", "", "1/2"}});
        const QString file = bitmap(elsewhere(), "talo.bmp");
        beginEdit();
        // Sets the reference directly, without the add-picture window, so no prompt is recorded on
        // the way and the empty list below speaks for the removal alone.
        panel().changePicture(file);
        QVERIFY(!cardPicture()->isHidden());
        fx->action(Command::RemovePicture)->trigger();
        QVERIFY(fx->prompts.asked().isEmpty());
        QVERIFY(QFileInfo::exists(file));
        verifyTextOnly();
    }

    void removingAPictureThatLeadsOutOfThePictureFolderDeletesNothing()
    {
        // The reference begins with the letters "kuvat" but names another folder, and its ".."
        // leads to mallit.mdb in the program folder. Comparing only the first letters would take
        // it for a picture of the program's own, so the place it leads to has to decide.
        open({{"Yksi", "teksti", "", "kuvatx\\..\\mallit.mdb", "1/2"}});
        const QString victim = fx->env.programFolder() + "/mallit.mdb";
        QVERIFY(QFileInfo::exists(victim));
        beginEdit();
        fx->prompts.answer(PromptAnswer::Yes);
        fx->action(Command::RemovePicture)->trigger();
        const auto& message = fx->prompts.asked().constLast();
        QVERIFY(message.text.contains("ei ole Mirvano -ohjelman kuvat kansiossa"));
        QCOMPARE(message.buttons, PromptButtons::Ok);
        // The file outside the picture folder survives, while the card still gives up its
        // reference and its division.
        QVERIFY(QFileInfo::exists(victim));
        QCOMPARE(panel().pictureReference(), QString("-"));
        QCOMPARE(panel().divisionCode(), QString("ei"));
    }

    // In the normal window, in one the user made bigger and in the maximised one, every division
    // lays out the card without the picture lying on a text box, and everything inside the window.
    void everyDivisionLaysOutInEverySize_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("size");
        QTest::addColumn<bool>("hintBar");
        QTest::addColumn<bool>("pictureShown");
        for (const char* size : {"normal", "made bigger", "maximised"}) {
            // Compares the characters; == on two const char pointers would compare addresses.
            // Three sizes, two hint bar states and five codes make 30 rows.
            const bool spread = qstrcmp(size, "normal") != 0;
            for (const bool hintBar : {false, true}) {
                const char* bar = hintBar ? ", hint bar" : "";
                QTest::addRow("empty, %s%s", size, bar) << "" << size << hintBar << false;
                QTest::addRow("ei, %s%s", size, bar) << "ei" << size << hintBar << false;
                // A spread window shows the text of a card whose picture takes the whole card.
                QTest::addRow("1/1, %s%s", size, bar) << "1/1" << size << hintBar << !spread;
                QTest::addRow("1/2, %s%s", size, bar) << "1/2" << size << hintBar << true;
                QTest::addRow("1/3, %s%s", size, bar) << "1/3" << size << hintBar << true;
            }
        }
    }

    void everyDivisionLaysOutInEverySize()
    {
        QFETCH(QString, code);
        QFETCH(QString, size);
        QFETCH(bool, hintBar);
        QFETCH(bool, pictureShown);
        open({{"Talo", "teksti talosta", "lähde", "kuvat\\talo.bmp", code}}, {"talo.bmp"});
        fx->window->preferences().change([hintBar](Preferences& p) { p.hintBar = hintBar; });
        QWidget* client = fx->window->centralWidget();
        // Taken before the resize but after the hint bar is set, so growth is measured against the
        // window as it stood just before.
        const QSize designSize = client->size();
        if (size == "made bigger")
            fx->window->resize(1100, 850);
        else if (size == "maximised")
            fx->window->showMaximized();
        // A window system may apply a new size some time after the call returns. QTRY_VERIFY keeps
        // the event loop running until the window has grown both ways, so the geometry below is
        // not read too early.
        if (size != "normal")
            QTRY_VERIFY(client->width() > designSize.width() && client->height() > designSize.height());
        QCOMPARE(!cardPicture()->isHidden(), pictureShown);
        const bool textShown = !(code == "1/1" && pictureShown);
        QCOMPARE(!fx->box(2)->isHidden(), textShown);
        QList<QWidget*> shown;
        for (QWidget* control : {static_cast<QWidget*>(fx->box(1)), static_cast<QWidget*>(fx->box(2)),
                                 static_cast<QWidget*>(fx->box(3)), static_cast<QWidget*>(cardPicture())}) {
            if (!control->isHidden())
                shown << control;
        }
        // Box positions are relative to their own parents, so they are mapped to the central
        // widget before being compared with each other.
        const auto place = [client](const QWidget* control) {
            return QRect(control->mapTo(client, QPoint(0, 0)), control->size());
        };
        // Starting j at i + 1 checks each pair once and never a control against itself. With four
        // controls shown that makes six pairs.
        for (qsizetype i = 0; i < shown.size(); ++i) {
            QVERIFY2(client->rect().contains(place(shown[i])), qPrintable(shown[i]->objectName()));
            for (qsizetype j = i + 1; j < shown.size(); ++j)
                QVERIFY2(!place(shown[i]).intersects(place(shown[j])),
                         qPrintable(shown[i]->objectName() + " / " + shown[j]->objectName()));
        }
        // What follows compares picture and text side by side, so it applies only to "1/2" and
        // "1/3".
        if (!pictureShown || !textShown)
            return;
        // Beside the text, as high as the text box, and spread with it when the window is.
        const QRect text = place(fx->box(2));
        const QRect picture = place(cardPicture());
        QCOMPARE(picture.top(), text.top());
        QCOMPARE(picture.height(), text.height());
        // QRect::right() is the last column inside the rectangle: a box at 0 with width 100 has
        // right() 99, so a picture starting at 100 touches it and still passes.
        QVERIFY(picture.left() > text.right());
        // Compares two truth values, so it works both ways: a spread window must widen the picture
        // beyond its design width, and the normal window must not.
        QCOMPARE(picture.width() > Twips::toPixels(code == "1/2" ? 3800 : 2325), size != "normal");
    }

    // A division chosen in the maximised window is stored and lays the card out there at once,
    // beside the spread text; back in the normal window the picture takes its design place.
    void maximisedWindowLaysOutAChosenDivision()
    {
        open({{"Talo", "teksti", "", "kuvat\\talo.bmp", "ei"}});
        bitmap(pictureFolder(), "talo.bmp");
        beginEdit();
        const int normalWidth = fx->window->centralWidget()->width();
        fx->window->setWindowState(Qt::WindowMaximized);
        // The division is chosen only once the window has really grown; otherwise the layout
        // checked below could still be the normal one.
        QTRY_VERIFY(fx->window->centralWidget()->width() > normalWidth);
        fx->action(Command::DivisionThird)->trigger();
        QCOMPARE(panel().divisionCode(), QString("1/3"));
        QVERIFY(!cardPicture()->isHidden());
        QVERIFY(cardPicture()->x() > fx->box(2)->geometry().right());
        QVERIFY(cardPicture()->width() > Twips::toPixels(2325));
        fx->window->setWindowState(Qt::WindowNoState);
        // Waits for the exact design place, since going back to normal size may also take a while.
        // The "1/3" picture must return to 390, 86 with a size of 155 x 193 pixels.
        QTRY_COMPARE(cardPicture()->geometry(), pixels(QRect(5850, 1290, 2325, 2895)));
        QVERIFY(!cardPicture()->isHidden());
        QCOMPARE(fx->box(2)->width(), Twips::toPixels(5725));
    }

    // A PNG, JPEG or GIF is attached and shown as a bitmap is; each keeps its proportions in the
    // card, centred in the picture's place, and in the picture window.
    void picturesOfEveryOfferedFormatKeepTheirProportions_data()
    {
        // The size asked for below is 60 x 30, the size the GIF has anyway, so the same numbers
        // are right for each format.
        QTest::addColumn<QString>("name");
        QTest::newRow("PNG") << "talo.png";
        QTest::newRow("JPEG") << "talo.jpg";
        QTest::newRow("GIF") << "talo.gif";
        QTest::newRow("BMP") << "talo.bmp";
    }
    void picturesOfEveryOfferedFormatKeepTheirProportions()
    {
        QFETCH(QString, name);
        open({{"Talo", "teksti", "", "", ""}});
        bitmap(elsewhere(), name, QSize(60, 30));
        beginEdit();
        scriptAttach(elsewhere(), name);
        fx->action(Command::AttachPicture)->trigger();
        QCOMPARE(panel().pictureReference(), "kuvat\\" + name);
        fx->action(Command::DivisionHalf)->trigger();
        // Editing has to end first, because the button that opens the picture window is disabled
        // in edit mode.
        fx->button("UniNappi")->click();
        auto* shown = qobject_cast<FittedPicture*>(cardPicture());
        QVERIFY(shown && shown->isVisible());
        // The place is 3800 x 2895 twips; the picture, twice as wide as high, fills its width.
        const QRect drawn = shown->pictureRect();
        QCOMPARE(drawn.width(), shown->contentsRect().width());
        // Allows for rounding to whole pixels: a width of 253 calls for a height of 126.5, so 126
        // or 127 is drawn, and twice that differs from the width by 1. The centre below may be off
        // by one for the same reason.
        QVERIFY(qAbs(drawn.height() * 2 - drawn.width()) <= 2);
        QVERIFY(qAbs(drawn.center().y() - shown->contentsRect().center().y()) <= 1);
        QVERIFY(!indicator()->isHidden());
        fx->button("Command1")->click();
        QCOMPARE(pictureWindow()->pictureSizeTwips(), QSize(900, 450));
        QVERIFY(!pictureWindow()->findChild<QLabel*>("eiKuvaa")->isVisible());
    }

    // A picture larger than the screen is shown in the window as large as the screen allows, in
    // its proportions; a card without a picture says so in the window.
    void pictureWindowFitsTheScreenAndSaysWhenThereIsNoPicture()
    {
        open({{"Ilman", "", "", "", ""}, {"Leveä", "", "", "kuvat\\leveä.png", "ei"}});
        bitmap(pictureFolder(), "leveä.png", QSize(5000, 1000));
        // The window is opened on the card without a picture and stays open while the navigator
        // moves on, so the message must disappear without the window being opened again.
        fx->button("Command1")->click();
        auto* noPicture = pictureWindow()->findChild<QLabel*>("eiKuvaa");
        QVERIFY(noPicture->isVisible());
        QCOMPARE(noPicture->text(), QString("Kortilla ei ole kuvaa."));
        // The text fits the window.
        QVERIFY(noPicture->sizeHint().width() <= pictureWindow()->width());
        QVERIFY(fx->navigator().moveNext());
        QVERIFY(!noPicture->isVisible());
        const QSize picture = pictureWindow()->findChild<QLabel*>("Picture1")->size();
        const QSize screen = pictureWindow()->screen()->availableGeometry().size();
        QVERIFY(picture.width() < screen.width());
        // The picture is 5000 x 1000, five times as wide as high. One pixel of rounding in the
        // height counts as five in the width, hence the tolerance of 5.
        QVERIFY(qAbs(picture.width() - picture.height() * 5) <= 5);
        QVERIFY(pictureWindow()->width() <= screen.width());
    }

    void pictureWindowFollowsTheCards()
    {
        open({{"Ilman", "", "", "", ""}, {"Talo", "", "", "kuvat\\talo.bmp", "ei"}});
        bitmap(pictureFolder(), "talo.bmp", QSize(60, 30));
        QPushButton* button = fx->button("Command1");
        button->click();
        QVERIFY(pictureWindow()->isVisible());
        QCOMPARE(pictureWindow()->objectName(), QString("Form5"));
        QCOMPARE(pictureWindow()->windowTitle(), QString("Kuva"));
        QCOMPARE(pictureWindow()->sizeTwips(), QSize(3000, 650));
        // 60 x 30 pixels are 900 x 450 twips.
        QVERIFY(fx->navigator().moveNext());
        QCOMPARE(pictureWindow()->pictureSizeTwips(), QSize(900, 450));
        // The window takes the picture's width, 900, and adds 650 twips to its height: 450 + 650 =
        // 1100. 650 is also the window's height on a card without a picture.
        QCOMPARE(pictureWindow()->sizeTwips(), QSize(900, 1100));
        QCOMPARE(pictureWindow()->size(), QSize(Twips::toPixels(900), Twips::toPixels(1100)));
        QVERIFY(fx->navigator().movePrevious());
        QCOMPARE(pictureWindow()->sizeTwips(), QSize(3000, 650));
        button->click();
        QVERIFY(!pictureWindow()->isVisible());
        QVERIFY(fx->navigator().moveNext());
        button->click();
        // Opening the window on a card with a picture gives a slightly larger size than moving to
        // that card with the window open: 1000 x 1140 against 900 x 1100.
        QCOMPARE(pictureWindow()->sizeTwips(), QSize(1000, 1140));
        // Closed with its close box, it opens again with one press.
        pictureWindow()->close();
        // The close box does not go through the button, so the panel must notice it by itself. If
        // it still took the window for open, the next press would count as closing it and nothing
        // would appear.
        QVERIFY(!panel().isPictureWindowOpen());
        button->click();
        QVERIFY(pictureWindow()->isVisible());
    }

    void editingWaitsWhileThePictureWindowIsOpen()
    {
        open({{"Talo", "teksti", "", "", ""}});
        fx->button("Command1")->click();
        // The open picture window and editing exclude each other. A letter typed now must neither
        // start editing nor reach the text.
        QVERIFY(!fx->session().canBeginEdit());
        typeLetter(fx->box(2), 'a');
        QCOMPARE(fx->mode(), CardMode::Browsing);
        QCOMPARE(fx->boxText(2), QString("teksti"));
        QVERIFY(pictureWindow()->findChild<QAction*>("mSulje"));
        pictureWindow()->findChild<QAction*>("mSulje")->trigger();
        QVERIFY(!pictureWindow()->isVisible());
        // The same key that was ignored a moment ago now starts editing, which shows that the open
        // window alone was holding it back.
        typeLetter(fx->box(2), 'a');
        QCOMPARE(fx->mode(), CardMode::EditingCard);
        // In edit mode the window cannot be opened.
        QVERIFY(!fx->button("Command1")->isEnabled());
    }

    void pictureWindowMenuAndKeys()
    {
        open({{"Talo", "", "", "kuvat\\talo.bmp", ""}});
        bitmap(pictureFolder(), "talo.bmp", QSize(60, 30));
        fx->button("Command1")->click();
        PictureWindow* window = pictureWindow();
        // The part after the tab is what a menu shows in its shortcut column. The captions and the
        // names below go together by index.
        const QStringList captions{"Keskitä\tk", "Oikeaan ylänurkkaan\to", "Vasempaan ylänurkkaan\tv",
                                   "Sulje"};
        const char* names[] = {"mKeskitä", "mOikeaYN", "mVasenYN", "mSulje"};
        for (int i = 0; i < 4; ++i)
            QCOMPARE(window->findChild<QAction*>(names[i])->text(), captions[i]);
        // Positions are worked out from the whole screen, not the part left free by panels, and
        // from the window with its frame. On a screen 800 wide, a window 60 wide is centred at x =
        // (800 - 60) / 2 = 370.
        const QSize screen = window->screen()->geometry().size();
        const QSize size = window->frameGeometry().size();
        const QPoint centre((screen.width() - size.width()) / 2, (screen.height() - size.height()) / 2);
        QTest::keyClick(window, 'v');
        QCOMPARE(window->pos(), QPoint(0, 0));
        // A capital letter does nothing. The window was moved to the corner first, so a centring
        // caused by 'K' would show as a changed position.
        QTest::keyClick(window, 'K');
        QCOMPARE(window->pos(), QPoint(0, 0));
        QTest::keyClick(window, 'k');
        QCOMPARE(window->pos(), centre);
        QTest::keyClick(window, 'o');
        QCOMPARE(window->pos(), QPoint(screen.width() - size.width(), 0));
        // The menu entry does the same as 'v'. It is tried after 'o' has moved the window to the
        // right corner, so that its effect can be seen.
        window->findChild<QAction*>("mVasenYN")->trigger();
        QCOMPARE(window->pos(), QPoint(0, 0));
    }

    // After the card list, a double click into the body text selects a word there: nothing of
    // the picture lies over the text box.
    void bodyTextTakesClicksAfterTheCardList_data()
    {
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QString>("division");
        QTest::newRow("card without a picture") << ""
                                                << "";
        QTest::newRow("picture without a division") << "kuvat\\talo.bmp"
                                                    << "ei";
        QTest::newRow("picture beside the text") << "kuvat\\talo.bmp"
                                                 << "1/3";
    }

    void bodyTextTakesClicksAfterTheCardList()
    {
        QFETCH(QString, picture);
        QFETCH(QString, division);
        open({{"Talo", "kuvan vieressä", "", "kuvat\\talo.bmp", "1/1"},
              {"Sana", "alku keskikohta loppu", "", picture, division}},
             {"talo.bmp"});
        // Makes sure the first card's picture really takes the whole card, the place where the
        // next card's text box has to receive clicks.
        QVERIFY(!cardPicture()->isHidden());
        fx->prompts.answerDialog([](QDialog& dialog) {
            auto* list = dialog.findChild<QListView*>("List2");
            const QModelIndex second = list->model()->index(1, 0);
            list->setCurrentIndex(second);
            // setCurrentIndex does not emit clicked, so the signal is sent by hand as a mouse
            // click on the row would send it, before the button is pressed.
            Q_EMIT list->clicked(second);
            dialog.findChild<QPushButton*>("Command1(0)")->click();
            return dialog.result();
        });
        fx->action(Command::CardList)->trigger();
        QCOMPARE(fx->boxText(1), QString("Sana"));

        RichTextBox* text = fx->box(2);
        QTextCursor inWord(text->document());
        // "alku " takes positions 0 to 4 and "keskikohta" runs from 5 to 15, so position 8 lies
        // after "kes", well away from both ends of the word.
        inWord.setPosition(8); // inside "keskikohta"
        const QPoint inViewport = text->cursorRect(inWord).center();
        const QPoint inWindow = text->viewport()->mapTo(fx->window.get(), inViewport);
        // childAt gives the topmost visible child at that point. The double click goes to whatever
        // lies there and not straight to the text box, so a picture label left over the text would
        // catch it and the selection would stay empty.
        QWidget* under = fx->window->childAt(inWindow);
        QVERIFY(under);
        QTest::mouseDClick(under, Qt::LeftButton, Qt::NoModifier, under->mapFrom(fx->window.get(), inWindow));
        QCOMPARE(text->textCursor().selectedText(), QString("keskikohta"));
    }
};

// The class with Q_OBJECT is declared in a .cpp file, so its generated meta-object code has to be
// included at the end of this same file; without it the program would not link.
MIRVANO_TEST_MAIN(TestPictures)
#include "tst_pictures.moc"
