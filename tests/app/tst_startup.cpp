/*
 * Starts the main window under different stored settings, files and command lines and checks what
 * start-up leaves behind: the open card file, enabled controls, sizes, working folder and
 * messages. Tests that need stored settings, files or queued prompt answers prepare them on a
 * fresh MainWindowFixture before fx.start(), because start-up is what reads them. After that they
 * look at the window's widgets and at fx.prompts, which records what the user was asked. Card
 * files that cannot be opened must still give a running window with nothing open.
 */
#include "cards/cardfileprobe.h"
#include "cards/navigatorbar.h"
#include "cards/sqlitedatabase.h"
#include "editing/richtextbox.h"
#include "mainwindowfixture.h"
#include "platform/twips.h"
#include "search/searchcontroller.h"
#include "settings/preferences.h"
#include "templates/activetemplate.h"
#include "testmain.h"
#include "ui/hintbar.h"
#include "ui/toolbarimage.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <memory>
#include <sys/stat.h>

using namespace mirvano;
using test::MainWindowFixture;

// Qt Test runs the private slots as tests. A slot ending in _data fills the table for the slot of
// the same name without the ending, which then runs once per row.
class TestStartup : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this after each test function and after each data row, so a prompt problem is
    // reported against the row that caused it.
    void cleanup() { MIRVANO_VERIFY_PROMPTS_SETTLED(); }

    void emptyStoreStartsWithNoCardFileOpen()
    {
        // Nothing is written to the settings, so the values checked below are the program's
        // defaults.
        MainWindowFixture fx;
        QVERIFY(fx.start());
        QCOMPARE(fx.window->windowTitle(), QString("Mirvano v5.0"));
        QCOMPARE(fx.boxText(1), QString("-Ei kortistoa avoinna-"));
        QVERIFY(fx.session().cardFilePath().isEmpty());
        QVERIFY(!fx.button("UniNappi")->isEnabled());
        QVERIFY(!fx.action(Command::EditMenu)->isEnabled());
        QVERIFY(!fx.action(Command::CardList)->isEnabled());
        QVERIFY(!fx.widget<QComboBox>("Combo1")->isEnabled());
        // The image name is passed as the failure message, since the line number alone would not
        // tell which one failed.
        for (const char* image : {"iLista", "iMuotoile", "iItalic", "iUnderline", "iVari", "iKoko"})
            QVERIFY2(fx.widget<ToolbarImage>(image)->showsDisabled(), image);
        // Opening a card file has to stay possible while the commands that work on cards are
        // disabled.
        QVERIFY(!fx.widget<ToolbarImage>("iAvaa")->showsDisabled());
        QVERIFY(!fx.widget("Picture2")->isVisible());
        QVERIFY(!fx.window->hintBar().isOn());
        // This is the height with the hint bar off; storedSettingsAndCommandLineFile expects 6520
        // with it on.
        QCOMPARE(fx.window->heightTwips(), 6240);
        QCOMPARE(fx.window->windowState(), Qt::WindowNoState);
        QVERIFY(!fx.widget<QCheckBox>("Check1")->isChecked());
        QCOMPARE(fx.box(2)->rightMarginTwips(), 10080);
        QVERIFY(!fx.action(Command::RecentFile1)->isVisible());
        QVERIFY(!fx.action(Command::RecentFilesSeparator)->isVisible());
        QCOMPARE(fx.window->search().state().phase, SearchState::NewSearch);
        QCOMPARE(fx.window->search().state().start, 1);
        // A favourite with nothing stored shows a placeholder with its own number and cannot be
        // chosen.
        QCOMPARE(fx.action(Command::OpenFavourite1)->text(), QString("[Paikka 1]"));
        QVERIFY(!fx.action(Command::OpenFavourite1)->isEnabled());
        QVERIFY(fx.prompts.asked().isEmpty());
    }

    void storedSettingsAndCommandLineFile()
    {
        MainWindowFixture fx;
        // Two real card files are needed: one is given to start() and the other is the stored
        // default, so the checks can tell which of them was opened.
        const QString file = fx.env.makeCardFile("Kirjat.crf", QStringList{"Seitsemän veljestä", "Kalevala"});
        const QString other = fx.env.makeCardFile("Muut.crf", QStringList{"Toinen"});
        fx.settings.write("Startup", "Oletus", other);
        fx.settings.write("Startup", "koko_p", "f");
        // Switches are stored as text in several spellings. "t" here, "True" for Vihjepalkki and
        // "1" for autolisaa must all read as on; the navigator height, the hint bar and Check1
        // below show it.
        fx.settings.write("Startup", "Isommat_Napit", "t");
        // This key counts from 0 while the commands count from 1, so Pikanimi2 names
        // OpenFavourite3. The Pika keys below count from 1, like the RecentFile commands.
        fx.settings.write("Startup", "Pikanimi2", "Kirjasto");
        fx.settings.write("Pikat", "Pika1", "/a/yksi.crf");
        fx.settings.write("Pikat", "Pika2", "/a/kaksi.crf");
        fx.settings.write("Pikat", "Vihjepalkki", "True");
        fx.settings.write("muut", "autolisaa", "1");
        fx.settings.write("muut", "marginaali", "12000");
        QVERIFY(fx.start(file));
        QCOMPARE(fx.session().cardFilePath(), file);
        // The file from the command line also replaces the stored default in the preferences held
        // by the window.
        QCOMPARE(fx.window->preferences().value().defaultCardFile, file);
        // The title is the file name without folder and extension, so Kirjat.crf gives "Kirjat".
        QCOMPARE(fx.window->windowTitle(), QString("Kirjat"));
        QCOMPARE(fx.boxText(1), QString("Seitsemän veljestä"));
        // The fixture was given titles alone; it fills in the card's text from the title and uses
        // a fixed source.
        QCOMPARE(fx.boxText(2), QString("Teksti: Seitsemän veljestä"));
        QCOMPARE(fx.boxText(3), QString("Lähde"));
        QVERIFY(fx.button("UniNappi")->isEnabled());
        QVERIFY(fx.widget<QComboBox>("Combo1")->isEnabled());
        QVERIFY(fx.action(Command::EditMenu)->isEnabled());
        QVERIFY(fx.action(Command::AddFavouriteMenu)->isEnabled());
        QVERIFY(!fx.widget<ToolbarImage>("iMuotoile")->showsDisabled());
        QVERIFY(fx.box(1)->isLocked());
        QVERIFY(fx.widget("Picture2")->isVisible());
        QVERIFY(fx.window->hintBar().isOn());
        QCOMPARE(fx.window->heightTwips(), 6520);
        // The stored size is in twips, 1440 to the inch, and the widget's height is in pixels. At
        // 96 dpi, 510 twips make 510 * 96 / 1440 = 34 pixels, so the expected value has to use the
        // widget's own dpi.
        QCOMPARE(fx.widget<NavigatorBar>("Data1")->height(),
                 Twips::toPixels(510, fx.widget<NavigatorBar>("Data1")->logicalDpiY()));
        QVERIFY(fx.widget<QCheckBox>("Check1")->isChecked());
        QCOMPARE(fx.box(2)->rightMarginTwips(), 12000);
        QCOMPARE(fx.action(Command::RecentFile1)->text(), QString("/a/yksi.crf"));
        QVERIFY(fx.action(Command::RecentFile1)->isVisible());
        QVERIFY(fx.action(Command::RecentFile2)->isVisible());
        // Two paths were stored, so the third entry stays hidden, while the separator shows
        // because the list is not empty.
        QVERIFY(!fx.action(Command::RecentFile3)->isVisible());
        QVERIFY(fx.action(Command::RecentFilesSeparator)->isVisible());
        QCOMPARE(fx.action(Command::OpenFavourite3)->text(), QString("Kirjasto"));
        // A stored name is enough to enable the favourite; no path was written for it here.
        QVERIFY(fx.action(Command::OpenFavourite3)->isEnabled());
        // Start-up opening does not touch the recent list.
        QCOMPARE(fx.action(Command::RecentFile3)->text(), QString());
        QVERIFY(fx.prompts.asked().isEmpty());
    }

    void defaultCardFileThatOpensNothing_data()
    {
        QTest::addColumn<QString>("defaultFile");
        // Tells whether the user gets a message. Patterns, blanks and a missing file pass
        // silently; something that exists but cannot be opened as a card file is reported.
        QTest::addColumn<bool>("reported");
        QTest::newRow("all files pattern") << "*.*" << false;
        QTest::newRow("card file pattern") << " *.crf " << false;
        QTest::newRow("blank") << "   " << false;
        QTest::newRow("missing file") << "/ei/ole/tätä.crf" << false;
        // Values starting with "@" are markers. The test replaces them with real paths, which
        // depend on the fixture's own folder and are not known yet when the table is built.
        QTest::newRow("not a card file") << "@text" << true;
        QTest::newRow("empty file") << "@empty" << true;
        QTest::newRow("a FIFO") << "@fifo" << true;
        QTest::newRow("locked by another program") << "@locked" << true;
    }

    void defaultCardFileThatOpensNothing()
    {
        QFETCH(QString, defaultFile);
        QFETCH(bool, reported);
        MainWindowFixture fx;
        QString path = defaultFile;
        if (defaultFile == "@text")
            path = fx.env.makeFile("muistio.crf", "Tämä ei ole kortisto.\n");
        else if (defaultFile == "@empty")
            path = fx.env.makeFile("tyhja.crf", QByteArray());
        // Declared outside the branch so that the lock lasts through start-up and the checks after
        // it. Being declared after fx, it is destroyed before fx.
        std::unique_ptr<SqliteDatabase> lockHolder;
        if (defaultFile == "@fifo") {
            path = fx.env.path("putki.crf");
            // Opening a FIFO for reading blocks until a writer appears, and none ever does here. A
            // start-up that tried it would hang rather than fail a check.
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        } else if (defaultFile == "@locked") {
            path = fx.env.makeCardFile("lukittu.crf", QStringList{"A"});
            lockHolder = SqliteDatabase::open(path, nullptr);
            // EXCLUSIVE takes the lock at once instead of at the first write, and with no commit
            // it stays held until the connection closes.
            QVERIFY(lockHolder && lockHolder->exec("BEGIN EXCLUSIVE"));
        }
        // False for the patterns, the missing file and the FIFO, so the test itself does not block
        // by reading the FIFO.
        const bool plainFile = QFileInfo(path).isFile();
        const QByteArray before = plainFile ? [&] {
            QFile file(path);
            file.open(QIODevice::ReadOnly);
            return file.readAll();
        }()
                                                     : QByteArray();
        fx.settings.write("Startup", "Oletus", path);
        // The message comes up during start(), so its answer has to be queued beforehand, and just
        // for rows that expect one.
        if (reported)
            fx.prompts.answer(PromptAnswer::Ok);
        QVERIFY(fx.start());
        QVERIFY(fx.session().cardFilePath().isEmpty());
        QCOMPARE(fx.window->windowTitle(), QString("Mirvano v5.0"));
        QVERIFY(!fx.button("UniNappi")->isEnabled());
        QCOMPARE(fx.prompts.messages().size(), reported ? 1 : 0);
        if (reported) {
            // The message names the cause.
            QCOMPARE(fx.prompts.messages().constFirst(),
                     CardFileProbe::message(CardFileProbe::probe(path), path));
            // The comparison above takes its expected text from CardFileProbe itself, so it would
            // not notice a path missing there. This check does.
            QVERIFY(fx.prompts.messages().constFirst().contains(path));
        }
        // A failed opening must leave the file's bytes as they were, even when the file is empty
        // or holds something else.
        if (plainFile) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), before);
        }
        if (defaultFile == "@locked")
            QVERIFY(fx.prompts.messages().constFirst().contains("toisen ohjelman käytössä"));
    }

    // A background picture that is a FIFO would block the start: it is not read.
    void backgroundPictureThatIsAFifoIsSkipped()
    {
        MainWindowFixture fx;
        const QString path = fx.env.path("tausta.bmp");
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        fx.settings.write("Startup", "Tausta_k", path);
        QVERIFY(fx.start());
        QVERIFY(fx.prompts.asked().isEmpty());
        // Either state counts as no picture: the client does not fill its background, or it fills
        // it with a brush that has no texture.
        QVERIFY(!fx.window->client()->autoFillBackground() ||
                fx.window->client()->palette().brush(QPalette::Window).texture().isNull());
    }

    void commandLineNamingNoFileOpensNothing()
    {
        MainWindowFixture fx;
        const QString other = fx.env.makeCardFile("Oletus.crf", QStringList{"A"});
        fx.settings.write("Startup", "Oletus", other);
        // The stored default exists and could be opened, so an empty path afterwards shows that a
        // bad command line does not fall back to it.
        QVERIFY(fx.start("/ei/ole/olemassa.crf"));
        QVERIFY(fx.session().cardFilePath().isEmpty());
    }

    void missingDefaultFolderEntersTheProgramFolder()
    {
        MainWindowFixture fx;
        fx.settings.write("Startup", "OletusHak", "/ei/ole/kansio/");
        fx.prompts.answer(PromptAnswer::Ok);
        // Remembered before start-up, to show that just the window's working folder changes and
        // not the process's.
        const QString processFolder = QDir::currentPath();
        QVERIFY(fx.start());
        QCOMPARE(fx.window->workingFolder().path(), QDir(fx.env.programFolder()).absolutePath());
        QCOMPARE(QDir::currentPath(), processFolder);
        // Comparing the whole list also checks that the message came exactly once.
        QCOMPARE(fx.prompts.messages(),
                 QStringList{"Oletus hakemistoa ei löytynyt\nVaihda se Asetukset ruudusta"});
        QCOMPARE(fx.prompts.asked().constFirst().title, QString("Mirvano v5.0"));
    }

    void existingDefaultFolderBecomesCurrentWithoutMessage()
    {
        MainWindowFixture fx;
        const QString folder = fx.env.path("kortit");
        QDir().mkpath(folder);
        fx.settings.write("Startup", "OletusHak", folder + "/");
        const QString processFolder = QDir::currentPath();
        QVERIFY(fx.start());
        // The working folder moves; the process's own folder, against which a path given on the
        // command line was read, stays.
        QCOMPARE(fx.window->workingFolder().path(), QDir(folder).absolutePath());
        QCOMPARE(QDir::currentPath(), processFolder);
        QVERIFY(fx.prompts.asked().isEmpty());
    }

    void windowStateAtStart_data()
    {
        QTest::addColumn<QString>("size");
        QTest::addColumn<QString>("last");
        QTest::addColumn<int>("state");
        QTest::newRow("maximised") << "suurennettu"
                                   << "" << int(Qt::WindowMaximized);
        QTest::newRow("normal ignores the last state") << "normaali"
                                                       << "2" << int(Qt::WindowNoState);
        QTest::newRow("as last time, minimised") << "kutenviimeksi"
                                                 << "1" << int(Qt::WindowMinimized);
        // The empty size leaves ikkunankoko unwritten, so this row also shows that the default is
        // to follow the last state.
        QTest::newRow("as last time, maximised") << ""
                                                 << "2" << int(Qt::WindowMaximized);
    }

    void windowStateAtStart()
    {
        QFETCH(QString, size);
        QFETCH(QString, last);
        QFETCH(int, state);
        MainWindowFixture fx;
        // An empty column means that the setting is absent, which is not the same as stored as an
        // empty string.
        if (!size.isEmpty())
            fx.settings.write("Startup", "ikkunankoko", size);
        if (!last.isEmpty())
            fx.settings.write("Startup", "viimeksiikkunankoko", last);
        QVERIFY(fx.start());
        QCOMPARE(int(fx.window->windowState()), state);
    }

    void defaultTemplateTakesPrecedenceOverTheCardFilesOwn()
    {
        MainWindowFixture fx;
        const QString file = fx.env.makeCardFile("Resepti.crf", QStringList{"Pulla"});
        // The title checked below belongs to this template, which shows that the stored name was
        // looked up and loaded.
        fx.settings.write("Startup", "OletusMalli", "kirja");
        QVERIFY(fx.start(file));
        QCOMPARE(fx.window->activeTemplate().title().toPlainText(), QString("Kirjan nimi"));
    }

    void cardFilesOwnTemplateLoadsByExactName()
    {
        MainWindowFixture fx;
        // The shipped store holds "Resepti", not "Resepti.crf": nothing becomes active.
        const QString file = fx.env.makeCardFile("Resepti.crf", QStringList{"Pulla"});
        QVERIFY(fx.start(file));
        QVERIFY(fx.window->activeTemplate().title().toPlainText().isEmpty());
    }

    void everyReachableControlHasAnAccessibleName()
    {
        MainWindowFixture fx;
        QVERIFY(fx.start());
        QCOMPARE(fx.box(1)->accessibleName(), QString("Otsikko:"));
        QCOMPARE(fx.box(2)->accessibleName(), QString("Teksti:"));
        QCOMPARE(fx.box(3)->accessibleName(), QString("Tietolähde/kirjoittaja:"));
        QCOMPARE(fx.widget<QComboBox>("Combo1")->accessibleName(), QString("Etsi:"));
        QCOMPARE(fx.widget<ToolbarImage>("iAvaa")->accessibleName(), QString("Avaa kortisto"));
        QStringList navigatorButtons;
        // Nested children are searched too and unnamed ones are skipped. The names are sorted so
        // that the result does not depend on the order in which the children were created.
        for (const QWidget* child : fx.widget<NavigatorBar>("Data1")->findChildren<QWidget*>())
            if (!child->accessibleName().isEmpty())
                navigatorButtons << child->accessibleName();
        navigatorButtons.sort();
        QCOMPARE(navigatorButtons, (QStringList{"Edellinen", "Ensimmäinen", "Seuraava", "Viimeinen"}));
    }
};

// The moc output is included below because a Q_OBJECT class defined in a .cpp file needs its
// generated code in the same translation unit.
MIRVANO_TEST_MAIN(TestStartup)
#include "tst_startup.moc"
