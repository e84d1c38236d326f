/*
 * Feeds the CSV reader bytes and compares the rows and the error text it gives back. The bytes are
 * either written out by hand or made by the export's own writer, so both foreign files and the
 * round trip are covered. Each test goes through readAll, which puts the bytes in a temporary
 * file, reads it to the end and returns rows and error together. An empty error stands for a good
 * read, and rows found before a fault are still returned.
 */
#include "exchange/csvwriter.h"
#include "import/csvreader.h"
#include "testmain.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace mirvano;

namespace {
struct Read {
    QList<QStringList> rows;
    QString error;
};

// The rows the program's CSV reader finds in these bytes, as a file of its own.
Read readAll(const QByteArray& bytes)
{
    Read read;
    // Declared before the file and the reader, so it is destroyed after them and neither outlives
    // the folder on disk.
    const QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("taulukko.csv"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        read.error = QStringLiteral("the test could not write its file");
        return read;
    }
    // Closing flushes what is buffered; the reader opens the path anew and would otherwise miss
    // bytes.
    file.close();
    const std::unique_ptr<CsvReader> reader = CsvReader::open(path, &read.error);
    QStringList fields;
    while (reader && reader->next(fields))
        read.rows << fields;
    // Without a reader the error from open must stand. With one, its own error takes over, and
    // that is empty after a good read.
    if (reader)
        read.error = reader->error();
    return read;
}
} // namespace

// What the export writes, the import reads back as the same table; and a broken table is told as broken.
class TestCsvRoundTrip : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void readsWhatSpreadsheetsWrite_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QList<QStringList>>("rows");
        QTest::newRow("plain") << QByteArray("a;b\r\nc;d\r\n") << QList<QStringList>{{"a", "b"}, {"c", "d"}};
        QTest::newRow("line feeds, no last break")
            << QByteArray("a;b\nc;d") << QList<QStringList>{{"a", "b"}, {"c", "d"}};
        QTest::newRow("byte order mark")
            << QByteArray("\xEF\xBB\xBF\xC3\xA4;b\n") << QList<QStringList>{{"ä", "b"}};
        // Inside quotes a doubled quote is one quote. Of the three quotes that end the second
        // field, two make the quote after hei and the third closes the field.
        QTest::newRow("quoted separator and quotes")
            << QByteArray("\"a;b\";\"sano \"\"hei\"\"\"\n") << QList<QStringList>{{"a;b", "sano \"hei\""}};
        QTest::newRow("line breaks inside quotes") << QByteArray("\"rivi 1\nrivi 2\r\nrivi 3\";x\r\n")
                                                   << QList<QStringList>{{"rivi 1\nrivi 2\r\nrivi 3", "x"}};
        // Two separators make three fields, and a quoted empty field reads the same as a bare one.
        QTest::newRow("empty fields")
            << QByteArray(";;\n\"\";x\n") << QList<QStringList>{{"", "", ""}, {"", "x"}};
    }
    void readsWhatSpreadsheetsWrite()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QList<QStringList>, rows);
        const Read read = readAll(bytes);
        QCOMPARE(read.error, QString());
        QCOMPARE(read.rows, rows);
    }

    void readsBackWhatTheWriterWrites()
    {
        const QList<QStringList> rows{
            CsvWriter::header(),
            {"  alussa välejä", "puoli;piste", "\"lainattu\"", ""},
            {"rivi\ntoinen", "tab\there", "loppuväli ", "kuvat\\talo.bmp"},
        };
        // Nothing is put between the rows, so each must bring its own line break.
        QByteArray bytes;
        for (const QStringList& row : rows)
            bytes += CsvWriter::row(row);
        const Read read = readAll(bytes);
        QCOMPARE(read.error, QString());
        QCOMPARE(read.rows, rows);
    }

    // A quote that never closes would swallow the rest of the file as one field.
    void anUnclosedQuoteIsAnErrorOfItsRow()
    {
        const Read read = readAll("a;b\n\"alkaa vain;c\nd;e\n");
        // The row before the fault is kept, and the error must name row 2, where the quote opens,
        // though the search for its end runs on through row 3.
        QCOMPARE(read.rows, (QList<QStringList>{{"a", "b"}}));
        QVERIFY2(read.error.contains(QLatin1Char('2')), qPrintable(read.error));
    }

    void tooManyFieldsIsAnError()
    {
        // As many separators as maxFields make one field more than that.
        const Read read = readAll(QByteArray(CsvReader::maxFields, ';') + "\n");
        QVERIFY(read.rows.isEmpty());
        QVERIFY(!read.error.isEmpty());
    }
};

MIRVANO_TEST_MAIN(TestCsvRoundTrip)
#include "tst_csvroundtrip.moc"
