// The one reader of card texts beside the window: several fields of a range or a list of rows in
// row id order, a value too long to read whole given only as far as the RTF reader reads, whatever
// the other fields hold, and a connection of its own only on the file the caller has open.
#include "cards/columnrangereader.h"
#include "cards/sqlitedatabase.h"
#include "testenvironment.h"
#include "testmain.h"

#include <QFile>
#include <QTest>

#include <memory>

using namespace mirvano;
using mirvano::test::CardRow;
using mirvano::test::TestEnvironment;

namespace {

using Row = QStringList;
using Rows = QList<std::pair<qint64, Row>>;

const QStringList kSearched{QStringLiteral("Sana"), QStringLiteral("Tietoa"), QStringLiteral("Tietolähde")};

ColumnRangeReader::Column columnOf(const QString& path, const SqliteDatabase& db,
                                   QStringList fields = kSearched)
{
    return {path, db.openedFile(), QStringLiteral("tietoa"), "rowid", std::move(fields)};
}

ColumnRangeReader::RowVisit collect(Rows& rows, qint64 stopAt = 0)
{
    return [&rows, stopAt](qint64 rowId, ColumnRangeReader::Values values) {
        Row row;
        for (const QByteArrayView value : values)
            row << QString::fromUtf8(value);
        rows.append({rowId, row});
        return rowId != stopAt;
    };
}

Row cardOf(int i)
{
    return {TestEnvironment::rtfOf(QStringLiteral("otsikko %1").arg(i)),
            TestEnvironment::rtfOf(QStringLiteral("teksti %1").arg(i)),
            TestEnvironment::rtfOf(QStringLiteral("lähde %1").arg(i))};
}

QString makeCards(const TestEnvironment& env, const QString& name, int count)
{
    QList<CardRow> rows;
    for (int i = 1; i <= count; ++i)
        rows.append({QStringLiteral("otsikko %1").arg(i), QStringLiteral("teksti %1").arg(i),
                     QStringLiteral("lähde %1").arg(i), QString(), QString()});
    return env.makeCardFile(name, rows);
}

} // namespace

class TestColumnRangeReader : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Ranges, lists of rows close together and far apart, and single rows: each in row id order,
    // with its fields in the order named, a missing row left out, and a visit's false ending it.
    void readsTheFieldsOfRangesAndListsInRowIdOrder_data()
    {
        QTest::addColumn<QList<qint64>>("wanted");
        QTest::addColumn<qint64>("stopAt");
        QTest::newRow("close together") << QList<qint64>{2, 3, 5, 6, 8} << qint64{0};
        QTest::newRow("far apart") << QList<qint64>{1, 40, 77, 300} << qint64{0};
        QTest::newRow("far apart, one missing") << QList<qint64>{1, 40, 9999, 10000} << qint64{0};
        QTest::newRow("stopped") << QList<qint64>{1, 40, 77, 300} << qint64{40};
    }
    void readsTheFieldsOfRangesAndListsInRowIdOrder()
    {
        QFETCH(QList<qint64>, wanted);
        QFETCH(qint64, stopAt);
        TestEnvironment env;
        const QString path = makeCards(env, QStringLiteral("Lue.crf"), 300);
        const std::unique_ptr<SqliteDatabase> db = SqliteDatabase::open(path, nullptr);
        ColumnRangeReader reader(*db, columnOf(path, *db));
        Rows rows;
        QVERIFY(reader.readRows(std::span<const qint64>(wanted.data(), std::size_t(wanted.size())),
                                collect(rows, stopAt)));
        Rows expected;
        for (const qint64 rowId : wanted) {
            if (rowId <= 300)
                expected.append({rowId, cardOf(int(rowId))});
            if (rowId == stopAt)
                break;
        }
        QCOMPARE(rows, expected);
        rows.clear();
        QVERIFY(reader.readRows(10, 12, collect(rows)));
        QCOMPARE(rows, (Rows{{11, cardOf(11)}, {12, cardOf(12)}}));
        rows.clear();
        QCOMPARE(reader.readRow(299, collect(rows)), std::optional<bool>(true));
        QCOMPARE(reader.readRow(301, collect(rows)), std::optional<bool>(false));
        QCOMPARE(rows, (Rows{{299, cardOf(299)}}));
    }

    // A field past what the RTF reader reads comes as its first MaxWholeValue + 1 bytes, the row's
    // other fields whole, and the rows after it follow.
    void aValueTooLongToReadWholeComesAsFarAsTheReaderReads()
    {
        TestEnvironment env;
        const QString path = makeCards(env, QStringLiteral("Suuri.crf"), 3);
        const std::unique_ptr<SqliteDatabase> db = SqliteDatabase::open(path, nullptr);
        QByteArray large = "{\\rtf1 ";
        large += QByteArray(ColumnRangeReader::MaxWholeValue + 100, 'a');
        large += '}';
        SqliteStatement update(*db, "UPDATE tietoa SET Tietoa = ? WHERE rowid = 2");
        update.bind(1, QString::fromLatin1(large));
        update.step();
        QVERIFY(!update.hasError());
        update.reset();
        ColumnRangeReader reader(*db, columnOf(path, *db));
        QList<qint64> rowIds;
        QList<QByteArray> second;
        QVERIFY(reader.readRows(0, 10, [&](qint64 rowId, ColumnRangeReader::Values values) {
            rowIds << rowId;
            if (rowId == 2) {
                for (const QByteArrayView value : values)
                    second << value.toByteArray();
            } else if (values[1] != cardOf(int(rowId)).at(1).toUtf8()) {
                second << "<wrong text of another card>";
            }
            return true;
        }));
        QCOMPARE(second.size(), 3);
        QCOMPARE(second.at(0), cardOf(2).at(0).toUtf8());
        QCOMPARE(second.at(1).size(), ColumnRangeReader::MaxWholeValue + 1);
        QVERIFY(large.startsWith(second.at(1)));
        QCOMPARE(second.at(2), cardOf(2).at(2).toUtf8());
        QCOMPARE(rowIds, (QList<qint64>{1, 2, 3}));
    }

    // A reader of its own opens only the file the caller has open: not another moved over its
    // name, nor one whose fields it cannot read.
    void aReaderOfItsOwnOpensOnlyTheFileTheCallerHasOpen()
    {
        TestEnvironment env;
        const QString path = makeCards(env, QStringLiteral("Oma.crf"), 5);
        const std::unique_ptr<SqliteDatabase> db = SqliteDatabase::open(path, nullptr);
        const ColumnRangeReader::Column column = columnOf(path, *db);
        const std::unique_ptr<ColumnRangeReader> own = ColumnRangeReader::open(column);
        QVERIFY(own);
        Rows rows;
        QVERIFY(own->readRows(0, 1, collect(rows)));
        QCOMPARE(rows, (Rows{{1, cardOf(1)}}));
        QVERIFY(!ColumnRangeReader::open(columnOf(path, *db, {QStringLiteral("EiKenttää")})));
        const QString other = makeCards(env, QStringLiteral("Toinen.crf"), 5);
        QVERIFY(QFile::remove(path));
        QVERIFY(!ColumnRangeReader::open(column));
        QVERIFY(QFile::rename(other, path));
        QVERIFY(!ColumnRangeReader::open(column));
    }
};

MIRVANO_TEST_GUILESS_MAIN(TestColumnRangeReader)
#include "tst_columnrangereader.moc"
