#include "search/searchcommands.h"
#include "searchfixtures.h"
#include "testmain.h"

#include <QBuffer>
#include <QDir>
#include <QTest>
#include <QTextStream>

using namespace mirvano;
using test::CardRow;
using test::titled;

namespace {

// What a command printed, as bytes, and its exit status.
struct Printed {
    int status = -1;
    QByteArray out;
    QByteArray err;
};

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

class TestSearchCommands : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void listPrintsTheListedTitlesInTableOrder()
    {
        test::TestEnvironment env;
        const QString file =
            env.makeCardFile("lista.crf", titled({"Omena", "", "Rivi\nkaksi", " Väli ", "  ", "Äes"}));
        const Printed printed =
            run([&](QTextStream& out, QTextStream& err) { return listCommand(file, out, err); });
        QCOMPARE(printed.status, 0);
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

        QTest::newRow("titles, twice in one, after an untitled card")
            << titled({"koira ja KOIRA", "", "Kissa\nkoira", "kissa"}) << " Koira " << false
            << QByteArray("1\t1\tkoira ja KOIRA\n1\t10\tkoira ja KOIRA\n3\t7\tKissa koira\n");
        QTest::newRow("overlapping hits")
            << titled({"x", "aaa"}) << "aa" << false << QByteArray("2\t1\taaa\n2\t2\taaa\n");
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
        for (const Printed& printed : {listed, searched}) {
            QCOMPARE(printed.status, 2);
            QCOMPARE(printed.err, message);
        }
        QCOMPARE(searched.out, QByteArray());
    }

    void notACardFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("missing") << "missing";
        QTest::newRow("a folder") << "folder";
        QTest::newRow("not SQLite") << "text";
        QTest::newRow("no table tietoa") << "template store";
        QTest::newRow("a table tietoa without the text field") << "titles only";
    }

    void notACardFile()
    {
        QFETCH(QString, kind);
        test::TestEnvironment env;
        QString path = env.path("puuttuu.crf");
        if (kind == "folder") {
            path = env.path("kansio.crf");
            QVERIFY(QDir().mkpath(path));
        } else if (kind == "text") {
            path = env.makeFile("teksti.crf", "Tämä ei ole kortisto.\n");
        } else if (kind == "template store") {
            path = env.programFolder() + "/mallit.mdb";
        } else if (kind == "titles only") {
            path = test::makeTitlesOnlyFile(env, "vajaa.crf", {"kissa"});
        }
        const QByteArray message = "Tiedosto ei ole kortisto: " + path.toUtf8() + "\n";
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
};

MIRVANO_TEST_GUILESS_MAIN(TestSearchCommands)
#include "tst_searchcommands.moc"
