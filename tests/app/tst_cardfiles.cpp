/*
 * Drives the commands that open and create card files from a main window, with the user's answers
 * scripted beforehand. Each test makes its own MainWindowFixture, prepares card files and
 * settings, starts the window, queues the answers and then calls openWithDialog or
 * createWithDialog. The answers must be queued before the call and in the order the questions
 * come, since the command has finished when it returns. What happened is then read from the
 * session's path, the window title, the recent list, the boxes and the files on disk.
 */
#include "cards/cardfiles.h"
#include "cards/navigatorbar.h"
#include "cards/sqlitedatabase.h"
#include "editing/richtextbox.h"
#include "favourites/recentlist.h"
#include "mainwindowfixture.h"
#include "platform/systempath.h"
#include "startedin.h"
#include "templates/activetemplate.h"
#include "testmain.h"
#include "ui/toolbarimage.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace mirvano;
using test::MainWindowFixture;
using test::ScriptedPrompts;

namespace {
// A path that cannot be opened gives the same empty array as an empty file. For a folder or a
// missing file, equal results before and after therefore mean that no file with content has
// appeared there.
QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

// Qt Test runs the private slots as tests, and a slot ending in _data fills the table for the slot
// of the same name, which then runs once for each row. The fixture is a local variable in each
// test, so no window or card file passes from one row to the next.
class TestCardFiles : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this after each test function and each data row, also after one that failed,
    // so the scripted prompts are checked for each case apart.
    void cleanup() { MIRVANO_VERIFY_PROMPTS_SETTLED(); }

    void openDialogCancelledChangesNothing()
    {
        MainWindowFixture fx;
        const QString file = fx.env.makeCardFile("A.crf", QStringList{"Eka"});
        QVERIFY(fx.start(file));
        fx.prompts.cancelFile();
        fx.window->cardFiles().openWithDialog();
        QCOMPARE(fx.session().cardFilePath(), file);
        QCOMPARE(fx.window->windowTitle(), file + " - Mirvano");
        // The card file given to start is open but not listed, so four empty places are the state
        // before the dialog as well as after it.
        QCOMPARE(fx.window->recentList().entries(), (QStringList{"", "", "", ""}));
        const auto& q = fx.prompts.asked().constLast();
        QCOMPARE(q.title, QString("Avaa kortisto"));
        QCOMPARE(q.file.initialName, QString("*.crf"));
        // The filter is a label and a pattern, each closed by a bar, so the last bar belongs to
        // the expected text.
        QCOMPARE(q.file.filter, QString("Veltra kortisto (*.crf)|*.crf|"));
    }

    void openingTheSameFileTwiceListsItTwice()
    {
        MainWindowFixture fx;
        QVERIFY(fx.start());
        // Each string becomes a card of its own, and box 1 shows the string of the card that is
        // current, here the first one.
        const QString file = fx.env.makeCardFile("Kirjat.crf", QStringList{"Kalevala", "Nummisuutarit"});
        for (int i = 0; i < 2; ++i) {
            // One queued answer serves one dialog, so it is queued again on each round.
            fx.prompts.answerFile(file);
            fx.window->cardFiles().openWithDialog();
        }
        QCOMPARE(fx.prompts.unexpected(), 0);
        // The recent list has four places and does not merge equal paths: two openings of one file
        // fill the first two places and leave the others empty.
        QCOMPARE(fx.window->recentList().entries(), (QStringList{file, file, "", ""}));
        QVERIFY(fx.action(Command::RecentFile2)->isVisible());
        QCOMPARE(fx.boxText(1), QString("Kalevala"));
        QVERIFY(fx.button("UniNappi")->isEnabled());
        // A widget has the keyboard focus only while its window is active, and a test run may not
        // get an active window, so the focus counts only when there is one.
        QVERIFY(fx.widget<QComboBox>("Combo1")->hasFocus() || !fx.window->isActiveWindow());
        // The dialog proposes the last chosen file next time.
        fx.prompts.cancelFile();
        fx.window->cardFiles().openWithDialog();
        QCOMPARE(fx.prompts.asked().constLast().file.initialName, file);
    }

    // Names copied from old disks need not be UTF-8: such a card file opens from the command line
    // and from the dialog, which can only show its name with U+FFFD.
    void aCardFileWhoseNameIsNotUtf8Opens()
    {
        MainWindowFixture fx;
        // The hex escape ends at the letter r, which is no hex digit, so the name holds the single
        // byte E4. In UTF-8 that byte must be followed by continuation bytes; here a plain r
        // follows, so the name cannot be decoded.
        const QString path =
            fx.env.renameToBytes(fx.env.makeCardFile("a.crf", QStringList{"Eka"}), "k\xe4rtti.crf");
        QVERIFY(!path.isEmpty());
        const QByteArray bytes = SystemPath::toBytes(path);
        // The path goes to bytes and back before the start, so the test also fails if that round
        // trip loses the odd byte.
        QVERIFY(fx.start(SystemPath::fromBytes(bytes)));
        QCOMPARE(fx.boxText(1), QString("Eka"));
        QCOMPARE(fx.window->windowTitle(),
                 SystemPath::displayed(SystemPath::fromBytes(bytes)) + " - Mirvano");
        QVERIFY(fx.window->windowTitle().contains("k\uFFFDrtti.crf"));

        // Another card file is opened in between so that box 1 changes to "Toka". Seeing "Eka"
        // again later then proves that the first file was really opened a second time.
        const QString other = fx.env.makeCardFile("toinen.crf", QStringList{"Toka"});
        fx.prompts.answerFile(other);
        fx.window->cardFiles().openWithDialog();
        QCOMPARE(fx.boxText(1), QString("Toka"));
        // The typed name holds U+FFFD itself, and no file on disk is called that. The command has
        // to find the file whose shown name matches.
        fx.prompts.answerFile(fx.env.path("k\uFFFDrtti.crf"));
        fx.window->cardFiles().openWithDialog();
        QCOMPARE(fx.boxText(1), QString("Eka"));
        // The session must keep the name's real bytes, not the shown form, or later use of the
        // path would miss the file.
        QCOMPARE(SystemPath::toBytes(fx.session().cardFilePath()), bytes);
    }

    // The program was started in one folder and works in another, the default folder: a name typed
    // in the dialog without a folder is one in the folder the dialog showed.
    void aNameTypedWithoutAFolderIsInTheFolderTheDialogShowed_data()
    {
        // "typed" is what the dialog returns, "opened" the file name expected in the working
        // folder, and "title" what box 1 shows afterwards.
        QTest::addColumn<bool>("newCardFile");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("opened");
        QTest::addColumn<QString>("title");
        QTest::newRow("open") << false << "Kirjat.crf"
                              << "Kirjat.crf"
                              << "Oletuskansiossa";
        // The new card file has no cards, so box 1 is expected to be empty; the name also gains
        // its extension on the way.
        QTest::newRow("new") << true << "Uusi"
                             << "Uusi.crf" << QString();
    }

    void aNameTypedWithoutAFolderIsInTheFolderTheDialogShowed()
    {
        QFETCH(bool, newCardFile);
        QFETCH(QString, typed);
        QFETCH(QString, opened);
        QFETCH(QString, title);
        MainWindowFixture fx;
        const QString shell = fx.env.path("kuori");
        const QString working = fx.env.path("oletus");
        QVERIFY(QDir().mkpath(shell));
        QVERIFY(QDir().mkpath(working));
        // A card file of the same name where the process runs, which is not meant.
        QVERIFY(QFile::rename(fx.env.makeCardFile("a.crf", QStringList{"Kuoressa"}), shell + "/Kirjat.crf"));
        // Both folders get a Kirjat.crf, but with different cards, so box 1 tells which was
        // opened: "Kuoressa" would mean that the name was resolved against the folder of the
        // process.
        QVERIFY(QFile::rename(fx.env.makeCardFile("b.crf", QStringList{"Oletuskansiossa"}),
                              working + "/Kirjat.crf"));
        // Written before start, because the dialog opened later is expected to show this folder.
        fx.settings.write("Startup", "OletusHak", working);
        // A named object, so that it lives to the end of the test; a temporary would be gone after
        // this statement.
        const test::StartedIn startedIn(shell);
        QVERIFY(startedIn.isValid());
        QVERIFY(fx.start());
        fx.prompts.answerFile(typed);
        if (newCardFile)
            fx.window->cardFiles().createWithDialog();
        else
            fx.window->cardFiles().openWithDialog();
        QCOMPARE(fx.prompts.messages(), QStringList());
        QCOMPARE(fx.prompts.asked().constLast().file.folder, working);
        QCOMPARE(fx.session().cardFilePath(), working + "/" + opened);
        QCOMPARE(fx.boxText(1), title);
        QCOMPARE(fx.window->recentList().entries().constFirst(), working + "/" + opened);
        // The start folder still holds just its own file. A new card file put in the wrong place
        // would show here as Uusi.crf.
        QCOMPARE(QDir(shell).entryList(QDir::Files), QStringList{"Kirjat.crf"});
    }

    void openingLoadsTheTemplateNamedLikeTheCardFile()
    {
        MainWindowFixture fx;
        QVERIFY(fx.start());
        // The text is put in by hand so that its disappearance can be seen; a title that was empty
        // from the start would prove nothing.
        fx.window->activeTemplate().title().setPlainText("vanha malli");
        // The store holds "Kirja"; a card file named Kirja.crf looks for "Kirja.crf": none, so emptied.
        const QString file = fx.env.makeCardFile("Kirja.crf", QStringList{"A"});
        fx.prompts.answerFile(file);
        fx.window->cardFiles().openWithDialog();
        QVERIFY(fx.window->activeTemplate().title().toPlainText().isEmpty());
    }

    void fileThatIsNotACardFileKeepsTheOpenOne_data()
    {
        // The word picks the branch that prepares the bad file in the test below.
        QTest::addColumn<QString>("kind");
        QTest::newRow("text file") << "text";
        QTest::newRow("empty file") << "empty";
        QTest::newRow("folder") << "folder";
        QTest::newRow("database without the card table") << "otherdb";
        QTest::newRow("card table without its fields") << "wrongcolumns";
        QTest::newRow("missing") << "missing";
    }

    void fileThatIsNotACardFileKeepsTheOpenOne()
    {
        QFETCH(QString, kind);
        MainWindowFixture fx;
        const QString file = fx.env.makeCardFile("Oikea.crf", QStringList{"Oikea kortti"});
        QVERIFY(fx.start(file));
        // So far this is only a path with nothing behind it. The kind "missing" matches no branch
        // below and leaves it so.
        QString bad = fx.env.path("huono.crf");
        if (kind == "text")
            bad = fx.env.makeFile("huono.crf", "{\\rtf1 ei kortisto}");
        else if (kind == "empty")
            bad = fx.env.makeFile("huono.crf", QByteArray());
        else if (kind == "folder")
            QDir().mkpath(bad);
        else if (kind == "otherdb" || kind == "wrongcolumns") {
            QFile::copy(fx.env.programFolder() + "/mallit.mdb", bad);
            // QFile::copy carries the permissions over, so a copy of a read-only file could not
            // take the new table.
            QFile(bad).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
            if (kind == "wrongcolumns") {
                auto db = SqliteDatabase::open(bad, nullptr);
                // The table has the right name but only a column x, so a check of the table name
                // alone would wrongly accept this file.
                QVERIFY(db && db->exec("CREATE TABLE Tietoa (x TEXT)"));
            }
        }
        // Read after the file has been prepared, so the comparison at the end covers only what the
        // open command did to it.
        const QByteArray before = bytesOf(bad);
        fx.prompts.answerFile(bad);
        // Closes the message box that reports the bad file.
        fx.prompts.answer(PromptAnswer::Ok);
        fx.window->cardFiles().openWithDialog();
        QCOMPARE(fx.prompts.messages().size(), 1);
        QVERIFY(fx.prompts.messages().constFirst().contains(bad));
        QCOMPARE(fx.prompts.asked().constLast().icon, PromptIcon::Exclamation);
        QCOMPARE(fx.session().cardFilePath(), file);
        QCOMPARE(fx.window->windowTitle(), file + " - Mirvano");
        QCOMPARE(fx.boxText(1), QString("Oikea kortti"));
        QVERIFY(fx.navigator().isOpen());
        // Neither the refused file nor the one given to start enters the recent list.
        QCOMPARE(fx.window->recentList().entries().constFirst(), QString());
        QCOMPARE(bytesOf(bad), before);
    }

    void newCardFileOnAnExistingName_data()
    {
        QTest::addColumn<QList<int>>("answers"); // PromptAnswer per question
        QTest::addColumn<bool>("created");
        QTest::newRow("yes replaces") << QList<int>{int(PromptAnswer::Yes)} << true;
        QTest::newRow("cancel ends") << QList<int>{int(PromptAnswer::Cancel)} << false;
        // Only one question is answered here; the file dialog that returns after No is cancelled
        // by the test itself.
        QTest::newRow("no asks again, then cancelled") << QList<int>{int(PromptAnswer::No)} << false;
    }

    void newCardFileOnAnExistingName()
    {
        QFETCH(QList<int>, answers);
        QFETCH(bool, created);
        MainWindowFixture fx;
        QVERIFY(fx.start());
        const QString existing = fx.env.makeCardFile("Vanha.crf", QStringList{"Vanha kortti"});
        fx.prompts.answerFile(existing);
        fx.prompts.answer(PromptAnswer(answers.constFirst()));
        // No leads back to the file dialog, which needs an answer of its own.
        if (answers.constFirst() == int(PromptAnswer::No))
            fx.prompts.cancelFile();
        fx.window->cardFiles().createWithDialog();
        QCOMPARE(fx.prompts.unexpected(), 0);
        // The file dialog is question 0 and the replace question is question 1, since the name
        // must be known before its file can be looked for.
        const auto& question = fx.prompts.asked().at(1);
        QCOMPARE(question.text, QString("Tiedosto on jo olemassa. Haluatko korvata vanhan tiedoston?"));
        QCOMPARE(question.title, QString("Mirvano"));
        QCOMPARE(question.buttons, PromptButtons::YesNoCancel);
        QCOMPARE(fx.prompts.asked().at(0).title, QString("Uusi kortisto"));
        // Read from the disk: the replaced file has lost its one card, while a cancelled command
        // has left it there.
        QCOMPARE(test::TestEnvironment::rowsOf(existing).size(), created ? 0 : 1);
        // The window was started without a card file, so a cancelled command leaves the path
        // empty.
        QCOMPARE(fx.session().cardFilePath(), created ? existing : QString());
        QCOMPARE(fx.window->recentList().entries().constFirst(), created ? existing : QString());
        if (created) {
            QVERIFY(fx.navigator().isOpen());
            QCOMPARE(fx.navigator().recordCount(), 0);
            QVERIFY(fx.boxText(1).isEmpty());
        }
    }

    void newCardFileNamedWithoutAnExtensionGetsCrf_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("created");
        QTest::addColumn<QString>("title");
        QTest::newRow("no extension") << "Muistiinpanot"
                                      << "Muistiinpanot.crf"
                                      << "Muistiinpanot";
        QTest::newRow("an extension of its own") << "muistiot.txt"
                                                 << "muistiot.txt"
                                                 << "muistiot";
        QTest::newRow("the card-file extension") << "Kirjat.crf"
                                                 << "Kirjat.crf"
                                                 << "Kirjat";
    }

    void newCardFileNamedWithoutAnExtensionGetsCrf()
    {
        QFETCH(QString, typed);
        QFETCH(QString, created);
        QFETCH(QString, title);
        MainWindowFixture fx;
        // With this flag the title is the bare name without folder and extension, so muistiot.txt
        // gives "muistiot".
        fx.settings.write("Startup", "koko_p", "f");
        QVERIFY(fx.start());
        fx.prompts.answerFile(fx.env.path(typed));
        fx.window->cardFiles().createWithDialog();
        QCOMPARE(fx.prompts.messages(), QStringList());
        // The list must hold exactly the one file: nothing under the name as typed when an
        // extension was added, and no working file left behind.
        QCOMPARE(QDir(fx.env.path(".")).entryList(QDir::Files), QStringList{created});
        QCOMPARE(fx.session().cardFilePath(), fx.env.path(created));
        QCOMPARE(fx.window->windowTitle(), title);
        QVERIFY(fx.button("UniNappi")->isEnabled());
    }

    void newCardFileOnTheNameWithItsExtensionAsksFirst()
    {
        MainWindowFixture fx;
        QVERIFY(fx.start());
        const QString existing = fx.env.makeCardFile("Vanha.crf", QStringList{"Vanha kortti"});
        // No file is called "Vanha", but "Vanha.crf" exists. The extension must be added before
        // the check for an existing file, or the old cards would be replaced without a question.
        fx.prompts.answerFile(fx.env.path("Vanha"));
        fx.prompts.answer(PromptAnswer::Cancel);
        fx.window->cardFiles().createWithDialog();
        QCOMPARE(fx.prompts.messages(),
                 QStringList{"Tiedosto on jo olemassa. Haluatko korvata vanhan tiedoston?"});
        QCOMPARE(test::TestEnvironment::rowsOf(existing).size(), 1);
        QVERIFY(!QFile::exists(fx.env.path("Vanha")));
    }

    void newCardFileSaysWhenTheProgramFolderLacksTheEmptyCardFile()
    {
        MainWindowFixture fx;
        const QString file = fx.env.makeCardFile("Auki.crf", QStringList{"Auki"});
        QVERIFY(fx.start(file));
        // The command needs this file to make a new card file, so removing it makes the creation
        // fail after the user has already agreed to replace.
        const QString empty = fx.env.programFolder() + "/kort.dat";
        QVERIFY(QFile::remove(empty));
        // The target is the card file that is open, the case with most to lose: if it were closed
        // or deleted before the failure was noticed, its card would be gone. The answers are the
        // name, Yes to replacing and Ok to the message.
        fx.prompts.answerFile(file);
        fx.prompts.answer(PromptAnswer::Yes);
        fx.prompts.answer(PromptAnswer::Ok);
        fx.window->cardFiles().createWithDialog();
        QCOMPARE(fx.prompts.messages().size(), 2);
        const QString said = fx.prompts.messages().constLast();
        QVERIFY2(said.contains("puuttuu tyhjä kortisto") && said.contains(empty), qPrintable(said));
        // The message must give the missing file as the reason and not speak of the disk.
        QVERIFY(!said.contains("levyllä"));
        // The card file that was to be replaced stays open and whole.
        QCOMPARE(fx.session().cardFilePath(), file);
        QCOMPARE(fx.boxText(1), QString("Auki"));
        QCOMPARE(test::TestEnvironment::rowsOf(file).size(), 1);
    }

    void newCardFileOverTheOpenOneReplacesItCleanly()
    {
        MainWindowFixture fx;
        const QString file = fx.env.makeCardFile("Auki.crf", QStringList{"Yksi", "Kaksi"});
        QVERIFY(fx.start(file));
        // The target path is also the open file, so the session's path is the same before and
        // after. The change shows in the record count, which goes from two to zero.
        fx.prompts.answerFile(file);
        fx.prompts.answer(PromptAnswer::Yes);
        fx.window->cardFiles().createWithDialog();
        QCOMPARE(fx.session().cardFilePath(), file);
        QCOMPARE(fx.navigator().recordCount(), 0);
        QCOMPARE(test::TestEnvironment::rowsOf(file).size(), 0);
        auto db = SqliteDatabase::open(file, nullptr);
        QVERIFY(db);
        // A count of zero could also come from a damaged file, so SQLite checks the whole
        // database; it answers with the one row "ok" when it finds no error.
        SqliteStatement check(*db, "PRAGMA integrity_check");
        QVERIFY(check.step());
        QCOMPARE(check.columnText(0), QString("ok"));
    }

    void newCardFileThatCannotBeWrittenSaysSo()
    {
        MainWindowFixture fx;
        QVERIFY(fx.start());
        // On Linux the kernel provides /proc and ordinary files cannot be created there, even by
        // root, so the failure does not depend on who runs the test.
        fx.prompts.answerFile("/proc/ei-voi-kirjoittaa.crf");
        fx.prompts.answer(PromptAnswer::Ok);
        fx.window->cardFiles().createWithDialog();
        QCOMPARE(fx.prompts.messages().size(), 1);
        QVERIFY(fx.prompts.messages().constFirst().startsWith("Uutta kortistoa ei voitu luoda"));
        QVERIFY(fx.session().cardFilePath().isEmpty());
    }

    void titleFollowsTheSetting_data()
    {
        QTest::addColumn<QString>("flag");
        QTest::addColumn<QString>("title");
        // The card file's folder is not known while the table is filled, so @path stands for it
        // and the test puts the real path in.
        QTest::newRow("full path") << "t"
                                   << "@path - Mirvano";
        QTest::newRow("bare name") << "f"
                                   << "Osoiterekisteri";
    }

    void titleFollowsTheSetting()
    {
        QFETCH(QString, flag);
        QFETCH(QString, title);
        MainWindowFixture fx;
        fx.settings.write("Startup", "koko_p", flag);
        QVERIFY(fx.start());
        const QString file = fx.env.makeCardFile("Osoiterekisteri.crf", QStringList{"A"});
        fx.prompts.answerFile(file);
        fx.window->cardFiles().openWithDialog();
        // replace changes the string it is called on, so it works on a copy. The bare name has no
        // @path and is compared as it stands.
        QCOMPARE(fx.window->windowTitle(), QString(title).replace("@path", file));
    }
};

// The moc output is included after the class because Q_OBJECT is used in a source file, where the
// generated code needs to see the class definition.
MIRVANO_TEST_MAIN(TestCardFiles)
#include "tst_cardfiles.moc"
