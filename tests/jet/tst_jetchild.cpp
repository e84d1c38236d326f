// libmdb runs in the limited child only: the program that converts a Jet file or imports its
// templates never opens one itself, and believes the child's report only within its bounds.
#include "jet/jetcardconversion.h"
#include "jet/jetchild.h"
#include "jet/jetconvertcommand.h"
#include "jet/jetlisting.h"
#include "jet/jetreport.h"
#include "jet/jettemplateimport.h"
#include "jettestdata.h"
#include "templates/templatestore.h"
#include "testenvironment.h"
#include "testmain.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <atomic>
#include <cstddef>
#include <dlfcn.h>

using namespace mirvano;

namespace {
// Every opening of a Jet file by libmdb in this process (the child is another process).
std::atomic<int> libmdbOpenings{0};

template <typename Function> Function next(const char* name)
{
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}
} // namespace

// Stand in for libmdb's two ways in, count, and go on into libmdb.
extern "C" void* mdb_open(const char* filename, int flags)
{
    // Counted before the call goes on, so an opening that libmdb then fails still counts.
    ++libmdbOpenings;
    return next<void* (*)(const char*, int)>("mdb_open")(filename, flags);
}

// The C linkage and exact name let this definition take the place of the library's. It covers
// opening from memory, so reading a file's bytes first and handing them to libmdb would be counted
// as well.
extern "C" void* mdb_open_buffer(void* buffer, size_t length, int flags)
{
    ++libmdbOpenings;
    return next<void* (*)(void*, size_t, int)>("mdb_open_buffer")(buffer, length, flags);
}

// One half of these tests runs the real child through the conversion, the template import and the
// listing. The other half hands JetReportParser made-up bytes, which reach cases a working child
// would not send. A slot whose name ends in _data supplies the rows for the slot named without it,
// and Qt Test runs that slot once for each row.
class TestJetChild : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Takes each route in turn: a conversion, a refusal, the command, a template import and a
    // listing. Each is first checked for its proper result, so the zero at the end cannot come
    // from a route that gave up before reading anything.
    void theProgramNeverRunsLibmdbItself()
    {
        test::TestEnvironment env;
        // The counter belongs to the whole process, so it starts from zero here whatever ran
        // before.
        libmdbOpenings = 0;
        JetCardMapping mapping;
        mapping.table = QStringLiteral("Categories");
        mapping.name(JetCardMapping::Title, QStringLiteral("CategoryName"));
        const QString northwind = test::jetTestFile(QStringLiteral("northwind-jet3.mdb"));
        const JetCardConversion::Result converted =
            JetCardConversion::convert(northwind, env.path("a.crf"), mapping);
        QVERIFY2(converted.converted(), qPrintable(converted.message));
        QCOMPARE(converted.cards, 8);
        // A refusal lists the tables the child found.
        mapping.table = QStringLiteral("Tilaukset");
        const JetCardConversion::Result refused =
            JetCardConversion::convert(northwind, env.path("b.crf"), mapping);
        QVERIFY2(refused.message.contains("Order Details, Orders"), qPrintable(refused.message));
        // An empty mapping keeps the default table, which this file has, so the command ends with
        // status 0.
        QCOMPARE(convertCommand(test::jetTestFile(QStringLiteral("tietoa-jet3.mdb")), env.path("c.crf"),
                                JetCardMapping()),
                 0);
        JetTemplateColumns categories;
        categories.table = QStringLiteral("Categories");
        // One name is given twice and one is not a column of the table. Neither stops the import,
        // and the 8 rows still give 8 templates.
        categories.names = QStringList{"CategoryName", "CategoryName", "Description", "Puuttuu"};
        const JetTemplateImport::Result imported =
            JetTemplateImport::run(northwind, TemplateStore::path(), categories);
        QVERIFY2(imported.imported, qPrintable(imported.error));
        QCOMPARE(imported.added, 8);
        QString error;
        const std::optional<JetListing> listing = JetListing::read(northwind, &error);
        QVERIFY2(listing, qPrintable(error));
        // Read last, after every route has run. The child's own openings do not show here, because
        // its counter would be in another process.
        QCOMPARE(libmdbOpenings.load(), 0);
    }

    void theChildListsTablesAndTheKindsOfTheirColumns()
    {
        QString error;
        const std::optional<JetListing> listing =
            JetListing::read(test::jetTestFile(QStringLiteral("northwind-jet3.mdb")), &error);
        QVERIFY2(listing, qPrintable(error));
        QStringList tables;
        for (const JetListing::Table& table : listing->tables)
            tables << table.name;
        // In the catalogue's order, the letters of a Windows-1252 name as they are.
        QCOMPARE(tables, (QStringList{"Order Details", "Orders", "Products", "Shippers", "Categories",
                                      "Customers", "Employees", "Suppliers", "Umsätze"}));
        // Asked for in lower case although the table is named Categories: the lookup does not mind
        // the case of letters.
        const JetListing::Table* categories = listing->find(QStringLiteral("categories"));
        QVERIFY(categories);
        QStringList columns;
        // Name and kind are joined into one string, so a failed comparison shows which column got
        // which kind.
        for (const JetListing::Column& column : categories->columns)
            columns << QStringLiteral("%1:%2").arg(column.name).arg(int(column.kind));
        using Kind = JetListing::ColumnKind;
        QCOMPARE(columns, (QStringList{QStringLiteral("CategoryID:%1").arg(int(Kind::Other)),
                                       QStringLiteral("CategoryName:%1").arg(int(Kind::Text)),
                                       QStringLiteral("Description:%1").arg(int(Kind::Memo)),
                                       QStringLiteral("Picture:%1").arg(int(Kind::Binary))}));
        QVERIFY(!listing->find(QStringLiteral("tietoa")));
    }

    void aFileThatDoesNotReadListsNothing_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // Carries the format's name but none of the pages a database needs after it.
        QTest::newRow("not a database") << QByteArray("Standard Jet DB but nothing more");
        // Jet 3 pages are 2048 bytes, so 5000 bytes hold two whole pages and 904 bytes of a third.
        // The start of the file is genuine and the damage shows later. The file must have at least
        // 5000 bytes for first() to be allowed.
        QTest::newRow("cut short")
            << test::fileBytes(test::jetTestFile(QStringLiteral("tietoa-jet3.mdb"))).first(5000);
    }

    void aFileThatDoesNotReadListsNothing()
    {
        QFETCH(QByteArray, bytes);
        test::TestEnvironment env;
        const QString path = env.path("rikki.mdb");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
        // Closing writes out QFile's buffer. The reader is another process and would otherwise
        // find a shorter file than the row describes.
        file.close();
        QString error;
        QVERIFY(!JetListing::read(path, &error));
        QVERIFY2(error.contains("vahingoittunut"), qPrintable(error));
        QVERIFY(!JetListing::read(env.path("puuttuu.mdb"), &error));
        QVERIFY2(error.contains("vahingoittunut"), qPrintable(error));
    }

    void aListingIsBelievedWithinItsBounds_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("complete");
        QTest::addColumn<QString>("shape"); // table:column/kind,...;...
        // The digits in the shape are the values of JetListing::ColumnKind: text 0, memo 1, other
        // 2, binary 3. So "column binary Kuva" becomes "Kuva/3", and reordering that enum changes
        // what this row expects.
        QTest::newRow("two tables")
            << QByteArray("table Kortit\ncolumn text Sana\ncolumn memo Tietoa\ntable Kuvat\ncolumn binary "
                          "Kuva\ncolumn other Nro\nlisted\n")
            << true << "Kortit:Sana/0,Tietoa/1;Kuvat:Kuva/3,Nro/2";
        // Names travel as percent-encoded UTF-8, so %C3%A4 arrives as ä. A table line with no
        // column lines after it is a valid table.
        QTest::newRow("a table without columns")
            << QByteArray("table Tyhj%C3%A4\nlisted\n") << true << "Tyhjä:";
        // The closing word alone is a complete listing of no tables, which differs from a report
        // that was cut off.
        QTest::newRow("nothing") << QByteArray("listed\n") << true << "";
        // A column belongs to the table line before it, and here there is none.
        QTest::newRow("a column before any table") << QByteArray("column text Sana\nlisted\n") << false << "";
        QTest::newRow("a kind it does not know")
            << QByteArray("table T\ncolumn picture Kuva\nlisted\n") << false << "";
        QTest::newRow("a column without a kind")
            << QByteArray("table T\ncolumn Kuva\nlisted\n") << false << "";
        // %07 decodes to the bell character, so the name has to be judged after decoding.
        QTest::newRow("a name with a control character") << QByteArray("table T%07\nlisted\n") << false << "";
        QByteArray wide = "table Leveä\n";
        // Counts from 0 to 256 and so makes 257 columns, past the 255 that a Jet table can have.
        for (int i = 0; i <= 256; ++i)
            wide += "column other c" + QByteArray::number(i) + "\n";
        QTest::newRow("more columns than Jet allows") << wide + "listed\n" << false << "";
        // Each line is good, but without "listed" nobody can tell whether more was to come.
        QTest::newRow("cut before its end") << QByteArray("table T\ncolumn text a\n") << false << "";
        QTest::newRow("anything after the end") << QByteArray("listed\ntable T\n") << false << "";
    }

    void aListingIsBelievedWithinItsBounds()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, complete);
        QFETCH(QString, shape);
        JetReportParser parser(1000);
        // The result is dropped on purpose: a report can be taken without complaint and still be
        // unfinished, so completeness is what the rows compare.
        static_cast<void>(parser.take(bytes));
        QCOMPARE(parser.isComplete(), complete);
        if (!complete)
            return;
        QCOMPARE(parser.report().outcome, JetReport::Outcome::Listed);
        QStringList tables;
        for (const JetListing::Table& table : parser.report().listing.tables) {
            QStringList columns;
            for (const JetListing::Column& column : table.columns)
                columns << QStringLiteral("%1/%2").arg(column.name).arg(int(column.kind));
            tables << table.name + ':' + columns.join(',');
        }
        QCOMPARE(tables.join(';'), shape);
    }

    // The loop includes maxNames itself and so sends one table more than the bound. The whole
    // report is refused, not shortened to the tables that fit.
    void aListingOfTooManyTablesIsDamage()
    {
        JetReportParser parser(1000);
        QByteArray many;
        for (qsizetype i = 0; i <= JetReportParser::maxNames; ++i)
            many += "table t" + QByteArray::number(i) + "\n";
        QVERIFY(!parser.take(many + "listed\n"));
        QVERIFY(!parser.isComplete());
    }

    // Without its reader the program says so, and neither calls the file damaged nor leaves a file.
    void aMissingChildProgramIsNamed()
    {
        test::TestEnvironment env;
        const QByteArray installed = JetChild::program();
        JetChild::setProgram(env.path("puuttuu/mirvano-jet"));
        const QString northwind = test::jetTestFile(QStringLiteral("northwind-jet3.mdb"));
        const JetCardConversion::Result converted =
            JetCardConversion::convert(northwind, env.path("a.crf"), JetCardMapping());
        QString listingError;
        const bool listed = JetListing::read(northwind, &listingError).has_value();
        // The real program is put back before the first check. A failing QVERIFY or QCOMPARE
        // returns from the function at once, and the tests after this one would then run without a
        // child. That is also why the listing's result is kept in a bool until then.
        JetChild::setProgram(QString::fromLocal8Bit(installed));
        QCOMPARE(converted.status, JetCardConversion::Result::Status::Refused);
        QCOMPARE(converted.message, JetChild::missingMessage());
        QVERIFY(converted.message.contains("mirvano-jet ei löydy"));
        QVERIFY(!listed);
        QCOMPARE(listingError, JetChild::missingMessage());
        QVERIFY(!QFileInfo::exists(env.path("a.crf")));
        // The pattern and the Hidden filter also find leftovers whose names merely begin with the
        // target's name.
        QCOMPARE(QDir(env.path("")).entryList({"a.crf*"}, QDir::Files | QDir::Hidden), QStringList());
    }

    void aReportIsBelievedWithinItsBounds_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("complete");
        QTest::addColumn<qint64>("written");
        QTest::addColumn<QStringList>("names");
        // "rows" gives the total, "written" a running count and "done" the final one. After the
        // last line the written count is therefore 3, not 2.
        const QByteArray good = "rows 3\nwritten 2\nname Kuva\nname Tietol%C3%A4hde\ndone 3\n";
        QTest::newRow("done") << good << true << qint64(3) << QStringList{"Kuva", "Tietolähde"};
        QTest::newRow("in pieces as they come")
            << good << true << qint64(3) << QStringList{"Kuva", "Tietolähde"};
        // Drops just the last line feed. A line counts once it has ended, so "done 3" is not yet
        // read and the count stays at 2.
        QTest::newRow("cut before its end")
            << good.chopped(1) << false << qint64(2) << QStringList{"Kuva", "Tietolähde"};
        // The parser is made for a file of at most 1000 rows, so 1001 is one too many.
        QTest::newRow("a count beyond the file")
            << QByteArray("rows 1001\n") << false << qint64(0) << QStringList{};
        // As a floating-point number this would be 1000 and within the bound, but a count is
        // written in plain digits.
        QTest::newRow("a count that is no number")
            << QByteArray("written 1e3\n") << false << qint64(0) << QStringList{};
        QTest::newRow("a negative count")
            << QByteArray("written -1\n") << false << qint64(0) << QStringList{};
        // Counts may not fall: 4 after 5 is refused even though both are within the bound.
        QTest::newRow("counting back")
            << QByteArray("written 5\ndone 4\n") << false << qint64(5) << QStringList{};
        QTest::newRow("a word it does not know")
            << QByteArray("delete 1\n") << false << qint64(0) << QStringList{};
        // The bytes FF and FE do not occur in UTF-8.
        QTest::newRow("a name that is not UTF-8")
            << QByteArray("name %FF%FE\n") << false << qint64(0) << QStringList{};
        // Encoded, the line feed does not end the report's line. It appears when the name is
        // decoded, and the name is refused then.
        QTest::newRow("a name with a control character")
            << QByteArray("name a%0Ab\n") << false << qint64(0) << QStringList{};
        QTest::newRow("a name too long") << "name " + QByteArray(300, 'a') + "\n"
                                         << false << qint64(0) << QStringList{};
        // There is no line feed at all, so the parser has to refuse by length while the line is
        // still open and not go on collecting bytes.
        QTest::newRow("a line too long")
            << "name " + QByteArray(9000, 'a') << false << qint64(0) << QStringList{};
        QTest::newRow("anything after the end")
            << QByteArray("done 0\nwritten 1\n") << false << qint64(0) << QStringList{};
        QTest::newRow("a refusal of a kind it does not know")
            << QByteArray("refused everything a b\n") << false << qint64(0) << QStringList{};
    }

    void aReportIsBelievedWithinItsBounds()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, complete);
        QFETCH(qint64, written);
        QFETCH(QStringList, names);
        JetReportParser parser(1000);
        bool taken = true;
        if (QByteArray(QTest::currentDataTag()) == "in pieces as they come") {
            // Feeds one byte at a time, so lines and the %C3%A4 escape are split at every possible
            // place. take() stands to the left of && so that each byte is handed over even after
            // an earlier one was refused.
            for (const char byte : bytes)
                taken = parser.take(QByteArrayView(&byte, 1)) && taken;
        } else {
            taken = parser.take(bytes);
        }
        QCOMPARE(parser.isComplete(), complete);
        // The report cut short is the one row where taking succeeds and completeness does not: its
        // bytes are sound as far as they go.
        QCOMPARE(taken, complete || QByteArray(QTest::currentDataTag()) == "cut before its end");
        // After a refusal the contents of the report are not compared, so the counts and names in
        // those rows have no effect.
        if (taken) {
            QCOMPARE(parser.report().written, written);
            QCOMPARE(parser.report().names, names);
        }
    }

    void aRefusalArrivesWithItsListing()
    {
        JetReportParser parser(1000);
        // A refusal ends the report just as "done" does. The names sent before it are what the
        // message offers as alternatives, and since the kind is a missing column, they are
        // presented as columns. The space in Order Details is sent as %20 because spaces separate
        // the words of a line.
        QVERIFY(parser.take("name Orders\nname Order%20Details\nrefused nocolumn Orders Nimi\n"));
        QVERIFY(parser.isComplete());
        const JetRefusal& refusal = parser.report().refusal;
        QCOMPARE(refusal.kind, JetRefusal::Kind::NoColumn);
        QCOMPARE(
            refusal.message("x.mdb"),
            QStringLiteral(
                "Taulukossa Orders ei ole saraketta Nimi.\n\nSiinä on sarakkeet: Orders, Order Details"));
    }
};

MIRVANO_TEST_MAIN(TestJetChild)
#include "tst_jetchild.moc"
