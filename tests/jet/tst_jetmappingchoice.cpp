// The choice of a table and its columns for a Jet file without the older program's table.
#include "jet/jetmappingchoice.h"
#include "testmain.h"

#include <QTest>

using namespace mirvano;
using Kind = JetListing::ColumnKind;

namespace {
JetListing::Table table(const QString& name, const QList<JetListing::Column>& columns)
{
    return {name, columns};
}

// Tests pick tables by place: 0 has no text or memo, 1 has every kind, 2 has no columns and 3 is
// beyond the end. Reordering tables or columns changes the expected numbers below.
JetListing sample()
{
    JetListing listing;
    // As the table chosen at first, this one proposes nothing, since neither column is text or
    // memo.
    listing.tables << table("Numerot", {{"Nro", Kind::Other}, {"Määrä", Kind::Other}})
                   << table("Muistiot", {{"ID", Kind::Other},
                                         {"Kuva", Kind::Binary},
                                         {"Muistio", Kind::Memo},
                                         {"Nimi", Kind::Text},
                                         {"Paikka", Kind::Text},
                                         {"Lisää", Kind::Memo}})
                   << table("Tyhjä", {});
    return listing;
}

// Order counts as well as the names when the result is compared.
QStringList names(const QList<JetListing::Column>& columns)
{
    QStringList names;
    for (const JetListing::Column& column : columns)
        names << column.name;
    return names;
}
} // namespace

class TestJetMappingChoice : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The title and text numbers index the choosable columns, not the table's own, and -1 means no
    // column. In Muistiot the binary Kuva drops out, so every later column moves down by one: Nimi
    // is 3 in the table but 2 here, and Muistio goes from 2 to 1.
    void theFirstTextAndMemoColumnsAreProposed_data()
    {
        QTest::addColumn<int>("table");
        QTest::addColumn<QStringList>("choosable");
        QTest::addColumn<int>("title");
        QTest::addColumn<int>("text");
        QTest::addColumn<bool>("convertible");
        QTest::newRow("numbers only: nothing proposed")
            << 0 << QStringList{"Nro", "Määrä"} << -1 << -1 << false;
        QTest::newRow("text and memo, a picture left out")
            << 1 << QStringList{"ID", "Muistio", "Nimi", "Paikka", "Lisää"} << 2 << 1 << true;
        QTest::newRow("no columns") << 2 << QStringList{} << -1 << -1 << false;
        QTest::newRow("no such table") << 3 << QStringList{} << -1 << -1 << false;
    }

    void theFirstTextAndMemoColumnsAreProposed()
    {
        QFETCH(int, table);
        QFETCH(QStringList, choosable);
        QFETCH(int, title);
        QFETCH(int, text);
        QFETCH(bool, convertible);
        JetMappingChoice choice(sample());
        choice.chooseTable(table);
        // A number beyond the last table leaves no table chosen; it does not keep table 0, which
        // the constructor chose.
        QCOMPARE(choice.table(), table < 3 ? table : -1);
        QCOMPARE(names(choice.choosable()), choosable);
        QCOMPARE(choice.column(JetCardMapping::Title), title);
        QCOMPARE(choice.column(JetCardMapping::Text), text);
        // The source is left for the user even in Muistiot, where Paikka is a second text column
        // that could have been proposed.
        QCOMPARE(choice.column(JetCardMapping::Source), -1);
        QCOMPARE(choice.canConvert(), convertible);
    }

    void theFirstTableIsChosenAtFirst()
    {
        const JetMappingChoice choice(sample());
        QCOMPARE(choice.table(), 0);
        // With an empty listing there is no first table to fall back on, so the choice starts at
        // -1.
        QCOMPARE(JetMappingChoice(JetListing()).table(), -1);
        QVERIFY(!JetMappingChoice(JetListing()).canConvert());
    }

    void theMappingNamesTheChosenColumnsOnly()
    {
        JetMappingChoice choice(sample());
        choice.chooseTable(1);
        // Column 3 of the choosable ones is Paikka. The text is left alone, so Muistio below comes
        // from the proposal made by chooseTable.
        choice.chooseColumn(JetCardMapping::Source, 3);
        choice.chooseColumn(JetCardMapping::Title, -1);
        const JetCardMapping mapping = choice.mapping();
        QCOMPARE(mapping.table, QString("Muistiot"));
        QCOMPARE(mapping.columns[JetCardMapping::Text], QString("Muistio"));
        QVERIFY(mapping.named[JetCardMapping::Text]);
        QCOMPARE(mapping.columns[JetCardMapping::Source], QString("Paikka"));
        QVERIFY(mapping.named[JetCardMapping::Source]);
        // The title left without a column is empty, not the older program's Sana.
        QCOMPARE(mapping.columns[JetCardMapping::Title], QString());
        // The flag is what tells a chosen column from an unchosen one, as the name alone does not:
        // the title's is empty here, while the picture's is a default.
        QVERIFY(!mapping.named[JetCardMapping::Title]);
        // The picture and the extra field keep the older program's columns, should the table have them.
        QCOMPARE(mapping.columns[JetCardMapping::Picture], JetCardMapping().columns[JetCardMapping::Picture]);
        QVERIFY(!mapping.named[JetCardMapping::Picture]);

        // A column beyond the choosable ones is none; with no column at all nothing converts.
        choice.chooseColumn(JetCardMapping::Text, 5);
        // The title was given up above and the text has just fallen to none, so this takes away
        // the last column.
        choice.chooseColumn(JetCardMapping::Source, -1);
        // The five choosable columns are 0 to 4, so 5 is the first number beyond them. It clears
        // the proposed column 1 instead of leaving it in place.
        QCOMPARE(choice.column(JetCardMapping::Text), -1);
        QVERIFY(!choice.canConvert());
    }

    void anotherTableProposesAfresh()
    {
        JetMappingChoice choice(sample());
        choice.chooseTable(1);
        // Column 4 is Lisää, a choice that no proposal makes, so if it were seen again later it
        // could only have been remembered.
        choice.chooseColumn(JetCardMapping::Source, 4);
        choice.chooseTable(0);
        QCOMPARE(choice.column(JetCardMapping::Source), -1);
        choice.chooseTable(1);
        // Returning to a table does not bring back what was picked there earlier; the source is
        // none again and the title is back at the proposed Nimi.
        QCOMPARE(choice.column(JetCardMapping::Source), -1);
        QCOMPARE(choice.column(JetCardMapping::Title), 2);
    }
};

MIRVANO_TEST_MAIN(TestJetMappingChoice)
#include "tst_jetmappingchoice.moc"
