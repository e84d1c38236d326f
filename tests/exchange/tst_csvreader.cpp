/*
 * Tests the CSV reader on bytes in memory, alone and together with the CSV writer. readAll takes
 * rows until the reader gives no more and then keeps its problem and row number, which the tests
 * compare with what they expect. Good input has to end without a problem; broken input has to name
 * its problem and still give the rows before it.
 */
#include "exchange/csvreader.h"
#include "exchange/csvwriter.h"
#include "testmain.h"

#include <QBuffer>
#include <QTest>

using namespace mirvano;

namespace {
struct Read {
    QList<QStringList> rows;
    CsvReader::Problem problem = CsvReader::Problem::None;
    qint64 problemRow = 0;
};

Read readAll(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    CsvReader reader(buffer);
    Read read;
    // A blank line is still a row, with one empty field, so it does not end the loop. The end of
    // the data and a problem both do, which is why the problem is asked for afterwards.
    while (const std::optional<QStringList> row = reader.next())
        read.rows << *row;
    read.problem = reader.problem();
    read.problemRow = reader.rowNumber();
    return read;
}
} // namespace

// The table written is the table read, and a broken one is told as broken.
class TestCsvReader : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void readsWhatSpreadsheetsWrite_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QList<QStringList>>("rows");
        QTest::newRow("plain") << QByteArray("a;b\r\nc;d\r\n") << QList<QStringList>{{"a", "b"}, {"c", "d"}};
        QTest::newRow("line feeds, no last break")
            << QByteArray("a;b\nc;d") << QList<QStringList>{{"a", "b"}, {"c", "d"}};
        // The mark is dropped and does not become part of the first field.
        QTest::newRow("byte order mark")
            << QByteArray("\xEF\xBB\xBF\xC3\xA4;b\n") << QList<QStringList>{{"ä", "b"}};
        // Inside quotes a doubled quote stands for one. Of the three quotes at the end, two make
        // the quote after hei and the last closes the field.
        QTest::newRow("quoted separator and quotes")
            << QByteArray("\"a;b\";\"sano \"\"hei\"\"\"\n") << QList<QStringList>{{"a;b", "sano \"hei\""}};
        QTest::newRow("line breaks inside quotes") << QByteArray("\"rivi 1\nrivi 2\r\nrivi 3\";x\r\n")
                                                   << QList<QStringList>{{"rivi 1\nrivi 2\r\nrivi 3", "x"}};
        // Two separators make three fields, and a quoted empty field equals a bare one.
        QTest::newRow("empty fields")
            << QByteArray(";;\n\"\";x\n") << QList<QStringList>{{"", "", ""}, {"", "x"}};
        // A quote opens a quoted field only at the field's start.
        QTest::newRow("stray quote kept") << QByteArray("a\"b;c\n") << QList<QStringList>{{"a\"b", "c"}};
        QTest::newRow("empty line is a row of one empty field")
            << QByteArray("a\n\nb\n") << QList<QStringList>{{"a"}, {""}, {"b"}};
    }
    void readsWhatSpreadsheetsWrite()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QList<QStringList>, rows);
        const Read read = readAll(bytes);
        QCOMPARE(read.problem, CsvReader::Problem::None);
        QCOMPARE(read.rows, rows);
    }

    void readsBackWhatTheWriterWrites()
    {
        const QList<QStringList> rows{
            CsvWriter::header(),
            {"  alussa välejä", "puoli;piste", "\"lainattu\"", ""},
            {"rivi\ntoinen", "tab\there", "loppuväli ", "kuvat\\talo.bmp"},
        };
        QByteArray bytes;
        // Nothing is added between the rows, so CsvWriter::row has to end each one with its own
        // line break.
        for (const QStringList& row : rows)
            bytes += CsvWriter::row(row);
        QCOMPARE(readAll(bytes).rows, rows);
    }

    // A quote that never closes would swallow the rest of the file as one field.
    void anUnclosedQuoteIsAProblemOfItsRow()
    {
        const Read read = readAll("a;b\n\"alkaa vain;c\nd;e\n");
        QCOMPARE(read.rows, (QList<QStringList>{{"a", "b"}}));
        QCOMPARE(read.problem, CsvReader::Problem::UnclosedQuote);
        // Rows count from 1, and the row named is the one where the quote opens.
        QCOMPARE(read.problemRow, 2);
        QVERIFY(!CsvReader::problemText(read.problem).isEmpty());
    }

    void tooManyFieldsIsAProblem()
    {
        // maxFields separators make maxFields + 1 fields, one over the limit.
        const Read read = readAll(QByteArray(CsvReader::maxFields, ';') + "\n");
        QCOMPARE(read.problem, CsvReader::Problem::TooManyFields);
        QVERIFY(read.rows.isEmpty());
    }
};

MIRVANO_TEST_MAIN(TestCsvReader)
#include "tst_csvreader.moc"
