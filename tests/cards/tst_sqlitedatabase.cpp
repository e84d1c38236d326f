/*
 * Checks the SQLite wrapper against real files: how a database is opened and configured, how
 * statements bind, step and report errors, and how transactions hold and release the write lock.
 * Each test makes its own file through the environment or the database file helper, opens it with
 * SqliteDatabase and compares what comes back from queries or from SQLite's own settings. One
 * environment serves the whole run, so tests share a folder and keep apart by using different file
 * names. Tests with a data function run once for each of its rows.
 */
#include "cards/sqlitedatabase.h"
#include "databasefiles.h"
#include "testenvironment.h"
#include "testmain.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <sqlite3.h>

using namespace mirvano;
using namespace mirvano::test;

namespace {

// Every value of column 0 of a query, as text.
QStringList column(SqliteDatabase& db, const QByteArray& sql)
{
    // An invalid statement steps false at once, so a refused query gives an empty list just as a
    // query without rows does.
    QStringList values;
    SqliteStatement query(db, sql);
    while (query.step())
        values << query.columnText(0);
    return values;
}

} // namespace

class SqliteDatabaseTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void openNeverCreates_data();
    void openNeverCreates();
    void pathThatLooksLikeUriOpensThatFile();
    void boundTextRoundTrips_data();
    void boundTextRoundTrips();
    void identifierQuoting();
    void transactionRollsBackUnlessCommitted();
    void invalidStatementReportsError();
    void findTableIgnoresCase();
    void storesWithFullSync();
    void nothingTheFileCarriesRuns_data();
    void nothingTheFileCarriesRuns();
    void aValueTooBigToBindWritesNothing_data();
    void aValueTooBigToBindWritesNothing();

private:
    // Lives as long as the test object, so files made by one test are still in the folder when the
    // next one runs.
    TestEnvironment m_env;
};

void SqliteDatabaseTest::initTestCase()
{
    // A failure here stops the run before any other test, so a wrong program folder shows up as
    // one clear message.
    QVERIFY2(QFile::exists(m_env.programFolder() + QStringLiteral("/kort.dat")),
             "no kort.dat in the test's program folder: run the test through ctest");
}

void SqliteDatabaseTest::openNeverCreates_data()
{
    QTest::addColumn<QString>("name");
    // The first row lacks just the file, the second also lacks the folder it would be in.
    QTest::newRow("missing file") << QStringLiteral("ei-ole.crf");
    QTest::newRow("missing folder") << QStringLiteral("ei-kansiota/kortit.crf");
}

void SqliteDatabaseTest::openNeverCreates()
{
    QFETCH(QString, name);
    const QString path = m_env.path(name);
    const QDir folder(m_env.path(QString()));
    // The listing taken before the open is compared with one taken after, which also catches a new
    // folder or a side file under another name.
    const QStringList before = folder.entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    QString error;

    QVERIFY(!SqliteDatabase::open(path, &error));

    QVERIFY(!error.isEmpty());
    QVERIFY(!QFileInfo::exists(path));
    QCOMPARE(folder.entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
}

void SqliteDatabaseTest::pathThatLooksLikeUriOpensThatFile()
{
    // SQLite here takes names starting with "file:" as URIs; a relative card-file name must not be one.
    const QString name = QStringLiteral("file:kortit.crf?mode=memory");
    QVERIFY(!m_env.makeCardFile(name, {QStringLiteral("Kortti")}).isEmpty());
    const QString previous = QDir::currentPath();
    // The name has to reach open() as a relative one: with the folder in front it would no longer
    // start with "file:". The old working directory is set back before the result is checked,
    // since a failing check leaves the function at once.
    QVERIFY(QDir::setCurrent(m_env.path(QString())));

    QString error;
    auto db = SqliteDatabase::open(name, &error);
    QVERIFY(QDir::setCurrent(previous));

    QVERIFY2(db, qPrintable(error));
    // Read as a URI, the name would give an empty database in memory without this table. Finding
    // the card shows that the whole name was taken as a path.
    QCOMPARE(column(*db, "SELECT Sana FROM tietoa"),
             QStringList{TestEnvironment::rtfOf(QStringLiteral("Kortti"))});
    // The name was not cut at the question mark either.
    QVERIFY(!QFileInfo::exists(m_env.path(QStringLiteral("file:kortit.crf"))));
}

void SqliteDatabaseTest::boundTextRoundTrips_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("apostrophe") << QStringLiteral("O'Brien's");
    QTest::newRow("SQL in a value") << QStringLiteral("x'); DROP TABLE tietoa; --");
    QTest::newRow("Finnish letters") << QStringLiteral("Äänekoski, Öljymäki, Åland");
    // This character is a surrogate pair in UTF-16 and four bytes in UTF-8, so a conversion that
    // goes unit by unit would break it.
    QTest::newRow("outside the BMP") << QStringLiteral("kortti \U0001F4C7");
    QTest::newRow("RTF") << QStringLiteral("{\\rtf1\\ansi \\u228?iti\\par }");
    // A null QString has to arrive as empty text and not as NULL.
    QTest::newRow("empty") << QString();
}

void SqliteDatabaseTest::boundTextRoundTrips()
{
    QFETCH(QString, text);
    const QString file = m_env.makeCardFile(QStringLiteral("arvot.crf"), QStringList());
    auto db = SqliteDatabase::open(file, nullptr);
    QVERIFY(db);
    {
        SqliteStatement insert(*db, "INSERT INTO tietoa (Sana) VALUES (?)");
        insert.bind(1, text);
        // An INSERT gives no row, so a false step() can mean success or failure. Only done()
        // without an error means that the row was written.
        QVERIFY(!insert.step() && !insert.hasError() && insert.done());
    }
    SqliteStatement query(*db, "SELECT Sana, length(Sana) FROM tietoa WHERE Sana = ?");
    // The same text is bound again as the search value. Were the empty text bound as NULL, the
    // comparison would match no row, since NULL equals nothing in SQL.
    query.bind(1, text);

    QVERIFY(query.step());
    QCOMPARE(query.columnText(0), text);
    QCOMPARE(query.columnBytes(0), QByteArrayView(text.toUtf8()));
    QVERIFY(!query.columnIsNull(0));
    QVERIFY(!query.step());
    // The data rows reuse one file name, so the count of 1 also needs makeCardFile to start each
    // of them with an empty table. For the value with SQL in it, the count shows that the table
    // was not dropped.
    QCOMPARE(column(*db, "SELECT count(*) FROM tietoa"), QStringList{QStringLiteral("1")});
}

void SqliteDatabaseTest::identifierQuoting()
{
    QCOMPARE(sqlIdentifier(QStringLiteral("Tietolähde")), QByteArray("\"Tietolähde\""));
    // A double quote inside a name stays part of the name.
    const QString odd = QStringLiteral("a\"b");
    // Inside a quoted SQL name a double quote is written twice, so the column a"b is declared as
    // "a""b".
    const QString file =
        DatabaseFiles::make(m_env, QStringLiteral("nimet.db"), "CREATE TABLE t (\"a\"\"b\" TEXT);");
    QVERIFY(!file.isEmpty());
    auto db = SqliteDatabase::open(file, nullptr);
    QVERIFY(db->exec("INSERT INTO t VALUES ('arvo')"));
    // SQLite may take a quoted name that matches no column as a string. Getting the stored value
    // back, and not the name, shows that the column was found.
    QCOMPARE(column(*db, "SELECT " + sqlIdentifier(odd) + " FROM t"), QStringList{QStringLiteral("arvo")});
}

void SqliteDatabaseTest::transactionRollsBackUnlessCommitted()
{
    const QString file = m_env.makeCardFile(QStringLiteral("tapahtumat.crf"), QStringList());
    auto db = SqliteDatabase::open(file, nullptr);
    {
        SqliteTransaction transaction(*db);
        QVERIFY(transaction.isActive());
        QVERIFY(db->exec("INSERT INTO tietoa (Sana) VALUES ('kesken')"));
        // Another connection cannot start writing while this one holds the write lock.
        auto other = SqliteDatabase::open(file, nullptr);
        // Without a wait the second connection gives up at once instead of holding up the test.
        QVERIFY(other->exec("PRAGMA busy_timeout = 0"));
        SqliteTransaction blocked(*other);
        // The second transaction fails as it starts, so the write lock is asked for at the start
        // and not at the first write.
        QVERIFY(!blocked.isActive());
    }
    // Leaving the block without a commit has undone the insert.
    QCOMPARE(column(*db, "SELECT Sana FROM tietoa"), QStringList());
    {
        SqliteTransaction transaction(*db);
        QVERIFY(db->exec("INSERT INTO tietoa (Sana) VALUES ('valmis')"));
        QVERIFY(transaction.commit());
        QVERIFY(!transaction.isActive());
        // A transaction commits once; a second call finds nothing open and returns false.
        QVERIFY(!transaction.commit());
    }
    // A new connection sees only what was committed to the file.
    auto reader = SqliteDatabase::open(file, nullptr);
    QCOMPARE(column(*reader, "SELECT Sana FROM tietoa"), QStringList{QStringLiteral("valmis")});
}

void SqliteDatabaseTest::invalidStatementReportsError()
{
    const QString file = m_env.makeCardFile(QStringLiteral("virhe.crf"), QStringList());
    auto db = SqliteDatabase::open(file, nullptr);
    // The unknown column is found when the statement is prepared. The statement can still be
    // stepped: it returns false and keeps the error, so a caller that checks only after stepping
    // learns of it too.
    SqliteStatement query(*db, "SELECT Puuttuva FROM tietoa");

    QVERIFY(!query.isValid());
    QVERIFY(!query.step());
    QVERIFY(query.hasError());
    QVERIFY(db->lastError().contains(QLatin1String("Puuttuva")));
}

void SqliteDatabaseTest::findTableIgnoresCase()
{
    const QString file =
        DatabaseFiles::make(m_env, QStringLiteral("taulut.db"),
                            "CREATE TABLE TIETOA (Sana TEXT); CREATE VIEW mallit AS SELECT 1;");
    auto db = SqliteDatabase::open(file, nullptr);

    // The result is the name as the file spells it, not as the caller asked for it.
    QCOMPARE(db->findTable(QStringLiteral("tietoa")), QStringLiteral("TIETOA"));
    QCOMPARE(db->findTable(QStringLiteral("TieToa")), QStringLiteral("TIETOA"));
    QCOMPARE(db->findTable(QStringLiteral("mallit")), QString()); // a view is not a table
    // Only the whole name matches: "tieto" is the start of TIETOA and finds nothing.
    QCOMPARE(db->findTable(QStringLiteral("tieto")), QString());
}

void SqliteDatabaseTest::storesWithFullSync()
{
    const QString file = m_env.makeCardFile(QStringLiteral("synkka.crf"), QStringList());
    auto db = SqliteDatabase::open(file, nullptr);

    // 2 is FULL: a commit is on disk before it returns.
    QCOMPARE(column(*db, "PRAGMA synchronous"), QStringList{QStringLiteral("2")});
    // In this mode a commit is complete when the rollback journal is deleted.
    QCOMPARE(column(*db, "PRAGMA journal_mode"), QStringList{QStringLiteral("delete")});
}

// A file's own trigger and view do nothing on any connection the program opens, which is defensive,
// trusts no function of the schema and loads no extension; a TEMP trigger the program makes on the
// connection itself still runs (SQLite 3.35 and later).
void SqliteDatabaseTest::nothingTheFileCarriesRuns_data()
{
    QTest::addColumn<bool>("readOnly");
    QTest::newRow("read and write") << false;
    QTest::newRow("read only") << true;
}

void SqliteDatabaseTest::nothingTheFileCarriesRuns()
{
    QFETCH(bool, readOnly);
    const QString file = DatabaseFiles::make(
        m_env, QStringLiteral("vieras.crf"),
        "CREATE TABLE tietoa (Sana TEXT, Tietoa TEXT, \"Tietolähde\" TEXT, Kuva TEXT, Temp1 TEXT);"
        "INSERT INTO tietoa (Sana) VALUES ('yksi'), ('kaksi');"
        "CREATE TABLE loki (rivi);"
        "CREATE TRIGGER tyhjentaja AFTER UPDATE ON tietoa BEGIN DELETE FROM tietoa; END;"
        "CREATE VIEW kaikki AS SELECT Sana FROM tietoa;");
    QVERIFY(!file.isEmpty());
    const auto db = SqliteDatabase::open(
        file, nullptr, readOnly ? SqliteDatabase::Access::ReadOnly : SqliteDatabase::Access::ReadWrite);
    QVERIFY(db);
    const auto setting = [&db](int option) {
        // A new value of -1 changes nothing and only reports the current one. The start value is
        // neither 0 nor 1, so a call that fails cannot pass for a setting.
        int now = -1;
        sqlite3_db_config(db->handle(), option, -1, &now);
        return now;
    };
    QCOMPARE(setting(SQLITE_DBCONFIG_DEFENSIVE), 1);
    QCOMPARE(setting(SQLITE_DBCONFIG_ENABLE_TRIGGER), 0);
    QCOMPARE(setting(SQLITE_DBCONFIG_ENABLE_VIEW), 0);
    QCOMPARE(setting(SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION), 0);
    QCOMPARE(column(*db, "PRAGMA trusted_schema"), QStringList{QStringLiteral("0")});
    // The file's view is not read.
    QVERIFY(!SqliteStatement(*db, "SELECT * FROM kaikki").isValid());
    // What follows writes, which a read-only connection cannot do.
    if (readOnly)
        return;
    QVERIFY(db->exec("CREATE TEMP TRIGGER oma AFTER UPDATE ON main.tietoa BEGIN INSERT INTO loki VALUES "
                     "(NEW.rowid); END"));
    QVERIFY(db->exec("UPDATE tietoa SET Sana = 'muutettu' WHERE rowid = 1"));
    QCOMPARE(column(*db, "SELECT Sana FROM tietoa ORDER BY rowid"),
             (QStringList{QStringLiteral("muutettu"), QStringLiteral("kaksi")}));
    // A single 1 means that the program's own trigger ran once, for the row with rowid 1.
    QCOMPARE(column(*db, "SELECT rivi FROM loki"), QStringList{QStringLiteral("1")});
}

MIRVANO_TEST_GUILESS_MAIN(SqliteDatabaseTest)
#include "tst_sqlitedatabase.moc"

void SqliteDatabaseTest::aValueTooBigToBindWritesNothing_data()
{
    QTest::addColumn<bool>("asBlob");
    QTest::newRow("text") << false;
    QTest::newRow("blob") << true;
}

// SQLite refuses a value past its length limit at the bind and leaves the parameter NULL: the
// statement must fail instead of writing NULL over the user's text.
void SqliteDatabaseTest::aValueTooBigToBindWritesNothing()
{
    QFETCH(bool, asBlob);
    const QString file = m_env.makeCardFile(QStringLiteral("raja.crf"), QStringList{QStringLiteral("Vanha")});
    auto db = SqliteDatabase::open(file, nullptr);
    QVERIFY(db);
    // The limit holds for this connection only and is set after the card was stored. The old title
    // is 18 bytes and can still be read; the new value of 200 bytes is over the limit of 100.
    sqlite3_limit(db->handle(), SQLITE_LIMIT_LENGTH, 100);
    SqliteStatement update(*db, "UPDATE tietoa SET Sana = ?");
    QVERIFY(update.isValid());
    const QByteArray big(200, 'x');
    if (asBlob)
        update.bindBlob(1, big);
    else
        update.bind(1, QString::fromLatin1(big));
    // The bind calls return nothing that is checked here: the refused bind comes out at step(),
    // which must not run the UPDATE.
    QVERIFY(!update.step());
    QVERIFY(update.hasError());
    QCOMPARE(column(*db, "SELECT Sana FROM tietoa"), QStringList{QStringLiteral("{\\rtf1\\ansi Vanha}")});
    // A reset statement takes a value that fits.
    update.reset();
    update.bind(1, QStringLiteral("Uusi"));
    QVERIFY(!update.step());
    QVERIFY(!update.hasError());
    QCOMPARE(column(*db, "SELECT Sana FROM tietoa"), QStringList{QStringLiteral("Uusi")});
}
