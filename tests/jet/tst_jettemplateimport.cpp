// "Tuo mallit...": templates of a Jet database added to the program's template store.
#include "jet/jettemplateimport.h"
#include "jettestdata.h"
#include "templaterows.h"
#include "templates/templatestore.h"
#include "testenvironment.h"
#include "testmain.h"

#include <QTest>

using namespace mirvano;
using test::TemplateRow;
using test::TemplateRows;

namespace {
QString northwind()
{
    return test::jetTestFile(QStringLiteral("northwind-jet3.mdb"));
}

// The categories of the sample database as templates: the name is also the title.
JetTemplateColumns categories()
{
    JetTemplateColumns columns;
    columns.table = QStringLiteral("Categories");
    // By position: name, title, text, source. The test below reads them back as "Condiments", its
    // description and an empty source.
    columns.names = QStringList{"CategoryName", "CategoryName", "Description", "Tietolähde"};
    return columns;
}
} // namespace

class TestJetTemplateImport : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void newNamesAreAddedTakenOnesSkipped()
    {
        test::TestEnvironment env;
        const QString store = TemplateStore::path();
        // The lower-case "beverages" collides with one of the eight categories, whose name starts
        // with a capital, so this also checks that names are compared without regard to case.
        const QList<TemplateRow> before{{"Kirja", "K", "T", "L"}, {"beverages", "B", "J", ""}};
        QVERIFY(TemplateRows::set(store, before));

        const JetTemplateImport::Result first = JetTemplateImport::run(northwind(), store, categories());
        QVERIFY2(first.imported, qPrintable(first.error));
        QCOMPARE(first.added, 7);
        QCOMPARE(first.skipped, 1);
        QCOMPARE(JetTemplateImport::summary(first),
                 QString("Malleja lisättiin: 7\nOhitettiin (nimi oli jo käytössä tai tyhjä): 1"));
        const QList<TemplateRow> after = TemplateRows::of(store);
        // Stored templates keep their places and the new ones follow, which the indexes into
        // "after" below depend on: 1 is the old "beverages", 2 the first one added.
        QCOMPARE(TemplateRows::namesOf(store),
                 (QStringList{"Kirja", "beverages", "Condiments", "Confections", "Dairy Products",
                              "Grains/Cereals", "Meat/Poultry", "Produce", "Seafood"}));
        // The template taken is kept as it was; the new ones show the database's texts.
        QCOMPARE(after[1].title, QString("B"));
        QCOMPARE(after[2].title, QString("Condiments"));
        QCOMPARE(after[2].text, QString("Sweet and savory sauces, relishes, spreads, and seasonings"));
        QCOMPARE(after[2].source, QString());

        // Importing again adds nothing.
        const JetTemplateImport::Result again = JetTemplateImport::run(northwind(), store, categories());
        QVERIFY(again.imported);
        QCOMPARE(again.added, 0);
        // All eight names are now in the store: the seven from the first run and the one that was
        // there before it.
        QCOMPARE(again.skipped, 8);
        QCOMPARE(TemplateRows::of(store).size(), after.size());
    }

    void aFileWithoutTemplatesChangesNothing_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("message");
        // run() gets no columns in this test, so it looks for its default table, Mallit, which the
        // sample database lacks.
        QTest::newRow("no table Mallit") << northwind() << "ei ole taulukkoa Mallit";
        QTest::newRow("not a Jet file") << test::jetTestFile("README.md") << "Jet-tietokantana";
    }

    void aFileWithoutTemplatesChangesNothing()
    {
        QFETCH(QString, file);
        QFETCH(QString, message);
        test::TestEnvironment env;
        // Read before the run, so that the count afterwards can show whether the store was
        // touched.
        const QList<TemplateRow> before = TemplateRows::of(TemplateStore::path());
        const JetTemplateImport::Result result = JetTemplateImport::run(file, TemplateStore::path());
        QVERIFY(!result.imported);
        QVERIFY2(result.error.contains(message), qPrintable(result.error));
        QCOMPARE(TemplateRows::of(TemplateStore::path()).size(), before.size());
        // An empty store would make the equal sizes above prove nothing, so the fresh environment
        // has to come with templates of its own.
        QVERIFY(!before.isEmpty());
    }
};

MIRVANO_TEST_MAIN(TestJetTemplateImport)
#include "tst_jettemplateimport.moc"
