/*
 * Exercises the file manager window and the windows it calls up, against real files in two scratch
 * folders. A test usually prepares files and settings, starts the main window, then hands a script
 * to a helper that triggers the menu command and runs the script while the window is up. Answers
 * to prompts are queued before the step that raises them, and the record of what was asked is
 * examined afterwards. Results are judged by bytes on disk, by the rows of the list widget and by
 * the text of the prompts. A fresh fixture is built for every test row, so nothing on disk or in
 * the settings carries over.
 */
#include "favourites/recentlist.h"
#include "files/destinationwindow.h"
#include "files/filemanagerwindow.h"
#include "files/folderslotwindow.h"
#include "mainwindowfixture.h"
#include "platform/fittedpicture.h"
#include "platform/folderlists.h"
#include "readonlyfile.h"
#include "templates/activetemplate.h"
#include "testmain.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

using namespace mirvano;
using test::MainWindowFixture;
using test::ReadOnlyFile;

namespace {
// Gives an empty array both for an empty file and for one that cannot be opened. Callers therefore
// compare with non-empty content, so that a missing file fails the comparison.
QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Reads the rows of the list widget, not the folder on disk, so a test sees whether the window
// refreshed itself after a command. The names come in the order shown, which the comparisons rely
// on.
QStringList listed(FileManagerWindow& window)
{
    QStringList names;
    const auto* files = window.findChild<QListWidget*>("File1");
    for (int i = 0; i < files->count(); ++i)
        names << files->item(i)->text();
    return names;
}

// Highlights a folder of a folder list without opening it; false when the list has none such.
bool highlight(QListWidget* folders, const QString& path)
{
    // The full path is kept in the row's user data, and that is what is compared; the visible text
    // plays no part. The path must be spelt as the list spells it, links unresolved.
    for (int i = 0; i < folders->count(); ++i) {
        if (folders->item(i)->data(Qt::UserRole).toString() == path) {
            folders->setCurrentRow(i);
            return true;
        }
    }
    return false;
}

// Shows a window the scripted prompts would only have run, so that its default button is set as
// a user finds it.
bool shown(QDialog& window)
{
    window.show();
    return QTest::qWaitForWindowExposed(&window);
}

// Finds a menu entry by object name anywhere below the window. The name is taken as UTF-8 because
// some, such as "mSiirrä", hold letters outside ASCII. Callers use the result without a null
// check: a misspelt name ends the whole test program here.
QAction* menuItem(QDialog& window, const char* name)
{
    for (QAction* action : window.findChildren<QAction*>()) {
        if (action->objectName() == QString::fromUtf8(name))
            return action;
    }
    // Does not return, which is why no return statement follows.
    qFatal("no menu item %s", name);
}
} // namespace

// QtTest uses one object for all the tests, so members keep their values from test to test unless
// init() sets them anew. The folders m_folder and m_other are siblings; some tests depend on that,
// for example by naming "../muualla" from within the first.
class TestFileManager : public QObject {
    Q_OBJECT

    std::unique_ptr<MainWindowFixture> fx;
    QString m_folder;
    QString m_other;

    QString inFolder(const QString& name) const { return m_folder + '/' + name; }
    QString inOther(const QString& name) const { return m_other + '/' + name; }
    // Replaces any earlier content. Gives the path back when all bytes were taken, otherwise an
    // empty string, so the result can serve directly as the file's name. The file is closed when
    // the function returns.
    QString write(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() ? path : QString();
    }

    // Opens the file manager from the menu and runs script on it, on the folder "tiedostot"
    // with name selected (when given); returns whether the manager ended accepted.
    bool inFileManager(const std::function<void(FileManagerWindow&)>& script, const QString& name = QString())
    {
        bool accepted = false;
        // Queued before the trigger below, because the script runs inside that call. The
        // references captured here are valid only for that long.
        fx->prompts.answerDialog([&](QDialog& dialog) {
            // A cast to a reference throws if some other window comes up, so a script never runs
            // on the wrong one.
            auto& window = dynamic_cast<FileManagerWindow&>(dialog);
            // The folder comes first, as the name is looked for among the files then listed. A
            // name not found only gives a warning, and the script goes on with nothing selected.
            window.lists().setFolder(m_folder);
            if (!name.isEmpty() && !window.lists().selectFile(name))
                qWarning("no file %s", qPrintable(name));
            // A failed QVERIFY or QCOMPARE inside a script leaves the script alone: the failure is
            // recorded, but the rest of this helper and of the calling test still runs.
            script(window);
            // Read after the script, since it is the script that may close the window. One that
            // leaves it open, or rejects it, makes the helper return false.
            accepted = window.result() == QDialog::Accepted;
            return window.result();
        });
        fx->action(Command::FileManager)->trigger();
        return accepted;
    }

    // The destination window's answer: folder and "OK". Its caption and first folder are kept
    // as "caption @ folder" in m_destinations.
    void chooseDestination(const QString& folder)
    {
        // The folder is captured by value because the answer is used after this function has
        // returned. Must be called before the command that asks for a destination.
        fx->prompts.answerDialog([this, folder](QDialog& dialog) {
            auto& destination = dynamic_cast<DestinationWindow&>(dialog);
            // Recorded before setFolder() below replaces the folder the window started on.
            m_destinations << destination.windowTitle() + " @ " + destination.folder();
            destination.setFolder(folder);
            return int(QDialog::Accepted);
        });
    }
    // One entry for each destination window answered, in order of appearance.
    QStringList m_destinations;

private Q_SLOTS:
    // Runs before every test row. The main window is not started here: tests that need settings in
    // place at start write them first and then call start() themselves.
    void init()
    {
        // The list belongs to the test object and not to the fixture, so entries of the preceding
        // test would otherwise remain.
        m_destinations.clear();
        fx = std::make_unique<MainWindowFixture>();
        m_folder = fx->env.path("tiedostot");
        m_other = fx->env.path("muualla");
        QVERIFY(QDir().mkpath(m_folder));
        QVERIFY(QDir().mkpath(m_other));
    }

    // Runs after every row, a failed or skipped one too, so a fixture does not outlive its row.
    void cleanup()
    {
        fx.reset();
        MIRVANO_VERIFY_PROMPTS_SETTLED();
    }

    void openRefusesWhatIsNotACardFile_data()
    {
        QTest::addColumn<QString>("selected");
        // An empty name makes inFileManager() select nothing.
        QTest::newRow("nothing selected") << QString();
        QTest::newRow("text file") << "lue.txt";
    }

    void openRefusesWhatIsNotACardFile()
    {
        QFETCH(QString, selected);
        QVERIFY(fx->start());
        // Written for both rows, so that in the first one a file is listed and merely not chosen.
        write(inFolder("lue.txt"), "teksti");
        QVERIFY(!inFileManager(
            [this](FileManagerWindow& window) {
                // Queued inside the script, just before the call that raises the message. The
                // opening of the file manager has by then used up its own answer.
                fx->prompts.answer(PromptAnswer::Ok);
                window.openSelected();
            },
            selected));
        const auto& q = fx->prompts.asked().constLast();
        QCOMPARE(q.text, QString("Tiedosto on väärää tyyppiä"));
        QCOMPARE(q.title, QString("Virhe!"));
        QCOMPARE(q.icon, PromptIcon::Information);
        QVERIFY(!fx->session().hasCardFile());
    }

    // Focus gives the file list a current line without selecting it: only a selected name counts.
    void aFocusedButUnselectedNameIsNoChoice()
    {
        // The card file is made elsewhere in the scratch area and then moved into the folder under
        // test, here and in the tests below.
        const QString file = fx->env.makeCardFile("x.crf", QStringList{"Kalevala"});
        QVERIFY(QFile::rename(file, inFolder("kirjat.crf")));
        QVERIFY(fx->start());
        QVERIFY(!inFileManager([this](FileManagerWindow& window) {
            auto* files = window.findChild<QListWidget*>("File1");
            QVERIFY(files && files->count() == 1);
            // NoUpdate moves the current index and leaves the selection untouched, which is the
            // state that focus alone produces.
            files->selectionModel()->setCurrentIndex(files->model()->index(0, 0),
                                                     QItemSelectionModel::NoUpdate);
            QCOMPARE(window.lists().selectedName(), QString());
            fx->prompts.answer(PromptAnswer::Ok);
            window.openSelected();
        }));
        QCOMPARE(fx->prompts.asked().constLast().text, QString("Tiedosto on väärää tyyppiä"));
        QVERIFY(!fx->session().hasCardFile());
        // The list has four places, and unused ones are empty strings. A refused file must not
        // take one.
        QCOMPARE(fx->window->recentList().entries(), (QStringList{"", "", "", ""}));
    }

    void openOpensACardFileInCapitalsAndPutsItAtTheHeadOfTheRecentList()
    {
        // A failed rename gives an empty path, which the check below catches before anything is
        // built on it.
        const QString file =
            QFile::rename(fx->env.makeCardFile("x.crf", QStringList{"Kalevala"}), inFolder("KIRJAT.CRF"))
                ? inFolder("KIRJAT.CRF")
                : QString();
        QVERIFY(!file.isEmpty());
        // The file already has the first place when the program starts. Opening it again puts it
        // in front without removing the older entry, so the expected list is file, file and two
        // empty places.
        fx->settings.write("Pikat", "Pika1", file);
        QVERIFY(fx->start());
        // A marker text: if opening the file loaded a template, this title would be replaced and
        // the last comparison would fail.
        fx->window->activeTemplate().title().setPlainText("malli pysyy");
        // A successful opening closes the window as accepted, hence true here, where the refusals
        // above and below give false.
        QVERIFY(inFileManager([](FileManagerWindow& window) { window.openSelected(); }, "KIRJAT.CRF"));
        QCOMPARE(fx->session().cardFilePath(), file);
        QCOMPARE(fx->window->windowTitle(), file + " - Mirvano");
        QCOMPARE(fx->boxText(1), QString("Kalevala"));
        QCOMPARE(fx->window->recentList().entries(), (QStringList{file, file, "", ""}));
        // The file manager's opening loads no template.
        QCOMPARE(fx->window->activeTemplate().title().toPlainText(), QString("malli pysyy"));
    }

    void aFileNamedLikeACardFileThatIsNoneIsSaidAndTheManagerStays()
    {
        // A card file is open beforehand, so the test can show that a failed opening leaves it in
        // place.
        const QString open = fx->env.makeCardFile("Auki.crf", QStringList{"auki"});
        QVERIFY(fx->start(open));
        // The ending is right and the content is not, so the refusal comes from reading the file.
        // The message therefore has another title than the one for a wrong type.
        write(inFolder("vaara.crf"), "ei kortisto");
        QVERIFY(!inFileManager(
            [this](FileManagerWindow& window) {
                fx->prompts.answer(PromptAnswer::Ok);
                window.openSelected();
            },
            "vaara.crf"));
        QCOMPARE(fx->prompts.asked().constLast().title, QString("Avaa kortisto"));
        QCOMPARE(fx->session().cardFilePath(), open);
        // Neither the failed file nor the one given at start has entered the recent list.
        QCOMPARE(fx->window->recentList().entries().constFirst(), QString());
    }

    void previewWidensForBitmapsAndIcons()
    {
        QVERIFY(fx->start());
        // Twice as wide as high, so that a distorted preview can be told from a proportional one.
        QImage picture(40, 20, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QVERIFY(picture.save(inFolder("kuva.bmp"), "BMP"));
        // Scaling to 32 by 32 without an aspect mode ignores the proportions, so the icon is
        // square.
        QVERIFY(picture.scaled(32, 32).save(inFolder("kuvake.ico"), "ICO"));
        write(inFolder("lue.txt"), "teksti");
        write(inFolder("rikki.bmp"), "ei kuva");
        // The selections build on each other: the unreadable picture must come straight after the
        // icon, because the icon still showing is what proves that the preview was left alone.
        inFileManager([](FileManagerWindow& window) {
            auto* frame = window.findChild<QGroupBox*>("Frame2");
            auto* bitmap = window.findChild<QLabel*>("Image1");
            auto* icon = window.findChild<QLabel*>("Image2");
            QCOMPARE(window.widthTwips(), FileManagerWindow::designWidth);
            QVERIFY(window.lists().selectFile("kuva.bmp"));
            QCOMPARE(window.widthTwips(), 9000);
            // The window is never shown in this test, so isVisible() would be false for all its
            // children. isHidden() tells whether the label itself was hidden.
            QVERIFY(!frame->isHidden() && !bitmap->isHidden() && icon->isHidden());
            // The label keeps the pixmap in its original size; only the drawn rectangle is
            // enlarged.
            QCOMPARE(bitmap->pixmap().size(), QSize(40, 20));
            // Shown as large as the preview allows, in its proportions.
            auto* fitted = qobject_cast<FittedPicture*>(bitmap);
            QVERIFY(fitted);
            // Allows for rounding to whole pixels: a width of 101 with a height of 50 differs by 1
            // from the exact ratio.
            QVERIFY(qAbs(fitted->pictureRect().width() - fitted->pictureRect().height() * 2) <= 2);
            // The picture is wide, so the width is what limits it and must be filled completely.
            QCOMPARE(fitted->pictureRect().width(), fitted->contentsRect().width());
            QVERIFY(window.lists().selectFile("kuvake.ico"));
            QVERIFY(!icon->isHidden() && bitmap->isHidden());
            QCOMPARE(icon->pixmap().size(), QSize(32, 32));
            // A picture that cannot be read leaves the preview as it was.
            QVERIFY(window.lists().selectFile("rikki.bmp"));
            QVERIFY(!icon->isHidden());
            QCOMPARE(window.widthTwips(), 9000);
            // A file that is no picture narrows the window again and hides the frame with both
            // labels.
            QVERIFY(window.lists().selectFile("lue.txt"));
            QCOMPARE(window.widthTwips(), 6465);
            QVERIFY(frame->isHidden() && bitmap->isHidden() && icon->isHidden());
        });
    }

    void copyReplacesAFileOfTheSameNameAndCopyOntoItselfIsSaid()
    {
        QVERIFY(fx->start());
        write(inFolder("kuva.bmp"), "uusi kuva");
        // The file in the way has other content, so the bytes show that it was replaced. No answer
        // is queued for a question, since none is expected.
        write(inOther("kuva.bmp"), "vanha");
        inFileManager(
            [this](FileManagerWindow& window) {
                chooseDestination(m_other);
                window.copySelected();
                QCOMPARE(bytesOf(inOther("kuva.bmp")), QByteArray("uusi kuva"));
                // The destination is now the source's own folder. The destination window is
                // answered first and the message after it, so they are queued in that order.
                chooseDestination(m_folder);
                fx->prompts.answer(PromptAnswer::Ok);
                menuItem(window, "mKopioi")->trigger();
                QVERIFY(fx->prompts.asked().constLast().text.contains("kopioida itsensä päälle"));
                // Opening the target for writing before noticing that it is the source would have
                // emptied the file.
                QCOMPARE(bytesOf(inFolder("kuva.bmp")), QByteArray("uusi kuva"));
                QCOMPARE(listed(window), QStringList{"kuva.bmp"});
            },
            "kuva.bmp");
        // Two windows, both started on the folder shown. The first copy having gone to the other
        // folder does not change where the second begins.
        QCOMPARE(m_destinations, QStringList(2, "Kopioi @ " + m_folder));
    }

    void moveRemovesTheSourceOnlyWhenTheCopyIsComplete()
    {
        QVERIFY(fx->start());
        write(inFolder("a.bmp"), "aaa");
        write(inFolder("b.bmp"), "bbb");
        inFileManager(
            [this](FileManagerWindow& window) {
                chooseDestination(m_other);
                window.moveSelected();
                QCOMPARE(listed(window), QStringList{"b.bmp"});
                QCOMPARE(bytesOf(inOther("a.bmp")), QByteArray("aaa"));
                QVERIFY(window.lists().selectFile("b.bmp"));
                // Locks the destination folder for as long as this object lives, that is to the
                // end of the script. The first move needs the folder writable, so the lock comes
                // after it.
                const ReadOnlyFile locked(m_other);
                // Where the lock has no effect the copy would succeed, and there would be no
                // failure to test.
                if (!locked.isEnforced())
                    QSKIP(qPrintable(locked.whyNot()));
                // The menu's "Siirrä" starts on the working folder.
                chooseDestination(m_other);
                fx->prompts.answer(PromptAnswer::Ok);
                menuItem(window, "mSiirrä")->trigger();
                QVERIFY(fx->prompts.asked().constLast().text.contains("kopioiminen epäonnistui"));
                // The source must survive a failed copy, on disk and in the list.
                QCOMPARE(bytesOf(inFolder("b.bmp")), QByteArray("bbb"));
                QCOMPARE(listed(window), QStringList{"b.bmp"});
            },
            "a.bmp");
        // The failed move leaves no partial file at the destination either.
        QVERIFY(!QFile::exists(inOther("b.bmp")));
        // The direct call starts the destination window on the folder shown, the menu entry on the
        // program's working folder.
        QCOMPARE(m_destinations,
                 (QStringList{"Siirrä @ " + m_folder, "Siirrä @ " + fx->window->workingFolder().path()}));
    }

    void enterInTheFolderListOnlyOpensTheFolder()
    {
        QVERIFY(fx->start());
        const QString sub = inFolder("alakansio");
        QVERIFY(QDir().mkpath(sub));
        write(inFolder("lue.txt"), "teksti");
        QVERIFY(!inFileManager([&sub](FileManagerWindow& window) {
            // Without a shown window there would be no default button for Enter to press, and the
            // test would prove nothing.
            QVERIFY(shown(window));
            auto* folders = window.findChild<QListWidget*>("Dir1");
            folders->setFocus();
            QVERIFY(highlight(folders, sub));
            QTest::keyClick(folders, Qt::Key_Return);
            QCOMPARE(window.lists().folder(), sub);
            // Still open, so Enter went to the folder list and did not also press the default
            // button.
            QVERIFY(window.isVisible());
            window.reject();
        }));
        // No file is selected, so an attempt to open one would have left a message about the wrong
        // type here.
        QCOMPARE(fx->prompts.messages(), QStringList());
    }

    // A link to its own folder opens one level at a time; links that lead only to each other or to
    // themselves are no files to list.
    void symlinkLoopsNeitherHangNorShowAsFiles()
    {
        QVERIFY(fx->start());
        write(inFolder("kortit.crf"), "kortti");
        // A relative link target is resolved from the folder holding the link, so "." leads back
        // to that folder itself.
        QVERIFY(QFile::link(".", inFolder("silmukka")));
        // A link to itself, followed by a pair leading to each other. Their names end in .crf like
        // a real card file, so the ending cannot be what keeps them out of the list.
        QVERIFY(QFile::link("itse.crf", inFolder("itse.crf")));
        QVERIFY(QFile::link("b.crf", inFolder("a.crf")));
        QVERIFY(QFile::link("a.crf", inFolder("b.crf")));
        const QString once = inFolder("silmukka");
        const QString twice = once + "/silmukka";
        QVERIFY(!inFileManager([&](FileManagerWindow& window) {
            QVERIFY(shown(window));
            QCOMPARE(listed(window), QStringList({"kortit.crf"}));
            auto* folders = window.findChild<QListWidget*>("Dir1");
            folders->setFocus();
            QVERIFY(highlight(folders, once));
            QTest::keyClick(folders, Qt::Key_Return);
            QVERIFY(highlight(folders, twice));
            QTest::keyClick(folders, Qt::Key_Return);
            // The folder keeps the path as it was walked, with the link name twice, and is not
            // reduced to the real folder.
            QCOMPARE(window.lists().folder(), twice);
            QCOMPARE(listed(window), QStringList({"kortit.crf"}));
            window.reject();
        }));
        QCOMPARE(fx->prompts.messages(), QStringList());
    }

    void theDestinationIsTheHighlightedFolderAndTheWindowSaysWhich()
    {
        QVERIFY(fx->start());
        write(inFolder("kuva.bmp"), "kuva");
        const QString parent = QFileInfo(m_folder).absolutePath();
        // The answer below must return an int, so QVERIFY and QCOMPARE, which return nothing on
        // failure, cannot stand in it. What it sees is kept in these variables and checked at the
        // end.
        bool stayedOpenAfterEnter = false;
        QString opened;
        QString said;
        const auto chooseByHighlight = [&](QDialog& dialog) {
            if (!shown(dialog))
                return int(QDialog::Rejected);
            auto* folders = dialog.findChild<QListWidget*>("Dir1");
            folders->setFocus();
            // Enter opens the parent folder and leaves the window open.
            highlight(folders, parent);
            QTest::keyClick(folders, Qt::Key_Return);
            stayedOpenAfterEnter = dialog.isVisible() && dialog.result() != QDialog::Accepted;
            opened = dynamic_cast<DestinationWindow&>(dialog).folder();
            // A folder only highlighted is the destination, and the window says so.
            highlight(folders, m_other);
            said = dialog.findChild<QLabel*>("Label3")->accessibleName();
            // Pressed without opening the highlighted folder, so the destination can only come
            // from the highlight.
            dialog.findChild<QPushButton*>("Command1")->click();
            return dialog.result();
        };
        inFileManager(
            [&](FileManagerWindow& window) {
                fx->prompts.answerDialog(chooseByHighlight);
                window.copySelected();
            },
            "kuva.bmp");
        QVERIFY(stayedOpenAfterEnter);
        QCOMPARE(opened, parent);
        // The label gives the path with the platform's own separators, so the expected path is
        // converted as well.
        QCOMPARE(said, "Kohde: " + QDir::toNativeSeparators(m_other));
        QCOMPARE(bytesOf(inOther("kuva.bmp")), QByteArray("kuva"));
        QCOMPARE(fx->prompts.messages(), QStringList());
    }

    void listsStartInTheWorkingFolder()
    {
        // The default folder of the settings is where the program works; the process's own
        // folder does not move.
        const QString processFolder = QDir::currentPath();
        // Written before start(), so that it is in force when the main window comes up.
        fx->settings.write("Startup", "OletusHak", m_other);
        QVERIFY(fx->start());
        QString shown;
        // Answered directly, because inFileManager() would set a folder itself and hide the one
        // the window starts in.
        fx->prompts.answerDialog([&shown](QDialog& dialog) {
            shown = dynamic_cast<FileManagerWindow&>(dialog).lists().folder();
            return int(QDialog::Rejected);
        });
        fx->action(Command::FileManager)->trigger();
        QCOMPARE(shown, QDir(m_other).absolutePath());
        QCOMPARE(QDir::currentPath(), processFolder);
    }

    // The expected text is the title of the prompt; for a window it is the title and text joined
    // by a space, as in "Form17 Kopioi".
    void shortcutsReachTheFileCommands_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("asked");
        QTest::newRow("Ctrl+C copies") << int(Qt::Key_C) << "Form17 Kopioi";
        QTest::newRow("Ctrl+M moves") << int(Qt::Key_M) << "Form17 Siirrä";
        QTest::newRow("Ctrl+D deletes") << int(Qt::Key_D) << "Poiston vahvistus";
        QTest::newRow("Ctrl+R renames") << int(Qt::Key_R) << "Nimeä uudelleen";
    }

    void shortcutsReachTheFileCommands()
    {
        QFETCH(int, key);
        QFETCH(QString, asked);
        QVERIFY(fx->start());
        write(inFolder("kuva.bmp"), "x");
        inFileManager(
            [&](FileManagerWindow& window) {
                window.show();
                // Shortcuts reach only the active window, so it is shown, activated and given
                // focus before the key is sent.
                QApplication::setActiveWindow(&window);
                auto* files = window.findChild<QListWidget*>("File1");
                files->setFocus();
                // The commands ask in different ways, and the answer queued must be of the
                // matching kind. All the answers decline, so the file must still exist at the end.
                if (key == Qt::Key_C || key == Qt::Key_M)
                    fx->prompts.answerDialog([](QDialog&) { return int(QDialog::Rejected); });
                else if (key == Qt::Key_D)
                    fx->prompts.answer(PromptAnswer::No);
                else
                    fx->prompts.cancelInput();
                QTest::keyClick(files, Qt::Key(key), Qt::ControlModifier);
                window.hide();
            },
            "kuva.bmp");
        const auto& q = fx->prompts.asked().constLast();
        QCOMPARE(q.kind == test::ScriptedPrompts::Kind::Dialog ? q.title + " " + q.text : q.title, asked);
        QVERIFY(QFile::exists(inFolder("kuva.bmp")));
    }

    void deleteAsksFirst_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<bool>("deleted");
        QTest::newRow("no keeps the file") << int(PromptAnswer::No) << false << false;
        QTest::newRow("yes deletes it") << int(PromptAnswer::Yes) << false << true;
        QTest::newRow("read-only folder") << int(PromptAnswer::Yes) << true << false;
    }

    void deleteAsksFirst()
    {
        QFETCH(int, answer);
        QFETCH(bool, readOnly);
        QFETCH(bool, deleted);
        QVERIFY(fx->start());
        const QString file = write(inFolder("pois.txt"), "x");
        inFileManager(
            [&](FileManagerWindow& window) {
                // Declared outside the condition so that the lock lasts until the deletion and the
                // look at the list are over.
                std::unique_ptr<ReadOnlyFile> locked;
                if (readOnly) {
                    // Removing a file changes its folder, so it is the folder that is locked.
                    locked = std::make_unique<ReadOnlyFile>(m_folder);
                    if (!locked->isEnforced())
                        QSKIP(qPrintable(locked->whyNot()));
                }
                fx->prompts.answer(PromptAnswer(answer));
                // A failed deletion brings a second prompt, the message, after the confirmation.
                if (readOnly)
                    fx->prompts.answer(PromptAnswer::Ok);
                window.deleteSelected();
                QCOMPARE(listed(window), deleted ? QStringList{} : QStringList{"pois.txt"});
            },
            "pois.txt");
        // Entry 0 is the file manager window itself, so the first thing it asks is entry 1.
        const auto& question = fx->prompts.asked()[1];
        QCOMPARE(question.text, "Poistetaanko tiedosto: " + file);
        QCOMPARE(question.title, QString("Poiston vahvistus"));
        QCOMPARE(question.buttons, PromptButtons::YesNo);
        QCOMPARE(question.defaultButton, PromptDefault::Harmless);
        QCOMPARE(QFile::exists(file), !deleted);
        if (readOnly)
            QCOMPARE(
                fx->prompts.asked().constLast().text,
                QString("Tiedoston poistaminen epäonnistui. Tiedosto on joko avoinna tai kirjoitussuojattu"));
    }

    void theOpenCardFileIsNeitherDeletedNorMoved()
    {
        const QString file = fx->env.makeCardFile("Auki.crf", QStringList{"auki"});
        QVERIFY(QFile::rename(file, inFolder("Auki.crf")));
        QVERIFY(fx->start(inFolder("Auki.crf")));
        inFileManager(
            [this](FileManagerWindow& window) {
                // One answer for each refusal. No destination is queued for the move, which must
                // be refused before a destination is asked for.
                fx->prompts.answer(PromptAnswer::Ok);
                window.deleteSelected();
                fx->prompts.answer(PromptAnswer::Ok);
                window.moveSelected();
            },
            "Auki.crf");
        QCOMPARE(fx->prompts.messages().size(), 2);
        for (const QString& text : fx->prompts.messages())
            QVERIFY2(text.startsWith("Kortisto on avoinna pääikkunassa"), qPrintable(text));
        QVERIFY(QFile::exists(inFolder("Auki.crf")));
        QCOMPARE(fx->boxText(1), QString("auki"));
        // Storing still succeeds, so the open card file remains usable after both refusals.
        QVERIFY(fx->navigator().store());
    }

    void renameAsksBeforeChangingTheEnding()
    {
        QVERIFY(fx->start());
        write(inFolder("Kirjat.crf"), "kortit");
        inFileManager(
            [this](FileManagerWindow& window) {
                // A new ending is asked about; "no" asks the name once more and takes it as it is.
                fx->prompts.answerText("Kirjat.txt");
                // Three prompts from one call: "Kirjat.txt" changes .crf to .txt and is
                // questioned, "no" brings the name prompt back, and "toinen.txt" is taken although
                // it changes the ending too.
                fx->prompts.answer(PromptAnswer::No);
                fx->prompts.answerText("toinen.txt");
                window.renameSelected();
                QCOMPARE(listed(window), QStringList{"toinen.txt"});
                // Capitals alone are no new ending.
                QVERIFY(window.lists().selectFile("toinen.txt"));
                // From .txt to .TXT, so only the name prompt is queued.
                fx->prompts.answerText("Kolmas.TXT");
                window.renameSelected();
                QCOMPARE(listed(window), QStringList{"Kolmas.TXT"});
            },
            "Kirjat.crf");
        // Entry 0 is the file manager, 1 to 3 belong to the first renaming and 4 to the second.
        // The size of 5 proves that no question about the ending followed "Kolmas.TXT".
        const QList<test::ScriptedPrompts::Question>& asked = fx->prompts.asked();
        QCOMPARE(asked[1].text, QString("Kirjoita uusi nimi."));
        QCOMPARE(asked[1].title, QString("Nimeä uudelleen"));
        QCOMPARE(asked[1].proposed, QString("Kirjat.crf"));
        QCOMPARE(asked[2].text, QString("Haluatko todella muuttaa tiedosto tunnistetta?"));
        QCOMPARE(asked[2].title, QString("Huom!"));
        // The second prompt proposes the file's present name, not the "Kirjat.txt" just typed.
        QCOMPARE(asked[3].proposed, QString("Kirjat.crf"));
        QCOMPARE(asked.size(), 5);
        QCOMPARE(bytesOf(inFolder("Kolmas.TXT")), QByteArray("kortit"));
    }

    void renameRefusesPathsAndTakenNames_data()
    {
        QTest::addColumn<QString>("newName");
        QTest::addColumn<QString>("message");
        // If taken as a path, this would move the file into m_other, which exists and is writable.
        QTest::newRow("path") << "../muualla/Kirjat.crf"
                              << "ei kelpaa";
        QTest::newRow("parent") << ".."
                                << "ei kelpaa";
        QTest::newRow("taken") << "Varattu.crf"
                               << "on jo olemassa";
        // Longer than a file system takes: refused as a name, not blamed on the folder, and shown short.
        QTest::newRow("10,000 characters") << QString(10000, 'k') + ".crf"
                                           << "ei kelpaa. Anna pelkkä tiedoston nimi";
    }

    void renameRefusesPathsAndTakenNames()
    {
        QFETCH(QString, newName);
        QFETCH(QString, message);
        QVERIFY(fx->start());
        write(inFolder("Kirjat.crf"), "kortit");
        write(inFolder("Varattu.crf"), "varattu");
        inFileManager(
            [&](FileManagerWindow& window) {
                fx->prompts.answerText(newName);
                fx->prompts.answer(PromptAnswer::Ok);
                window.renameSelected();
            },
            "Kirjat.crf");
        QVERIFY2(fx->prompts.asked().constLast().text.contains(message),
                 qPrintable(fx->prompts.asked().constLast().text));
        // The refused name must not be quoted whole: the longest row alone would exceed this limit
        // many times over.
        QVERIFY(fx->prompts.asked().constLast().text.size() < 300);
        QCOMPARE(bytesOf(inFolder("Kirjat.crf")), QByteArray("kortit"));
        QCOMPARE(bytesOf(inFolder("Varattu.crf")), QByteArray("varattu"));
        // Shows that the name with a path in it moved nothing out of the folder.
        QVERIFY(QDir(m_other).isEmpty());
    }

    void fileTypesFilterTheListAndMarkOneItem_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("checked");
        // Both a.crf and B.CRF are expected, so the filter ignores case, and so does the sorting,
        // which puts B.CRF before k.bmp.
        QTest::newRow("card files") << "mkortistot" << QString() << QStringList{"a.crf", "B.CRF"}
                                    << "mkortistot";
        QTest::newRow("pictures") << "mKuvat" << QString() << QStringList{"k.bmp"} << "mKuvat";
        QTest::newRow("all") << "mKaikki" << QString()
                             << QStringList{"a.crf", "B.CRF", "k.bmp", "lue.txt", "tiedosto"} << "mKaikki";
        QTest::newRow("other") << "mMuu"
                               << "*.txt" << QStringList{"lue.txt"} << "mMuu";
        QTest::newRow("other cancelled falls back")
            << "mMuu"
            << "<cancel>" << QStringList{"a.crf", "B.CRF"} << "mkortistot";
    }

    void fileTypesFilterTheListAndMarkOneItem()
    {
        QFETCH(QString, item);
        QFETCH(QString, typed);
        QFETCH(QStringList, files);
        QFETCH(QString, checked);
        QVERIFY(fx->start());
        for (const char* name : {"a.crf", "B.CRF", "k.bmp", "lue.txt", "tiedosto"})
            write(inFolder(name), "x");
        inFileManager([&](FileManagerWindow& window) {
            // Every file is listed when the window opens, and no type is marked.
            QCOMPARE(listed(window).size(), 5);
            // "<cancel>" is a marker of this table for a cancelled prompt and is never typed. An
            // empty value means that the menu entry asks nothing.
            if (typed == "<cancel>")
                fx->prompts.cancelInput();
            else if (!typed.isEmpty())
                fx->prompts.answerText(typed);
            menuItem(window, item.toUtf8().constData())->trigger();
            QCOMPARE(listed(window), files);
            // Goes through all four entries, so a mark left on the earlier type would be noticed.
            for (const char* name : {"mkortistot", "mKuvat", "mKaikki", "mMuu"})
                QCOMPARE(menuItem(window, name)->isChecked(), checked == QLatin1String(name));
        });
        if (item == "mMuu") {
            QCOMPARE(fx->prompts.asked().constLast().text, QString("Kirjoita tiedostotyyppi (esim. *.txt)"));
            QCOMPARE(fx->prompts.asked().constLast().title, QString("Tiedostotyypin valinta"));
            // Nothing is proposed, even though a filter may be in force already.
            QCOMPARE(fx->prompts.asked().constLast().proposed, QString());
        }
    }

    void folderSlotsAreStoredAndReachedInLaterOpenings()
    {
        QVERIFY(fx->start());
        const QString sub = m_folder + "/ala";
        QVERIFY(QDir().mkpath(sub));
        inFileManager([&](FileManagerWindow& window) {
            // An entry whose slot is empty is disabled.
            QVERIFY(!menuItem(window, "mS_Paikka2")->isEnabled());
            // "OK" with no slot chosen stores nothing.
            fx->prompts.answerDialog([](QDialog&) { return int(QDialog::Accepted); });
            window.storeFolderSlot();
            fx->prompts.answerDialog([](QDialog& dialog) {
                // Slots count from 0 here but from 1 in the names: slot 1 is the entry
                // "mS_Paikka2" and the setting "Paikka2".
                dynamic_cast<FolderSlotWindow&>(dialog).chooseSlot(1);
                return int(QDialog::Accepted);
            });
            menuItem(window, "mLisääsuosikkeihin")->trigger();
            QCOMPARE(menuItem(window, "mS_Paikka2")->text(), m_folder);
            QVERIFY(menuItem(window, "mS_Paikka2")->isEnabled());
        });
        QCOMPARE(fx->settings.read("Paikka", "Paikka2"), m_folder);
        // The fallback value tells a key that was never written from one holding an empty string.
        // The "OK" without a choice must not have written the first slot.
        QCOMPARE(fx->settings.read("Paikka", "Paikka1", "<absent>"), QString("<absent>"));
        // Written straight into the settings between the two openings, and naming a folder that
        // was never made.
        fx->settings.write("Paikka", "Paikka3", m_other + "/poissa");
        fx->prompts.answerDialog([&](QDialog& dialog) {
            auto& window = dynamic_cast<FileManagerWindow&>(dialog);
            // Starts in the subfolder, so that arriving in m_folder can only be the slot's doing;
            // inFileManager() would have started there already.
            window.lists().setFolder(sub);
            // Run at once, as a function of its own: a failed QCOMPARE returns nothing, while the
            // answer around it must return an int.
            [&] {
                QCOMPARE(menuItem(window, "mS_Paikka2")->text(), m_folder);
                QVERIFY(menuItem(window, "mS_Paikka2")->isEnabled());
                menuItem(window, "mS_Paikka2")->trigger();
                QCOMPARE(window.lists().folder(), m_folder);
                // A folder that has gone leaves the lists where they are.
                window.goToFolderSlot(2);
                QCOMPARE(window.lists().folder(), m_folder);
            }();
            return int(QDialog::Rejected);
        });
        fx->action(Command::FileManager)->trigger();
    }

    void defaultAndProgramFolders()
    {
        QVERIFY(fx->start());
        inFileManager([&](FileManagerWindow& window) {
            // No default folder: nothing happens.
            menuItem(window, "mOletushakemistoon")->trigger();
            QCOMPARE(window.lists().folder(), m_folder);
            // Stored with a closing slash, while the folder shown afterwards must be without it.
            fx->window->preferences().change([this](Preferences& p) { p.defaultFolder = m_other + '/'; });
            menuItem(window, "mOletushakemistoon")->trigger();
            QCOMPARE(window.lists().folder(), m_other);
            menuItem(window, "mTietvhakemistoon")->trigger();
            QCOMPARE(window.lists().folder(), QDir(fx->env.programFolder()).absolutePath());
        });
    }
};

// Supplies the program's entry point. The moc file is included after it because the class with
// Q_OBJECT is declared in this source file and not in a header.
MIRVANO_TEST_MAIN(TestFileManager)
#include "tst_filemanager.moc"
