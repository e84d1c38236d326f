// Converting real Jet databases into card files, checked against what mdb-export reads.
#include "jet/convertedname.h"
#include "jet/jetcardconversion.h"
#include "jet/jetconvertcommand.h"
#include "jet/jetrichtext.h"
#include "jettestdata.h"
#include "platform/walkprogress.h"
#include "rtf/rtf.h"
#include "testenvironment.h"
#include "testmain.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTest>

#include <sys/stat.h>

using namespace mirvano;
using test::fileBytes;
using test::jetTestFile;
using test::TestEnvironment;

namespace {
// mdb-export's reading of a table: rows of values by column name, binary columns left out.
QList<QHash<QString, QString>> mdbExport(const QString& file, const QString& table)
{
    QProcess process;
    // The ASCII unit separator stands between values and the record separator between rows. With
    // quoting turned off, commas, quotes and line ends inside a value then come through as they
    // are and need no unescaping.
    process.start(QStringLiteral("mdb-export"),
                  {QStringLiteral("-Q"), QStringLiteral("-d"), QStringLiteral("\x1f"), QStringLiteral("-R"),
                   QStringLiteral("\x1e"), QStringLiteral("-b"), QStringLiteral("strip"), file, table});
    // A tool that is missing, slow or failing gives an empty list, which the row counts of the
    // comparison then report.
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return {};
    QList<QByteArray> lines = process.readAllStandardOutput().split('\x1e');
    // The last row ends with a separator too, so split() leaves an empty piece after it that is
    // not a row.
    if (!lines.isEmpty() && lines.constLast().isEmpty())
        lines.removeLast();
    if (lines.isEmpty())
        return {};
    // The first piece holds the column names. Taking it out leaves only rows of values in the
    // list.
    const QList<QByteArray> header = lines.takeFirst().split('\x1f');
    QList<QHash<QString, QString>> rows;
    for (const QByteArray& line : lines) {
        const QList<QByteArray> values = line.split('\x1f');
        QHash<QString, QString> row;
        // value() gives an empty string where a row has fewer values than the header, so a short
        // row cannot read past its end.
        for (qsizetype i = 0; i < header.size(); ++i)
            row.insert(QString::fromUtf8(header[i]), QString::fromUtf8(values.value(i)));
        rows << row;
    }
    return rows;
}

// The plain text a rich text of a card shows; a plain value's line ends become paragraphs.
QString shown(const QString& rich)
{
    return rtf::plainText(rich.toUtf8());
}

// Reduces a Windows line end to the single line feed that stands for a paragraph in shown().
// "a\r\nb" becomes "a\nb", while a lone carriage return is left as it is.
QString asShown(QString plain)
{
    return plain.replace(QLatin1String("\r\n"), QLatin1String("\n"));
}

// Stands for a user who cancels at a chosen row. Returning true lets the work go on: with 10, row
// 9 passes and row 10 stops it.
class StopAt final : public WalkProgress {
public:
    explicit StopAt(qint64 row) : m_row(row) {}
    bool reached(qint64 row) override
    {
        last = row;
        return row < m_row;
    }
    // The last row reported, which shows afterwards whether the conversion went on past the
    // refusal.
    qint64 last = 0;

private:
    qint64 m_row;
};
} // namespace

// The conversions here go the whole way and leave real card files, which are read back and
// compared with a second reader of the same database. Other tests compare the RTF writer with the
// program's own, or look at what is left on disk: names, permissions, and the original's bytes and
// time. Each test works in a TestEnvironment of its own, so the databases in the test data are not
// written to.
class TestJetConversion : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everyRowArrivesAsMdbExportReadsIt_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QStringList>("columns"); // title, text, source ("" leaves the default)
        QTest::addColumn<QStringList>("ignored");
        QTest::addColumn<int>("cards");
        QTest::addColumn<QString>("letters"); // a title that must arrive as it is
        // CategoryID is left out because no field asks for it, and Picture for the same reason.
        // Both have to be named in the result so that the user learns what did not come along.
        QTest::newRow("Jet 3, memo as text") << "northwind-jet3.mdb"
                                             << "Categories" << QStringList{"CategoryName", "Description", ""}
                                             << QStringList{"CategoryID", "Picture"} << 8 << "Beverages";
        QTest::newRow("Jet 3, Windows-1252 letters")
            << "northwind-jet3.mdb"
            << "Customers" << QStringList{"CompanyName", "Address", "City"} << QStringList{} << 91
            << "Berglunds snabbköp";
        QTest::newRow("Jet 3, memo notes")
            << "northwind-jet3.mdb"
            << "Employees" << QStringList{"LastName", "Notes", "Title"} << QStringList{} << 9 << "Davolio";
        // The memo does not fit in one page, so its pieces have to be put together in the right
        // order.
        QTest::newRow("ACE, long memo over several pages")
            << "longtext-ace12.accdb"
            << "Table1" << QStringList{"ID", "LongText", ""} << QStringList{} << 1 << "1";
        // Names the title alone. Text and source keep their default columns, which this table
        // lacks, so both are expected to be empty.
        QTest::newRow("Jet 4, UCS-2 compressed and not")
            << "letters-jet4.mdb"
            << "test" << QStringList{"col1", "", ""} << QStringList{} << 1 << "äö€åa";
        QTest::newRow("Jet 3 table tietoa, euro sign")
            << "tietoa-jet3.mdb"
            << "tietoa" << QStringList{"A", "B", ""} << QStringList{} << 2 << "€äöåefg";
    }

    void everyRowArrivesAsMdbExportReadsIt()
    {
        QFETCH(QString, file);
        QFETCH(QString, table);
        QFETCH(QStringList, columns);
        QFETCH(QStringList, ignored);
        QFETCH(int, cards);
        QFETCH(QString, letters);
        TestEnvironment env;
        JetCardMapping mapping;
        mapping.table = table;
        // The loop number serves as the index into the row's columns, as a JetCardMapping::Field
        // and later as the column of the stored card. The three orders have to agree: title, text,
        // source.
        for (int field = 0; field < 3; ++field) {
            if (!columns[field].isEmpty())
                mapping.name(JetCardMapping::Field(field), columns[field]);
        }
        const QString target = env.path("muunnettu.crf");
        const JetCardConversion::Result result =
            JetCardConversion::convert(jetTestFile(file), target, mapping);
        QVERIFY2(result.converted(), qPrintable(result.message));
        QCOMPARE(result.cards, cards);

        const QList<QHash<QString, QString>> exported = mdbExport(jetTestFile(file), table);
        const QList<QStringList> rows = TestEnvironment::rowsOf(target);
        // Compared before the loop, which uses the same index for both lists.
        QCOMPARE(rows.size(), exported.size());
        QCOMPARE(rows.size(), cards);
        bool lettersFound = false;
        // Rows are matched by position, so a conversion that kept every value but changed the
        // order would fail.
        for (qsizetype i = 0; i < rows.size(); ++i) {
            for (int field = 0; field < 3; ++field) {
                const QString stored = rows[i][field];
                if (columns[field].isEmpty()) {
                    QCOMPARE(stored, QString());
                    continue;
                }
                const QString expected = exported[i].value(columns[field]);
                if (expected.startsWith(QLatin1String("{\\rtf"))) {
                    // RTF arrives byte for byte.
                    QCOMPARE(stored, expected);
                } else {
                    // A plain value that is not empty has to be stored as RTF. An empty one stays
                    // empty and does not become an RTF document without text.
                    QVERIFY(expected.isEmpty() || stored.startsWith(QLatin1String("{\\rtf")));
                    QCOMPARE(shown(stored), asShown(expected));
                    // The child writes the RTF this program would write.
                    QCOMPARE(stored, jetRichText(expected));
                }
            }
            // Keeps a hit from any earlier row. The comparison with mdb-export would not notice
            // letters that both readers got wrong in the same way, so one title is also checked
            // against a text written here.
            lettersFound = lettersFound || shown(rows[i][0]) == letters;
            // The conversion fills the first three fields. The last two columns of a card stay
            // empty.
            QCOMPARE(rows[i][3], QString());
            QCOMPARE(rows[i][4], QString());
        }
        QVERIFY2(lettersFound, qPrintable(letters));
        // Checks that these names are among the ignored columns, not that they are the only ones.
        for (const QString& column : ignored)
            QVERIFY2(result.ignoredColumns.contains(column), qPrintable(column));
    }

    // The child writes RTF without a font database; it must be what the program writes of the
    // same text in a new box.
    void aPlainValueBecomesTheRtfTheProgramWrites_data()
    {
        QTest::addColumn<QString>("value");
        QTest::newRow("one word") << "Kortti";
        QTest::newRow("letters beyond ASCII") << "äö€ Å ß ŋ 漢字";
        // Characters above U+FFFF take two UTF-16 units in a QString, so a writer that goes unit
        // by unit has to handle the pair.
        QTest::newRow("beyond the first plane") << QString::fromUcs4(U"a😀b𝄞");
        // The backslash and the braces have to be escaped. Unescaped, "\par" would be read as a
        // paragraph break and "{c}" as a group.
        QTest::newRow("RTF's own characters") << "a\\b{c}d \\par";
        QTest::newRow("Windows line ends") << "eka\r\ntoka\r\n";
        // Lone carriage returns and line feeds, at the start, doubled and at the end, where a
        // paragraph is easily lost or added.
        QTest::newRow("bare line ends") << "\neka\r\rtoka\n\n";
        QTest::newRow("only line ends") << "\r\n\n";
        QTest::newRow("tabs, DEL and control characters") << "a\tb\x7f\x01\x0b\x0c\x1f";
        QTest::newRow("no-break space, line and paragraph separators")
            << QString::fromUtf16(u"a\u00a0b\u2028c\u2029d\u2029");
        // U+FDD0 and U+FDD1 are the characters QTextDocument uses for the beginning and end of a
        // frame. The zero is appended separately because fromUtf16 stops reading at the first one.
        QTest::newRow("frame marks and zeros") << QString::fromUtf16(u"a\ufdd0b\ufdd1c") + QChar(0) + "d";
        QTest::newRow("only a zero") << QString(QChar(0));
        QTest::newRow("byte order mark, replacement and object characters")
            << QString::fromUtf16(u"\ufeffa\ufffd\ufffcb\uffff");
        // The leading space matters: the value does not begin with "{\rtf", so it is plain text
        // and its braces and backslash are to be shown.
        QTest::newRow("RTF later in the text") << " {\\rtf1 x}";
        // Texts of characters drawn from all of the above, the same each run.
        const QList<char32_t> alphabet{U'a',   U' ',   U'\\',  U'{',   U'}',   U'\t',  U'\r',
                                       U'\n',  0,      0x01,   0x7f,   0xa0,   0xe4,   0x20ac,
                                       0x2028, 0x2029, 0xfdd0, 0xfdd1, 0xfeff, 0xfffc, 0x1f600};
        // The fixed seed gives the same 40 texts in each run, so a failing row can be run again by
        // its name.
        QRandomGenerator random(20240103);
        for (int row = 0; row < 40; ++row) {
            QString text;
            // The upper bound is left out, so a text has 1 to 23 characters.
            const int length = random.bounded(1, 24);
            for (int i = 0; i < length; ++i) {
                const char32_t character = alphabet[random.bounded(int(alphabet.size()))];
                // The length is given as 1 because the character may be a zero, which would
                // otherwise end the string. U+1F600 adds two units, so the text can be longer than
                // the number drawn.
                text += QString::fromUcs4(&character, 1);
            }
            QTest::addRow("mixed %d", row) << text;
        }
    }

    // Compares the strings exactly and not just the text they show, so any change in how
    // rtf::fromPlainText writes has to be made in jetRichText as well.
    void aPlainValueBecomesTheRtfTheProgramWrites()
    {
        QFETCH(QString, value);
        QCOMPARE(jetRichText(value), QString::fromLatin1(rtf::fromPlainText(value.toUtf8())));
    }

    // An empty value stays empty and is not wrapped. A value that is RTF already is passed on
    // unchanged, since wrapping it would show its control words as text.
    void rtfAndEmptyValuesStayAsTheyAre()
    {
        QCOMPARE(jetRichText(QString()), QString());
        const QString rich = QStringLiteral("{\\rtf1\\ansi {\\b lihava}}");
        QCOMPARE(jetRichText(rich), rich);
    }

    void longMemoArrivesWhole()
    {
        TestEnvironment env;
        JetCardMapping mapping;
        mapping.table = QStringLiteral("Table1");
        mapping.name(JetCardMapping::Text, QStringLiteral("LongText"));
        const QString target = env.path("pitkä.crf");
        QVERIFY(JetCardConversion::convert(jetTestFile("longtext-ace12.accdb"), target, mapping).converted());
        const QList<QStringList> rows = TestEnvironment::rowsOf(target);
        QCOMPARE(rows.size(), 1);
        // Longer than the reader's first buffers and than a page: read again, then whole.
        const QString longest = shown(rows[0][1]);
        // The fixed length guards against both readers cutting the memo at the same place, which
        // the comparison on the next line would not reveal.
        QCOMPARE(longest.size(), 5000);
        QCOMPARE(longest, mdbExport(jetTestFile("longtext-ace12.accdb"), "Table1")[0].value("LongText"));
    }

    // With no names given, the table is tietoa and the fields look for the default columns. This
    // file has that table but other columns, and that is no refusal: both rows still become cards,
    // though empty ones. By contrast, a column that was named and is missing refuses the
    // conversion.
    void theDefaultMappingTakesTheOlderProgramsFields()
    {
        TestEnvironment env;
        const QString target = env.path("kortisto.crf");
        const JetCardConversion::Result result =
            JetCardConversion::convert(jetTestFile("tietoa-jet3.mdb"), target, JetCardMapping());
        QVERIFY2(result.converted(), qPrintable(result.message));
        QCOMPARE(result.cards, 2);
        // None of the card fields is there: every field empty, every column named as left out.
        QCOMPARE(result.ignoredColumns, (QStringList{"A", "B", "C", "D", "E", "F", "G", "H", "I"}));
        for (const QStringList& row : TestEnvironment::rowsOf(target))
            QCOMPARE(row, (QStringList{"", "", "", "", ""}));
        // The user sees the summary, so the columns left out have to appear there and not just in
        // the result.
        QVERIFY(JetCardConversion::summary(result, target).contains("A, B, C, D, E, F, G, H, I"));
    }

    void theOriginalStaysAsItWasAndNothingIsOverwritten()
    {
        TestEnvironment env;
        const QString original = env.path("Kortit.mdb");
        // Works on a copy, so that a conversion that did write to its source would not spoil the
        // data for other tests.
        QVERIFY(QFile::copy(jetTestFile("northwind-jet3.mdb"), original));
        // Bytes and time are both kept: rewriting the same contents would change the time, and a
        // change that restored the time would show in the bytes.
        const QByteArray before = fileBytes(original);
        const QDateTime modified = QFileInfo(original).lastModified();
        JetCardMapping mapping;
        mapping.table = QStringLiteral("Categories");
        mapping.name(JetCardMapping::Title, QStringLiteral("CategoryName"));

        QStringList made;
        for (int i = 0; i < 3; ++i) {
            // The name is looked up anew each round and sees the files made before it. The first
            // has no number, and the next two get 2 and 3.
            const QString target = ConvertedName::firstFree(original);
            QVERIFY(JetCardConversion::convert(original, target, mapping).converted());
            made << QFileInfo(target).fileName();
        }
        QCOMPARE(made, (QStringList{"Kortit (muunnettu).crf", "Kortit (muunnettu 2).crf",
                                    "Kortit (muunnettu 3).crf"}));
        QCOMPARE(fileBytes(original), before);
        QCOMPARE(QFileInfo(original).lastModified(), modified);

        // A target that exists is refused and kept; no temporary file is left behind.
        const QString taken = env.path("Kortit (muunnettu).crf");
        const QByteArray takenBytes = fileBytes(taken);
        const JetCardConversion::Result again = JetCardConversion::convert(original, taken, mapping);
        // An existing target counts as a failure to write and not as a refusal of the database.
        QCOMPARE(again.status, JetCardConversion::Result::Status::WriteFailed);
        QVERIFY(again.message.contains("on jo olemassa"));
        QCOMPARE(fileBytes(taken), takenBytes);
        // The original and its three conversions make 4. A fifth name would be something the
        // refused attempt left behind.
        QCOMPARE(QDir(env.path("")).entryList({"Kortit*"}, QDir::Files).size(), 4);
    }

    void theNewFileIsNoMoreReadableThanItsSource_data()
    {
        QTest::addColumn<int>("source");
        QTest::addColumn<int>("converted");
        // The modes are octal: first the source's, then what the new file must have.
        QTest::newRow("private") << 0600 << 0600;
        QTest::newRow("for the group") << 0640 << 0640;
        QTest::newRow("for everyone") << 0644 << 0644;
        QTest::newRow("written by the group too") << 0660 << 0660;
        // The owner may always change the cards of the new file.
        QTest::newRow("read-only") << 0444 << 0644;
    }

    // The process's umask is cleared for the conversion, because it can take bits from the mode of
    // a new file: under 022, 0660 would become 0640 and the result would depend on who runs the
    // test. The local variable hides the function's name, which is why the calls are written
    // ::umask.
    void theNewFileIsNoMoreReadableThanItsSource()
    {
        QFETCH(int, source);
        QFETCH(int, converted);
        TestEnvironment env;
        const QString original = env.path("Kortit.mdb");
        QVERIFY(QFile::copy(jetTestFile("tietoa-jet3.mdb"), original));
        QVERIFY(::chmod(QFile::encodeName(original).constData(), mode_t(source)) == 0);
        // Whatever the umask lets through.
        const mode_t umask = ::umask(0);
        const QString target = env.path("Kortit (muunnettu).crf");
        const JetCardConversion::Result result =
            JetCardConversion::convert(original, target, JetCardMapping());
        ::umask(umask);
        // Checked after the old mask is back. A failing check leaves the function at once, and the
        // cleared mask would otherwise stay for the tests that follow.
        QVERIFY2(result.converted(), qPrintable(result.message));
        struct stat made = {};
        QVERIFY(::stat(QFile::encodeName(target).constData(), &made) == 0);
        // 07777 keeps the permission bits together with set-user-ID, set-group-ID and sticky, and
        // drops the file type that st_mode also holds.
        QCOMPARE(int(made.st_mode & 07777), converted);
    }

    void convertedNames_data()
    {
        QTest::addColumn<QString>("jet");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("expected");
        // Number 1 is not written into the name; numbers appear from 2 on.
        QTest::newRow("first") << "/a/kortit.mdb" << 1 << "/a/kortit (muunnettu).crf";
        QTest::newRow("second") << "/a/kortit.mdb" << 2 << "/a/kortit (muunnettu 2).crf";
        QTest::newRow("only the last extension")
            << "/a/vanhat.kortit.mdb" << 1 << "/a/vanhat.kortit (muunnettu).crf";
        // The only dot is in the folder's name, so there is no extension to remove and the folder
        // stays as it is.
        QTest::newRow("dot in a folder") << "/a.b/kortit" << 1 << "/a.b/kortit (muunnettu).crf";
        // A dot at the start belongs to the name. Taken as the start of an extension, it would
        // leave nothing before " (muunnettu 3)".
        QTest::newRow("name that begins with a dot") << "/a/.kortit" << 3 << "/a/.kortit (muunnettu 3).crf";
        QTest::newRow("card file extension") << "/a/kortit.crf" << 1 << "/a/kortit (muunnettu).crf";
    }

    void convertedNames()
    {
        QFETCH(QString, jet);
        QFETCH(int, number);
        QFETCH(QString, expected);
        // The name is worked out from the path alone; these folders need not exist.
        QCOMPARE(ConvertedName::numbered(jet, number), expected);
    }

    void cancellingLeavesNoFile()
    {
        TestEnvironment env;
        JetCardMapping mapping;
        mapping.table = QStringLiteral("Customers");
        mapping.name(JetCardMapping::Title, QStringLiteral("CompanyName"));
        const QString target = env.path("kesken.crf");
        // Customers has 91 rows, so stopping at 10 falls in the middle of the work, when some
        // cards have already been read.
        StopAt stop(10);
        // The callback hands out a pointer to a local object, which therefore has to outlive the
        // conversion.
        const JetCardConversion::Result result =
            JetCardConversion::convert(jetTestFile("northwind-jet3.mdb"), target, mapping,
                                       [&](qint64) -> WalkProgress* { return &stop; });
        QCOMPARE(result.status, JetCardConversion::Result::Status::Cancelled);
        // Row 10 was the last one reported, so nothing asked for progress again after being told
        // to stop.
        QCOMPARE(stop.last, 10);
        QVERIFY(!QFileInfo::exists(target));
        // Looks for hidden files and for longer names that begin like the target, so a
        // half-written temporary file would be found too.
        QCOMPARE(QDir(env.path("")).entryList({"kesken*"}, QDir::Files | QDir::Hidden), QStringList());
    }

    // Status 0 means converted. 2 stands for a source, mapping or target that is turned down, and
    // 1 for a target that could not be written, here because its folder does not exist.
    void theCommandLineToolTellsByItsStatus_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("status");
        QTest::newRow("converted") << "northwind"
                                   << "uusi.crf"
                                   << "CategoryName" << 0;
        QTest::newRow("target exists") << "northwind"
                                       << "olemassa.crf"
                                       << "CategoryName" << 2;
        QTest::newRow("not a Jet file") << "kortisto"
                                        << "uusi.crf"
                                        << "CategoryName" << 2;
        QTest::newRow("missing file") << "puuttuu"
                                      << "uusi.crf"
                                      << "CategoryName" << 2;
        QTest::newRow("no such column") << "northwind"
                                        << "uusi.crf"
                                        << "Otsikko" << 2;
        QTest::newRow("folder missing") << "northwind"
                                        << "ei/ole/uusi.crf"
                                        << "CategoryName" << 1;
    }

    void theCommandLineToolTellsByItsStatus()
    {
        QFETCH(QString, source);
        QFETCH(QString, target);
        QFETCH(QString, title);
        QFETCH(int, status);
        TestEnvironment env;
        // Made for every row, not just the one that aims at it, so each run also shows that a
        // neighbouring card file is left alone.
        const QString existing = env.makeCardFile("olemassa.crf", QStringList{"Vanha"});
        const QByteArray existingBytes = fileBytes(existing);
        // The row's word picks the source: a real Jet file, a card file that exists but is no
        // database, or a path where nothing was made.
        const QString jet = source == "northwind"  ? jetTestFile("northwind-jet3.mdb")
                            : source == "kortisto" ? env.makeCardFile("kortisto.crf", QStringList{"Kortti"})
                                                   : env.path("puuttuu.mdb");
        JetCardMapping mapping;
        mapping.table = QStringLiteral("Categories");
        mapping.name(JetCardMapping::Title, title);
        mapping.name(JetCardMapping::Text, QStringLiteral("Description"));
        QCOMPARE(convertCommand(jet, env.path(target), mapping), status);
        // A successful run leaves the 8 categories, and the existing file keeps its one card. In
        // the other rows there is no target, which reads as 0 rows.
        QCOMPARE(TestEnvironment::rowsOf(env.path(target)).size(), status == 0                ? 8
                                                                   : target == "olemassa.crf" ? 1
                                                                                              : 0);
        QCOMPARE(fileBytes(existing), existingBytes);
    }

    void mappingThatDoesNotFitIsRefused_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("message");
        // An empty table name leaves the default, tietoa, which this database does not have. The
        // other rows name what they ask for.
        QTest::newRow("no table tietoa") << ""
                                         << ""
                                         << "Tiedostossa ei ole taulukkoa tietoa";
        // The message goes on to list the tables that do exist, so the user can correct the name.
        QTest::newRow("no such table") << "Tilaukset"
                                       << ""
                                       << "Siinä on taulukot: Order Details, Orders";
        QTest::newRow("no such column") << "Categories"
                                        << "Nimi"
                                        << "ei ole saraketta Nimi";
        // The column exists but holds binary data, so the message says that it has no text and not
        // that it is missing.
        QTest::newRow("a picture as title") << "Categories"
                                            << "Picture"
                                            << "ei ole tekstiä";
    }

    void mappingThatDoesNotFitIsRefused()
    {
        QFETCH(QString, table);
        QFETCH(QString, title);
        QFETCH(QString, message);
        TestEnvironment env;
        JetCardMapping mapping;
        // An empty string in the row means that the setter is not called, so the mapping keeps its
        // default and is not given an empty name.
        if (!table.isEmpty())
            mapping.table = table;
        if (!title.isEmpty())
            mapping.name(JetCardMapping::Title, title);
        const QString target = env.path("uusi.crf");
        const JetCardConversion::Result result =
            JetCardConversion::convert(jetTestFile("northwind-jet3.mdb"), target, mapping);
        QCOMPARE(result.status, JetCardConversion::Result::Status::Refused);
        QVERIFY2(result.message.contains(message), qPrintable(result.message));
        // A refusal must come without a target file, or the next attempt under the same name would
        // be turned down because it exists.
        QVERIFY(!QFileInfo::exists(target));
    }
};

MIRVANO_TEST_MAIN(TestJetConversion)
#include "tst_jetconversion.moc"
