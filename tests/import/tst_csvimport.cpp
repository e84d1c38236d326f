// CSV files as spreadsheets write them, read into cards; the columns proposed and named.
#include "importchecks.h"

#include "import/cardimport.h"
#include "import/csvcolumns.h"
#include "import/csvimport.h"
#include "import/importsources.h"
#include "testenvironment.h"
#include "testmain.h"

#include <QTest>

using namespace mirvano;
using namespace mirvano::test;

namespace {
using Rows = QList<QStringList>;

// Each card's title, text and source as a box shows them.
Rows cardTexts(const QList<ImportedCard>& cards)
{
    // The picture is left out, so rows with a picture column are compared by their other three
    // fields.
    Rows rows;
    for (const ImportedCard& card : cards)
        rows << QStringList{shown(card.title), shown(card.text), shown(card.source)};
    return rows;
}
} // namespace

// The tests write bytes to a file in an environment of their own and read it back through
// ImportSources, mostly without columns, so that the source has to propose them itself. Opening
// and reading fail separately: open gives null and an error, while a fault met on the way ends the
// cards and is told by failure().
class TestCsvImport : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void rowsBecomeCards_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<Rows>("cards");
        // The header names the columns and gives no card itself, so three lines give two cards.
        QTest::newRow("header of the program's own export, semicolons")
            << QByteArray("Otsikko;Teksti;L\xc3\xa4hde;Kuva\r\nEka;Yksi;Kirja;\r\nToka;Kaksi;Lehti;\r\n")
            << Rows{{"Eka", "Yksi", "Kirja"}, {"Toka", "Kaksi", "Lehti"}};
        // No name is recognised in "a,b,c,d", so that line is a card as well, and the fourth field
        // falls away.
        QTest::newRow("no header, commas, the first three columns")
            << QByteArray("a,b,c,d\ne,f,g,h\n") << Rows{{"a", "b", "c"}, {"e", "f", "g"}};
        // Fields follow the names, not the positions: "Lähde" comes first but fills the source,
        // and "Muu" fills nothing, which leaves the text empty.
        QTest::newRow("header in another order")
            << QByteArray("L\xc3\xa4hde,Muu,Otsikko\nkirja,x,nimi\n") << Rows{{"nimi", "", "kirja"}};
        // The whole input is one row: the separator and the line end inside quotes belong to their
        // fields, and a doubled quote gives one.
        QTest::newRow("quoted separators, line ends and doubled quotes")
            << QByteArray("\"a;b\";\"rivi 1\nrivi 2\";\"sanoi \"\"hei\"\"\"\n")
            << Rows{{"a;b", "rivi 1\nrivi 2", "sanoi \"hei\""}};
        // Two semicolons against one comma, so the comma stays in "x, y".
        QTest::newRow("more semicolons than commas in the first line")
            << QByteArray("x, y;z;w\n") << Rows{{"x, y", "z", "w"}};
        QTest::newRow("empty lines and a last line without its end")
            << QByteArray("a;b;c\n\n\nd;e;f") << Rows{{"a", "b", "c"}, {"d", "e", "f"}};
        QTest::newRow("fewer fields than columns") << QByteArray("vain\n") << Rows{{"vain", "", ""}};
        QTest::newRow("UTF-8 with its mark")
            << QByteArray("\xef\xbb\xbf\xc3\xa4;\xe2\x82\xac;x\n") << Rows{{"ä", "€", "x"}};
        // A lone 0xE4 before a semicolon is not valid UTF-8, so the bytes are read as
        // Windows-1252, where 0x80 is the euro sign.
        QTest::newRow("Windows-1252") << QByteArray("\xe4;\x80;\xf6\n") << Rows{{"ä", "€", "ö"}};
        // One byte that is no UTF-8 late in the file decides the encoding of every line.
        QTest::newRow("Windows-1252 only after a megabyte of ASCII")
            << QByteArray("\xc3\xa4;b;c\n") + QByteArray("a;b;c\n").repeated(200000) +
                   QByteArray("\xe4;b;c\n")
            << Rows{};
    }

    void rowsBecomeCards()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(Rows, cards);
        TestEnvironment env;
        const QString path = env.makeFile("kortit.csv", bytes);
        QString error;
        const std::unique_ptr<ImportSource> source =
            ImportSources::open(ImportFormat::Csv, path, std::nullopt, &error);
        QVERIFY2(source, qPrintable(error));
        const Rows read = cardTexts(readAll(*source));
        QVERIFY2(source->failure().isEmpty(), qPrintable(source->failure()));
        // The empty list marks the row with 200002 lines, of which the first and the last are
        // enough to show that one encoding held throughout.
        if (cards.isEmpty()) {
            // Windows-1252 throughout: the first line's two bytes are two letters, the last one ä.
            QCOMPARE(read.constFirst().constFirst(), QStringLiteral("Ã¤"));
            QCOMPARE(read.constLast().constFirst(), QStringLiteral("ä"));
            return;
        }
        QCOMPARE(read, cards);
    }

    void theColumnsNotTakenAreNamed()
    {
        TestEnvironment env;
        const QString path = env.makeFile("kortit.csv", "Otsikko;Teksti;Huomio;Kuva\na;b;c;kuvat\\x.bmp\n");
        QString error;
        const std::unique_ptr<ImportSource> source =
            ImportSources::open(ImportFormat::Csv, path, std::nullopt, &error);
        QVERIFY(source);
        const QList<ImportedCard> cards = readAll(*source);
        QCOMPARE(cards.size(), 1);
        QCOMPARE(cards[0].picture, QStringLiteral("kuvat\\x.bmp"));
        QCOMPARE(source->leftOut(), QStringList{QStringLiteral("sarakkeet Huomio")});
    }

    void namedColumnsAreLookedUpInTheHeaderRow_data()
    {
        QTest::addColumn<QStringList>("names"); // title, text, source
        QTest::addColumn<QStringList>("card");
        QTest::addColumn<QString>("error");
        QTest::newRow("all three") << QStringList{"Nimi", "Kuvaus", "Tekijä"} << QStringList{"n", "k", "t"}
                                   << "";
        QTest::newRow("one, without regard to case")
            << QStringList{"nimi", "", ""} << QStringList{"n", "", ""} << "";
        QTest::newRow("missing") << QStringList{"", "Puuttuu", ""} << QStringList{} << "Puuttuu";
    }

    void namedColumnsAreLookedUpInTheHeaderRow()
    {
        QFETCH(QStringList, names);
        QFETCH(QStringList, card);
        QFETCH(QString, error);
        // The order differs from the title, text, source order of the names, so a lookup by
        // position would fail: "Nimi" is at 1, "Kuvaus" at 2 and "Tekijä" at 0.
        const QStringList header{"Tekijä", "Nimi", "Kuvaus"};
        QString said;
        const std::optional<CsvColumns> columns =
            CsvColumns::named(header, {names[0], names[1], names[2]}, &said);
        if (!error.isEmpty()) {
            QVERIFY(!columns);
            QVERIFY2(said.contains(error), qPrintable(said));
            return;
        }
        // headerRow makes the source pass over the first line, which is why one card is expected
        // from two lines.
        QVERIFY(columns && columns->headerRow);
        TestEnvironment env;
        const QString path = env.makeFile("kortit.csv", "Tekij\xc3\xa4,Nimi,Kuvaus\nt,n,k\n");
        const std::unique_ptr<ImportSource> source =
            ImportSources::open(ImportFormat::Csv, path, columns, &said);
        QVERIFY(source);
        QCOMPARE(cardTexts(readAll(*source)), Rows{card});
    }

    void aQuoteLeftOpenIsSaidAtItsLine_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        QTest::newRow("to the end") << QByteArray("a;b\nc;\"d\ne;f\n") << "rivillä 2 alkava lainausmerkki";
        // A field without end stops at its bound instead of taking the file into memory.
        QTest::newRow("past the field's bound")
            << QByteArray("a;\"") + QByteArray(CsvReader::maxFieldChars + 10, 'x') + QByteArray("\n")
            << "rivillä 1 alkava kenttä on liian pitkä";
    }

    void aQuoteLeftOpenIsSaidAtItsLine()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        TestEnvironment env;
        const QString path = env.makeFile("kortit.csv", bytes);
        QString error;
        const std::unique_ptr<ImportSource> source =
            ImportSources::open(ImportFormat::Csv, path, std::nullopt, &error);
        QVERIFY(source);
        // Opening succeeded, as the fault lies further on and comes to light only in reading. The
        // cards themselves are not needed.
        readAll(*source);
        QVERIFY2(source->failure().contains(message), qPrintable(source->failure()));
        // The import gets the source that has already failed and must neither report success nor
        // leave a card file behind.
        const CardImport::Result result = CardImport::run(*source, path, env.path("uusi.crf"));
        QVERIFY(!result.imported());
        QVERIFY(!QFile::exists(env.path("uusi.crf")));
    }

    void thePreviewShowsTheFirstRows()
    {
        TestEnvironment env;
        const QString path = env.makeFile("kortit.csv", "a;b\nc;d\ne;f\n");
        QString error;
        // The limit of 2 leaves out "e;f".
        const std::optional<Rows> preview = ImportSources::csvPreview(path, 2, &error);
        QVERIFY(preview);
        QCOMPARE(*preview, (Rows{{"a", "b"}, {"c", "d"}}));
    }
};

MIRVANO_TEST_MAIN(TestCsvImport)
#include "tst_csvimport.moc"
