#include "boundcards.h"
#include "cards/columnrangereader.h"
#include "cards/sqlitedatabase.h"
#include "databasefiles.h"
#include "rtf/rtf.h"
#include "testenvironment.h"
#include "testmain.h"

#include <QFileInfo>
#include <QTest>

#include <algorithm>

using namespace mirvano;
using namespace mirvano::test;

namespace {

// Cards whose fields are larger than a move or a walk reads whole, and where they are.
enum class Large {
    // The 8 KB file: every card's title made by the table as zeroblob(900000000).
    GeneratedTitle,
    // The middle card's text, stored as text.
    StoredText,
    // The same, stored as a blob.
    StoredBlob,
    // The middle card's text, stored as text in a table that also has a generated column, whose
    // stored bytes SQLite cannot be asked for in place.
    TextBesideGeneratedColumn,
};

const QString title = QStringLiteral("Sana");
const QString text = QStringLiteral("Tietoa");
const QString source = QStringLiteral("Tietolähde");

// RTF of at least `bytes` bytes, ending in a multi-byte character at every length a cut may take.
QByteArray longRtf(qsizetype bytes)
{
    QByteArray rtf = "{\\rtf1\\ansi kortisto ";
    const QByteArray words = QStringLiteral("ja tietokanta ovat hyvä päivä työ ").toUtf8();
    rtf.reserve(bytes + words.size() + 1);
    while (rtf.size() < bytes)
        rtf += words;
    return rtf + '}';
}

QString makeLargeFile(const TestEnvironment& env, Large kind, qsizetype bytes)
{
    if (kind == Large::GeneratedTitle) {
        return DatabaseFiles::make(env, QStringLiteral("Suuri.crf"),
                                   "CREATE TABLE tietoa (Sana GENERATED ALWAYS AS (zeroblob(900000000)) "
                                   "VIRTUAL, Tietoa TEXT, \"Tietolähde\" TEXT, Kuva TEXT, Temp1 TEXT);"
                                   "INSERT INTO tietoa (Tietoa, \"Tietolähde\") VALUES ('eka', 'a'), "
                                   "('toka', 'b'), ('kolmas', 'c');");
    }
    const char* schema =
        kind == Large::TextBesideGeneratedColumn
            ? "CREATE TABLE tietoa (Sana TEXT, Tietoa TEXT, \"Tietolähde\" TEXT, Kuva TEXT, Temp1 TEXT, "
              "pituus GENERATED ALWAYS AS (length(Sana)) VIRTUAL);"
            : "CREATE TABLE tietoa (Sana TEXT, Tietoa TEXT, \"Tietolähde\" TEXT, Kuva TEXT, Temp1 TEXT);";
    const QString path = DatabaseFiles::make(env, QStringLiteral("Suuri.crf"), schema);
    auto db = SqliteDatabase::open(path, nullptr);
    if (!db || !db->exec("INSERT INTO tietoa (Sana, Tietoa, \"Tietolähde\") VALUES ('A', 'eka', 'a'), "
                         "('B', 'toka', 'b'), ('C', 'kolmas', 'c')"))
        return QString();
    SqliteStatement update(*db, "UPDATE tietoa SET Tietoa = ? WHERE rowid = 2");
    const QByteArray value = longRtf(bytes);
    if (kind == Large::StoredBlob)
        update.bindBlob(1, value);
    else
        update.bind(1, QString::fromUtf8(value));
    update.step();
    return update.hasError() ? QString() : path;
}

QString largeField(Large kind)
{
    return kind == Large::GeneratedTitle ? title : text;
}

// The stored bytes of a field, read whole; the generated titles, which are all zero bytes and
// would take 900 MB each, as none.
QByteArray storedBytes(const QString& path, qint64 rowId, const QString& field)
{
    if (field == title)
        return QByteArray();
    auto db = SqliteDatabase::open(path, nullptr);
    if (!db)
        return "<no file>";
    SqliteStatement read(*db,
                         "SELECT CAST(" + sqlIdentifier(field) + " AS BLOB) FROM tietoa WHERE rowid = ?");
    read.bind(1, rowId);
    return read.step() ? read.columnBytes(0).toByteArray() : "<no row>";
}

qint64 rowCount(const QString& path)
{
    auto db = SqliteDatabase::open(path, nullptr);
    if (!db)
        return -1;
    SqliteStatement count(*db, "SELECT count(*) FROM tietoa");
    return count.step() ? count.columnInt64(0) : -1;
}

qint64 storedLength(const QString& path, qint64 rowId, const QString& field)
{
    auto db = SqliteDatabase::open(path, nullptr);
    if (!db)
        return -1;
    SqliteStatement read(*db, "SELECT length(CAST(" + sqlIdentifier(field) +
                                  " AS BLOB)) FROM tietoa WHERE rowid = ?");
    read.bind(1, rowId);
    return read.step() ? read.columnInt64(0) : -1;
}

// A card file with a large field and the name of that field.
struct LargeFile {
    LargeFile(Large kind, qsizetype bytes) : path(makeLargeFile(env, kind, bytes)), field(largeField(kind)) {}
    const TestEnvironment env;
    const QString path;
    const QString field;
};

void addLargeKinds()
{
    QTest::addColumn<Large>("kind");
    QTest::newRow("the 8 KB file's generated 900 MB titles") << Large::GeneratedTitle;
    QTest::newRow("a text stored as text") << Large::StoredText;
    QTest::newRow("a text stored as a blob") << Large::StoredBlob;
    QTest::newRow("a text in a table with a generated column") << Large::TextBesideGeneratedColumn;
}

} // namespace

class TestLargeFields : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theGeneratedFileIsSmall()
    {
        const TestEnvironment env;
        const QString path = makeLargeFile(env, Large::GeneratedTitle, 0);
        QVERIFY(!path.isEmpty());
        QVERIFY2(QFileInfo(path).size() <= qint64{16} * 1024,
                 qPrintable(QString::number(QFileInfo(path).size())));
        QCOMPARE(storedLength(path, 1, title), 900000000);
    }

    // A move reads a field past the bound only as far as the bound and says it showed a part; the
    // other fields and the cards around it are shown whole.
    void aMoveShowsALargeFieldInPart_data() { addLargeKinds(); }
    void aMoveShowsALargeFieldInPart()
    {
        QFETCH(Large, kind);
        const LargeFile file(kind, RecordNavigator::MaxShownFieldBytes + 5000);
        const QString& path = file.path;
        const QString& field = file.field;
        QVERIFY(!path.isEmpty());
        BoundCards cards;
        QVERIFY(cards.open(path));
        QVERIFY(cards.navigator.moveNext());
        const QByteArray stored = storedBytes(path, 2, field);
        QVERIFY(storedLength(path, 2, field) > RecordNavigator::MaxShownFieldBytes);
        const auto verifyShownInPart = [&] {
            QVERIFY(!cards.navigator.isShownWhole(field));
            const QByteArray shown = cards.navigator.boundValue(field).toUtf8();
            QVERIFY(shown.size() <= RecordNavigator::MaxShownFieldBytes);
            QVERIFY(stored.startsWith(shown));
            // Cut where a whole character ends, and as far as the bound where SQLite lets it be read.
            QVERIFY(!cards.navigator.boundValue(field).contains(QChar::ReplacementCharacter));
            if (kind == Large::StoredText || kind == Large::StoredBlob)
                QVERIFY(shown.size() > RecordNavigator::MaxShownFieldBytes - 4);
            QVERIFY(cards.navigator.isShownWhole(source));
            QCOMPARE(cards.source.value(), QStringLiteral("b"));
        };
        verifyShownInPart();
        QVERIFY(cards.navigator.moveNext());
        QCOMPARE(cards.navigator.isShownWhole(field), kind != Large::GeneratedTitle);
        QCOMPARE(cards.source.value(), QStringLiteral("c"));
        if (kind != Large::GeneratedTitle)
            QCOMPARE(cards.text.value(), QStringLiteral("kolmas"));
        QVERIFY(cards.navigator.movePrevious());
        verifyShownInPart();
        QVERIFY(cards.navigator.moveToRowId(2));
        verifyShownInPart();
    }

    // Whatever the user or the program changes, and whatever the user consents to, a field shown in
    // part keeps its whole stored value; only the change of such a field itself is refused.
    void aFieldShownInPartIsNeverWrittenBack_data()
    {
        QTest::addColumn<Large>("kind");
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("stored");
        for (const auto& large : {std::pair{"stored text", Large::StoredText},
                                  std::pair{"generated title", Large::GeneratedTitle}}) {
            const auto row = [&large](const char* what, const char* change, bool stored) {
                QTest::addRow("%s, %s", large.first, what)
                    << large.second << QString::fromLatin1(change) << stored;
            };
            row("the field changed", "field", false);
            row("the field changed and given back", "back", true);
            row("another field changed", "other", true);
            row("another field changed over a change elsewhere", "elsewhere", true);
            row("stored as a new card", "new", false);
        }
    }
    void aFieldShownInPartIsNeverWrittenBack()
    {
        QFETCH(Large, kind);
        QFETCH(QString, change);
        QFETCH(bool, stored);
        const LargeFile file(kind, RecordNavigator::MaxShownFieldBytes + 5000);
        const QString& path = file.path;
        const QString& field = file.field;
        QVERIFY(!path.isEmpty());
        const QByteArray before = storedBytes(path, 2, field);
        const qint64 lengthBefore = storedLength(path, 2, field);
        BoundCards cards;
        QVERIFY(cards.open(path));
        QVERIFY(cards.navigator.moveNext());
        const QString shown = cards.navigator.boundValue(field);
        const StoreConsent everything{true, true};
        bool done = false;
        if (change == QLatin1String("field")) {
            cards.navigator.changeBoundValue(field, shown + QStringLiteral("x"));
            done = cards.navigator.store(everything);
        } else if (change == QLatin1String("back")) {
            cards.navigator.changeBoundValue(field, shown + QStringLiteral("x"));
            cards.navigator.changeBoundValue(field, shown);
            done = cards.navigator.store();
        } else if (change == QLatin1String("other")) {
            cards.source.setText(QStringLiteral("uusi"));
            done = cards.navigator.store();
        } else if (change == QLatin1String("elsewhere")) {
            BoundCards other;
            QVERIFY(other.open(path));
            QVERIFY(other.navigator.moveNext());
            other.source.setText(QStringLiteral("toisen"));
            QVERIFY(other.navigator.store());
            cards.source.setText(QStringLiteral("uusi"));
            QVERIFY(!cards.navigator.store());
            QCOMPARE(cards.navigator.lastProblem(), RecordNavigator::StoreProblem::ChangedElsewhere);
            done = cards.navigator.store(everything);
        } else {
            done = cards.navigator.storeAsNew();
        }
        QCOMPARE(done, stored);
        if (!stored)
            QCOMPARE(cards.navigator.lastProblem(), RecordNavigator::StoreProblem::PartlyShown);
        QVERIFY(storedBytes(path, 2, field) == before);
        QCOMPARE(storedLength(path, 2, field), lengthBefore);
        QCOMPARE(rowCount(path), 3);
        if (change == QLatin1String("other") || change == QLatin1String("elsewhere"))
            QCOMPARE(QString::fromUtf8(storedBytes(path, 2, source)), QStringLiteral("uusi"));
        if (stored) {
            QVERIFY(!cards.navigator.isShownWhole(field));
            QCOMPARE(cards.navigator.boundValue(field), shown);
            // Nothing is left to write: moving on writes nothing either.
            QVERIFY(cards.navigator.moveNext());
            QVERIFY(storedBytes(path, 2, field) == before);
        }
    }

    // A walk gets a value past what the RTF reader reads as its first MaxWholeValue + 1 bytes, which
    // read as the whole would, and goes on over the cards after it.
    void aWalkReadsALargeValueOnlyAsFarAsTheReaderDoes_data() { addLargeKinds(); }
    void aWalkReadsALargeValueOnlyAsFarAsTheReaderDoes()
    {
        QFETCH(Large, kind);
        const LargeFile file(kind, ColumnRangeReader::MaxWholeValue + 5000);
        const QString& path = file.path;
        const QString& field = file.field;
        QVERIFY(!path.isEmpty());
        BoundCards cards;
        QVERIFY(cards.open(path));
        const QByteArray stored = storedBytes(path, 2, field);
        const auto walk = [&](ColumnRangeReader& reader, qint64 stopAt) {
            QList<qint64> rows;
            QByteArray large;
            qsizetype longest = 0;
            QVERIFY(reader.read(0, 10, [&](qint64 rowId, QByteArrayView value) {
                rows << rowId;
                longest = std::max(longest, value.size());
                if (rowId == 2)
                    large = value.toByteArray();
                return rowId != stopAt;
            }));
            QCOMPARE(rows, stopAt == 2 ? (QList<qint64>{1, 2}) : (QList<qint64>{1, 2, 3}));
            QVERIFY(longest <= ColumnRangeReader::MaxWholeValue + 1);
            QVERIFY(stored.startsWith(large));
            if (kind == Large::StoredText || kind == Large::StoredBlob) {
                QCOMPARE(large.size(), ColumnRangeReader::MaxWholeValue + 1);
                rtf::ReadResult whole;
                rtf::ReadResult part;
                QCOMPARE(rtf::plainText(large, part), rtf::plainText(stored, whole));
                QCOMPARE(part.error, rtf::ReadError::TooLarge);
                QCOMPARE(whole.error, rtf::ReadError::TooLarge);
            }
        };
        const std::unique_ptr<ColumnRangeReader> own =
            ColumnRangeReader::open(*cards.navigator.column(field));
        QVERIFY(own);
        walk(*own, 0);
        walk(*own, 2);
        QList<qint64> scanned;
        QVERIFY(cards.navigator.scan(field, 0, [&](qint64 rowId, QByteArrayView value) {
            scanned << rowId;
            return value.size() <= ColumnRangeReader::MaxWholeValue + 1;
        }));
        QCOMPARE(scanned, (QList<qint64>{1, 2, 3}));
    }
};

MIRVANO_TEST_MAIN(TestLargeFields)
#include "tst_largefields.moc"
