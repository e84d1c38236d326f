// The Jet reader: which files it takes, and that damaged ones are refused rather than read in part.
#include "jet/jetheader.h"
#include "jet/jetreader.h"
#include "jettestdata.h"
#include "testenvironment.h"
#include "testmain.h"

#include <QTest>

using namespace mirvano;
using test::fileBytes;
using test::jetTestFile;
using Format = JetHeader::Format;

namespace {
// Rows read from each table (every column), or -1 for a table the reader refused.
QMap<QString, qint64> rowsPerTable(JetReader& reader)
{
    QMap<QString, qint64> counts;
    for (const QString& table : reader.tableNames()) {
        const std::optional<QList<JetReader::Column>> columns = reader.columns(table);
        QList<int> all;
        for (qsizetype i = 0; columns && i < columns->size(); ++i)
            all << int(i);
        qint64 rows = 0;
        const bool read = columns && reader.readRows(table, all, [&](const QStringList&) {
            ++rows;
            return true;
        });
        // Rows counted before a failure are dropped in favour of -1, which keeps a refused table
        // apart from an empty one, whose count is 0.
        counts.insert(table, read ? rows : -1);
    }
    return counts;
}
} // namespace

// Qt Test runs the private slots as tests; a slot ending in _data fills the table through which
// the slot of the same name runs once per row.
class TestJetReader : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void formatIsToldByTheHeader_data()
    {
        QTest::addColumn<QByteArray>("beginning");
        QTest::addColumn<Format>("format");
        // The length is given because the text holds zero bytes, which would otherwise end it: 4 +
        // 15 + 1 = 20 bytes, so the byte a row appends lands at offset 20.
        const QByteArray jet = QByteArray("\x00\x01\x00\x00Standard Jet DB\x00", 20);
        const QByteArray ace = QByteArray("\x00\x01\x00\x00Standard ACE DB\x00", 20);
        QTest::newRow("Jet 3") << jet + '\x00' << Format::Jet3;
        QTest::newRow("Jet 4") << jet + '\x01' << Format::Jet4;
        QTest::newRow("Jet signature, ACE version") << jet + '\x03' << Format::Ace;
        QTest::newRow("ACE") << ace + '\x02' << Format::Ace;
        QTest::newRow("cut before the version") << jet << Format::NotJet;
        // Exactly 21 bytes with 0 at offset 20, the value that means Jet 3 after a Jet signature;
        // so it is the signature that must refuse it, not the length.
        QTest::newRow("SQLite") << QByteArray("SQLite format 3\x00\x10\x00\x01\x01\x00", 21)
                                << Format::NotJet;
        // The Jet name is in the text, but at offset 12 instead of 4.
        QTest::newRow("RTF") << QByteArray("{\\rtf1\\ansi Standard Jet DB}") << Format::NotJet;
        QTest::newRow("empty") << QByteArray() << Format::NotJet;
    }

    void formatIsToldByTheHeader()
    {
        QFETCH(QByteArray, beginning);
        QFETCH(Format, format);
        QCOMPARE(JetHeader::format(beginning), format);
        // The same from a file whose name says nothing.
        test::TestEnvironment env;
        QCOMPARE(JetHeader::ofFile(env.makeFile("kortit.crf", beginning)), format);
    }

    void realFilesOpenInTheirFormat_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<Format>("format");
        QTest::addColumn<QString>("table");
        QTest::newRow("Jet 3") << "northwind-jet3.mdb" << Format::Jet3 << "Umsätze";
        QTest::newRow("Jet 4") << "letters-jet4.mdb" << Format::Jet4 << "test";
        QTest::newRow("ACE") << "longtext-ace12.accdb" << Format::Ace << "Table1";
    }

    void realFilesOpenInTheirFormat()
    {
        QFETCH(QString, file);
        QFETCH(Format, format);
        QFETCH(QString, table);
        QCOMPARE(JetHeader::ofFile(jetTestFile(file)), format);
        QString error;
        const std::unique_ptr<JetReader> reader = JetReader::open(jetTestFile(file), &error);
        QVERIFY2(reader, qPrintable(error));
        QCOMPARE(reader->format(), format);
        QVERIFY(reader->tableNames().contains(table));
        // The search must ignore case beyond ASCII, since "UMSÄTZE" has to find "Umsätze", and it
        // returns the name as the file spells it.
        QCOMPARE(reader->findTable(table.toUpper()), table);
        // The same bytes read from memory give the same tables and rows.
        const std::unique_ptr<JetReader> inMemory =
            JetReader::fromBytes(fileBytes(jetTestFile(file)), &error);
        QVERIFY2(inMemory, qPrintable(error));
        QCOMPARE(rowsPerTable(*inMemory), rowsPerTable(*reader));
    }

    // A damaged file is refused, or each table is read whole or refused: never a part of it.
    void damagedFilesAreNeverReadInPart_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray northwind = fileBytes(jetTestFile("northwind-jet3.mdb"));
        const QByteArray ace = fileBytes(jetTestFile("longtext-ace12.accdb"));
        QTest::newRow("header only") << northwind.left(0x80);
        // 100000 = 48 x 2048 + 1696, so the last page is partial.
        QTest::newRow("cut inside a page") << northwind.left(100000);
        QTest::newRow("cut at a page, Jet 3") << northwind.left(2048 * 700);
        QTest::newRow("cut at a page, ACE") << ace.left(4096 * 60);
        QByteArray zeroed = northwind;
        zeroed.replace(2048 * 2, 2048, QByteArray(2048, '\0'));
        QTest::newRow("catalogue page zeroed") << zeroed;
        QByteArray noise = northwind;
        // Starting at 2048 leaves the first page and its header whole, so the format is still
        // told. The new byte is the low eight bits of i * 31: 2055 gives 63705, hence 0xd9.
        for (qsizetype i = 2048; i < noise.size(); i += 7)
            noise[i] = char(i * 31);
        QTest::newRow("every seventh byte changed") << noise;
        // The 32 bytes kept include the signature and the version byte, so this still passes as
        // Jet 3 by its header.
        QTest::newRow("a page of garbage") << northwind.left(0x20) + QByteArray(2048 - 0x20, '\xff');
    }

    void damagedFilesAreNeverReadInPart()
    {
        QFETCH(QByteArray, bytes);
        // The undamaged counterpart is picked by format, which works because each row above leaves
        // the header bytes in place.
        const bool ace = JetHeader::format(bytes) == Format::Ace;
        QString error;
        const std::unique_ptr<JetReader> whole =
            JetReader::open(jetTestFile(ace ? "longtext-ace12.accdb" : "northwind-jet3.mdb"), &error);
        QVERIFY(whole);
        const QMap<QString, qint64> wholeRows = rowsPerTable(*whole);

        const std::unique_ptr<JetReader> reader = JetReader::fromBytes(bytes, &error);
        if (!reader) {
            // Refusing the whole file is a pass, provided the message calls it damaged.
            QVERIFY(error.contains("vahingoittunut"));
            return;
        }
        const QMap<QString, qint64> rows = rowsPerTable(*reader);
        for (auto it = rows.cbegin(); it != rows.cend(); ++it) {
            // A refused table (-1) passes, and so does a name the undamaged file lacks, for which
            // there is no count to compare with.
            if (it.value() >= 0 && wholeRows.contains(it.key()))
                QCOMPARE(it.value(), wholeRows.value(it.key()));
        }
    }
};

MIRVANO_TEST_MAIN(TestJetReader)
#include "tst_jetreader.moc"
