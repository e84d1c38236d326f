/*
 * Runs the list and search commands on card files made for the test at hand and compares the bytes
 * they print and their exit status. The helper run() gives a command two streams in memory and
 * returns what landed there as a Printed. The tests expect status 0 when the command went through,
 * even without a hit, 1 when the output could not be written and 2 when the file could not be read
 * as a card file. Messages and notes go to the error stream, so the output holds nothing but
 * titles or hits.
 */
#include "cards/cardfileprobe.h"
#include "cards/sqlitedatabase.h"
#include "rtf/rtf.h"
#include "search/searchcommands.h"
#include "searchfixtures.h"
#include "testmain.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <QTextStream>

#include <memory>
#include <sys/stat.h>

using namespace mirvano;

// Lets the enum be a column of test data, which travels in a QVariant. The macro must stand
// outside the namespaces.
Q_DECLARE_METATYPE(CardFileProbe::Result)
using test::CardRow;
using test::titled;

namespace {

// What a command printed, as bytes, and its exit status.
struct Printed {
    // A value the tests do not expect from a command, which return 0, 1 or 2 here.
    int status = -1;
    QByteArray out;
    QByteArray err;
};

// The buffers write straight into the arrays of printed, so printed must be declared before them
// and outlive them. QTextStream holds text back, so both streams are flushed before printed is
// returned; otherwise the arrays could be copied out while still incomplete.
Printed run(const std::function<int(QTextStream&, QTextStream&)>& command)
{
    Printed printed;
    QBuffer out(&printed.out);
    QBuffer err(&printed.err);
    out.open(QIODevice::WriteOnly);
    err.open(QIODevice::WriteOnly);
    QTextStream outStream(&out);
    QTextStream errStream(&err);
    printed.status = command(outStream, errStream);
    outStream.flush();
    errStream.flush();
    return printed;
}

} // namespace

// Qt Test runs each private slot as a test, and a slot named like another with _data added fills
// that test's table of rows. The tests build their own TestEnvironment and share no members, so
// they can be run singly.
class TestSearchCommands : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void listPrintsTheListedTitlesInTableOrder()
    {
        test::TestEnvironment env;
        // Six cards give four lines: the empty title and the one of two blanks are left out, the
        // line break becomes a space, and the blanks around "Väli" stay.
        const QString file =
            env.makeCardFile("lista.crf", titled({"Omena", "", "Rivi\nkaksi", " Väli ", "  ", "Äes"}));
        const Printed printed =
            run([&](QTextStream& out, QTextStream& err) { return listCommand(file, out, err); });
        QCOMPARE(printed.status, 0);
        // The literal is split before "es" because a hex escape takes in every hex digit that
        // follows, and e is one.
        QCOMPARE(printed.out, QByteArray("Omena\nRivi kaksi\n V\xc3\xa4li \n\xc3\x84"
                                         "es\n"));
        QCOMPARE(printed.err, QByteArray());
    }

    void searchPrintsEveryHitUpToTheEnd_data()
    {
        QTest::addColumn<QList<CardRow>>("cards");
        QTest::addColumn<QString>("word");
        QTest::addColumn<bool>("texts");
        QTest::addColumn<QByteArray>("expected");

        // A hit line is card number, position and title with tabs between, both numbers counted
        // from 1. The untitled card 2 still counts, so "Kissa koira" is card 3, and its line break
        // takes one position, which puts "koira" at 7.
        QTest::newRow("titles, twice in one, after an untitled card")
            << titled({"koira ja KOIRA", "", "Kissa\nkoira", "kissa"}) << " Koira " << false
            << QByteArray("1\t1\tkoira ja KOIRA\n1\t10\tkoira ja KOIRA\n3\t7\tKissa koira\n");
        QTest::newRow("overlapping hits")
            << titled({"x", "aaa"}) << "aa" << false << QByteArray("2\t1\taaa\n2\t2\taaa\n");
        // In "on öljyä" the word starts at 4. Card 2 has no title, so its line ends right after
        // the second tab.
        QTest::newRow("texts, an untitled card shows an empty title")
            << QList<CardRow>{{"Eka", "ei", {}, {}, {}},
                              {{}, "on öljyä", {}, {}, {}},
                              {"Kolmas", "Öljyä", {}, {}, {}}}
            << "ÖLJYÄ" << true << QByteArray("2\t4\t\n3\t1\tKolmas\n");
        QTest::newRow("no hit") << titled({"kissa"}) << "koira" << false << QByteArray();
        QTest::newRow("a blank word") << titled({"kissa"}) << "   " << false << QByteArray();
        QTest::newRow("no cards") << titled({}) << "kissa" << true << QByteArray();
    }

    void searchPrintsEveryHitUpToTheEnd()
    {
        QFETCH(QList<CardRow>, cards);
        QFETCH(QString, word);
        QFETCH(bool, texts);
        QFETCH(QByteArray, expected);

        test::TestEnvironment env;
        const QString file = env.makeCardFile("haku.crf", cards);
        const Printed printed = run(
            [&](QTextStream& out, QTextStream& err) { return searchCommand(word, file, texts, out, err); });
        QCOMPARE(printed.status, 0);
        QCOMPARE(printed.out, expected);
        QCOMPARE(printed.err, QByteArray());
    }

    void aDamagedCardFileIsReported()
    {
        test::TestEnvironment env;
        const QString file = test::makeDamagedCardFile(env, "rikki.crf");
        const QByteArray message = "Kortiston lukeminen epäonnistui: " + file.toUtf8() + "\n";
        const Printed listed =
            run([&](QTextStream& out, QTextStream& err) { return listCommand(file, out, err); });
        const Printed searched = run(
            [&](QTextStream& out, QTextStream& err) { return searchCommand("qqq", file, true, out, err); });
        // Both commands must fail alike. The output is compared for the search alone; what the
        // listing printed before the damage is left open.
        for (const Printed& printed : {listed, searched}) {
            QCOMPARE(printed.status, 2);
            QCOMPARE(printed.err, message);
        }
        QCOMPARE(searched.out, QByteArray());
    }

    void notACardFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<CardFileProbe::Result>("cause");
        QTest::newRow("missing") << "missing" << CardFileProbe::Result::Missing;
        QTest::newRow("a folder") << "folder" << CardFileProbe::Result::Folder;
        // Opening a FIFO to read can wait forever for a writer, and /dev/zero never comes to an
        // end. A command that simply opened and read these two would hang instead of failing the
        // test.
        QTest::newRow("a FIFO") << "fifo" << CardFileProbe::Result::NotAFile;
        QTest::newRow("a link to /dev/zero") << "zero" << CardFileProbe::Result::NotAFile;
        QTest::newRow("locked by another program") << "locked" << CardFileProbe::Result::Locked;
        QTest::newRow("not SQLite") << "text" << CardFileProbe::Result::NotADatabase;
        QTest::newRow("no table tietoa") << "template store" << CardFileProbe::Result::NoCardTable;
        QTest::newRow("a table tietoa without the text field")
            << "titles only" << CardFileProbe::Result::NoCardTable;
    }

    // Each cause has its own message.
    void notACardFile()
    {
        QFETCH(QString, kind);
        QFETCH(CardFileProbe::Result, cause);
        test::TestEnvironment env;
        // The kind "missing" matches no branch below, so it keeps this path, where no file is
        // made.
        QString path = env.path("puuttuu.crf");
        std::unique_ptr<SqliteDatabase> lockHolder;
        if (kind == "folder") {
            path = env.path("kansio.crf");
            QVERIFY(QDir().mkpath(path));
        } else if (kind == "fifo") {
            path = env.path("putki.crf");
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        } else if (kind == "zero") {
            path = env.path("nollat.crf");
            QVERIFY(QFile::link("/dev/zero", path));
        } else if (kind == "locked") {
            path = env.makeCardFile("lukittu.crf", titled({"kissa"}));
            // The exclusive transaction lasts as long as its connection, so lockHolder is declared
            // outside the branch and lives until both commands have run.
            lockHolder = SqliteDatabase::open(path, nullptr);
            QVERIFY(lockHolder && lockHolder->exec("BEGIN EXCLUSIVE"));
        } else if (kind == "text") {
            path = env.makeFile("teksti.crf", "Tämä ei ole kortisto.\n");
        } else if (kind == "template store") {
            path = env.programFolder() + "/mallit.mdb";
        } else if (kind == "titles only") {
            path = test::makeTitlesOnlyFile(env, "vajaa.crf", {"kissa"});
        }
        // The expected text is built from the cause, so a command that reports another cause fails
        // here, while a change of wording in message() does not.
        const QByteArray message = CardFileProbe::message(cause, path).toUtf8() + "\n";
        const Printed listed =
            run([&](QTextStream& out, QTextStream& err) { return listCommand(path, out, err); });
        const Printed searched = run([&](QTextStream& out, QTextStream& err) {
            return searchCommand("kissa", path, false, out, err);
        });
        for (const Printed& printed : {listed, searched}) {
            QCOMPARE(printed.status, 2);
            QCOMPARE(printed.out, QByteArray());
            QCOMPARE(printed.err, message);
        }
    }

    // A reader that cannot take the output (a full disk) gets a message and status 1.
    void failedOutputIsReported()
    {
        if (!QFileInfo::exists("/dev/full"))
            QSKIP("no /dev/full here");
        test::TestEnvironment env;
        const QString file = env.makeCardFile("haku.crf", titled({"kissa", "kissatkin"}));
        for (const bool listing : {true, false}) {
            // Every write to /dev/full fails for lack of space. Unbuffered makes QFile pass on the
            // failure when the stream writes, not first when the file is closed.
            QFile full("/dev/full");
            QVERIFY(full.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
            QTextStream out(&full);
            QByteArray errBytes;
            QBuffer errBuffer(&errBytes);
            errBuffer.open(QIODevice::WriteOnly);
            QTextStream err(&errBuffer);
            // The test does not flush out before it looks at the status. Two short titles fit in
            // the stream's own buffer, so the command has to flush by itself to notice the
            // failure.
            const int status =
                listing ? listCommand(file, out, err) : searchCommand("kissa", file, false, out, err);
            err.flush();
            QCOMPARE(status, 1);
            QVERIFY2(errBytes.startsWith("Tulostetta ei voitu kirjoittaa"), errBytes.constData());
        }
    }

    // However long the title, a hit's line holds at most its first searchTitleLength characters.
    // A name that is not UTF-8 reaches the card file in its own bytes.
    void aCardFileWhoseNameIsNotUtf8IsListedAndSearched()
    {
        test::TestEnvironment env;
        // The byte E4 followed by "r" is not valid UTF-8, so a path that went through a plain
        // UTF-8 conversion would no longer name this file.
        const QString file =
            env.renameToBytes(env.makeCardFile("a.crf", titled({"kissa", "koira"})), "k\xe4rtti.crf");
        QVERIFY(!file.isEmpty());
        const Printed listed =
            run([&](QTextStream& out, QTextStream& err) { return listCommand(file, out, err); });
        QCOMPARE(listed.status, 0);
        QCOMPARE(listed.out, QByteArray("kissa\nkoira\n"));
        const Printed searched = run([&](QTextStream& out, QTextStream& err) {
            return searchCommand("koira", file, false, out, err);
        });
        QCOMPARE(searched.out, QByteArray("2\t1\tkoira\n"));
    }

    void aLongTitleIsCutInTheHitLine()
    {
        // This title has 306 characters, so searchTitleLength must stay below that for a cut to be
        // seen. The other title has exactly searchTitleLength characters, 6 of them "koira " with
        // its space, and must be printed whole, without the ellipsis.
        const QString longTitle = "kissa " + QString(300, QChar(u'x'));
        const QString exact = "koira " + QString(searchTitleLength - 6, QChar(u'y'));
        test::TestEnvironment env;
        const QString file = env.makeCardFile("pitka.crf", titled({longTitle, exact}));
        const Printed kissa = run([&](QTextStream& out, QTextStream& err) {
            return searchCommand("kissa", file, false, out, err);
        });
        QCOMPARE(kissa.status, 0);
        QCOMPARE(QString::fromUtf8(kissa.out),
                 "1\t1\t" + longTitle.left(searchTitleLength) + QChar(0x2026) + "\n");
        const Printed koira = run([&](QTextStream& out, QTextStream& err) {
            return searchCommand("koira", file, false, out, err);
        });
        QCOMPARE(QString::fromUtf8(koira.out), "2\t1\t" + exact + "\n");
    }

    // Fields nested deeper than the reader reads are walked with their readable part and reported.
    void partlyReadFieldsAreReported()
    {
        const QByteArray deep = test::nestedTooDeep("kissa ", "piilossa");
        rtf::ReadResult result;
        // Makes sure the sample does what the test needs: "piilossa" lies beyond the depth that is
        // read, and the reader says so.
        QVERIFY(!rtf::plainText(deep, result).contains("piilossa"));
        QCOMPARE(int(result.error), int(rtf::ReadError::TooDeep));
        test::TestEnvironment env;
        const QString file = env.makeCardFile("syva.crf", titled({"tilalle", "kissa"}));
        QVERIFY(test::storeRawTitleAndText(file, 1, deep));
        const QByteArray note = "Huom: 1 kortin kenttää ei voitu lukea kokonaan";
        const Printed listed =
            run([&](QTextStream& out, QTextStream& err) { return listCommand(file, out, err); });
        // A field read in part is no failure: the status stays 0, the readable "kissa " is printed
        // with its blank, and the note goes to the error stream.
        QCOMPARE(listed.status, 0);
        QCOMPARE(listed.out, QByteArray("kissa \nkissa\n"));
        QVERIFY2(listed.err.startsWith(note), listed.err.constData());
        const Printed searched = run([&](QTextStream& out, QTextStream& err) {
            // The word is in the stored bytes but not in the readable part, so there is no hit,
            // and the note is the only sign that something was passed over.
            return searchCommand("piilossa", file, true, out, err);
        });
        QCOMPARE(searched.status, 0);
        QCOMPARE(searched.out, QByteArray());
        QVERIFY2(searched.err.startsWith(note), searched.err.constData());
        const Printed whole = run([&](QTextStream& out, QTextStream& err) {
            return searchCommand("kissa", file, false, out, err);
        });
        QCOMPARE(whole.out, QByteArray("1\t1\tkissa \n2\t1\tkissa\n"));
        // Two hits in the partly read field: the presses read it twice, the note counts it once.
        const Printed twice =
            run([&](QTextStream& out, QTextStream& err) { return searchCommand("s", file, true, out, err); });
        // In "kissa " the letter s stands at 3 and 4. For card 2 the check asks only that it has a
        // hit as well.
        QVERIFY2(twice.out.startsWith("1\t3\tkissa \n1\t4\tkissa \n2\t"), twice.out.constData());
        QVERIFY2(twice.err.startsWith(note), twice.err.constData());
    }
};

MIRVANO_TEST_GUILESS_MAIN(TestSearchCommands)
#include "tst_searchcommands.moc"
