/*
 * Checks how failures of SQLite and the file system become a cause with a Finnish sentence, and
 * when SQLite's own words are added as detail. A table first feeds result codes straight to the
 * classifier. The later tests provoke real failures by storing, opening, copying, backing up and
 * writing a recovery file, then look at the failure or error text that the caller receives. Stores
 * go through a shared helper that loads the only card, changes its title and saves it.
 */
#include "cards/cardfilebackup.h"
#include "cards/recordnavigator.h"
#include "cards/recoveryfile.h"
#include "cards/sqlitedatabase.h"
#include "cards/sqlitefailure.h"
#include "databasefiles.h"
#include "readonlyfile.h"
#include "testenvironment.h"
#include "testmain.h"

#include <QTest>

#include <sqlite3.h>

#include <cerrno>

using namespace mirvano;
using namespace mirvano::test;

// Lets a cause be held in a QVariant, which is how a column of test data carries it.
Q_DECLARE_METATYPE(FailureCause)

namespace {
// The words of SQLite or the system (English) never stand in a message without the Finnish cause.
void verifyFinnishFirst(const QString& text, FailureCause cause)
{
    // A failing check returns from this helper only, so the calling test goes on, but it is still
    // recorded as failed.
    QVERIFY2(text.startsWith(Failure::sentence(cause)), qPrintable(text));
}

// Writes a changed title into the only card through the navigator, as a save does.
bool storeTitle(RecordNavigator& cards, TextFieldBinding& title, const QString& path)
{
    cards.bindField(QStringLiteral("Sana"), &title);
    cards.bind(path, QStringLiteral("tietoa"));
    // The title is changed only after the card is loaded, so that the store has a change to write.
    // False can come from the loading or from the store; lastFailure() tells the cause.
    if (!cards.reload())
        return false;
    title.setText(QStringLiteral("Muutettu"));
    return cards.store();
}
} // namespace

class TestSqliteFailure : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnvironment> m_env;

private Q_SLOTS:
    // Runs before every test and every data row, so each starts in a fresh environment and file
    // names such as kortit.crf can be used again. The new environment is made before the old one
    // is destroyed.
    void init() { m_env = std::make_unique<TestEnvironment>(); }

    // What each SQLite result code, with the errno behind it and SQLite's message, tells the user.
    void resultCodesBecomeCauses_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("systemErrno");
        QTest::addColumn<QString>("message");
        QTest::addColumn<FailureCause>("cause");
        // The detail stays empty where the cause says enough. It carries SQLite's message where a
        // name or rule in it helps, or where no cause fits.
        QTest::addColumn<QString>("detail");
        const QString none;
        QTest::newRow("full disk") << SQLITE_FULL << 0 << "database or disk is full" << FailureCause::DiskFull
                                   << none;
        // A general I/O error takes its cause from the errno: the same SQLite message means a full
        // disk with ENOSPC and a read-only mount with EROFS.
        QTest::newRow("write error, disk full")
            << SQLITE_IOERR_WRITE << ENOSPC << "disk I/O error" << FailureCause::DiskFull << none;
        QTest::newRow("fsync error, read-only mount")
            << SQLITE_IOERR_FSYNC << EROFS << "disk I/O error" << FailureCause::ReadOnlyMount << none;
        // With no errno to go by, an I/O error is put down to the device.
        QTest::newRow("read error, no errno")
            << SQLITE_IOERR_READ << 0 << "disk I/O error" << FailureCause::DeviceError << none;
        // SQLite gives the same code and words for each file it cannot open, so the errno alone
        // parts a missing file from a refused one.
        QTest::newRow("cannot open, missing folder")
            << SQLITE_CANTOPEN << ENOENT << "unable to open database file" << FailureCause::Missing << none;
        QTest::newRow("cannot open, no permission")
            << SQLITE_CANTOPEN << EACCES << "unable to open database file" << FailureCause::NoPermission
            << none;
        // Here the extended code decides: this row and the next have the same message and no
        // errno, but different causes.
        QTest::newRow("journal folder read-only")
            << SQLITE_READONLY_DIRECTORY << 0 << "attempt to write a readonly database"
            << FailureCause::ReadOnlyFolder << none;
        QTest::newRow("file removed while open")
            << SQLITE_READONLY_DBMOVED << 0 << "attempt to write a readonly database"
            << FailureCause::FileMoved << none;
        QTest::newRow("another program's lock")
            << SQLITE_BUSY << 0 << "database is locked" << FailureCause::Locked << none;
        QTest::newRow("a table locked")
            << SQLITE_LOCKED << 0 << "database table is locked" << FailureCause::Locked << none;
        QTest::newRow("not a database")
            << SQLITE_NOTADB << 0 << "file is not a database" << FailureCause::NotADatabase << none;
        QTest::newRow("damaged") << SQLITE_CORRUPT << 0 << "database disk image is malformed"
                                 << FailureCause::Damaged << none;
        QTest::newRow("out of memory")
            << SQLITE_NOMEM << 0 << "out of memory" << FailureCause::OutOfMemory << none;
        QTest::newRow("too big") << SQLITE_TOOBIG << 0 << "string or blob too big" << FailureCause::TooBig
                                 << none;
        // SQLITE_ERROR is a general code, so the wording of the message decides. Three wordings
        // about functions and one about collations lead to the same cause; other texts stay
        // Unknown.
        QTest::newRow("schema calls an unknown function")
            << SQLITE_ERROR << 0 << "unknown function: foo()" << FailureCause::SchemaFunction
            << "unknown function: foo()";
        QTest::newRow("schema calls a missing function")
            << SQLITE_ERROR << 0 << "no such function: foo" << FailureCause::SchemaFunction
            << "no such function: foo";
        QTest::newRow("schema calls an untrusted function")
            << SQLITE_ERROR << 0 << "unsafe use of foo()" << FailureCause::SchemaFunction
            << "unsafe use of foo()";
        QTest::newRow("schema names a missing collation")
            << SQLITE_ERROR << 0 << "no such collation sequence: oma" << FailureCause::SchemaFunction
            << "no such collation sequence: oma";
        QTest::newRow("a CHECK refuses") << SQLITE_CONSTRAINT_CHECK << 0 << "CHECK constraint failed: pituus"
                                         << FailureCause::SchemaRule << "CHECK constraint failed: pituus";
        QTest::newRow("another error keeps SQLite's words")
            << SQLITE_ERROR << 0 << "no such table: tietoa" << FailureCause::Unknown
            << "no such table: tietoa";
        // A code that is no failure must not bring its message along as detail.
        QTest::newRow("no failure") << SQLITE_DONE << 0 << "no more rows available" << FailureCause::Unknown
                                    << none;
    }

    void resultCodesBecomeCauses()
    {
        QFETCH(int, code);
        QFETCH(int, systemErrno);
        QFETCH(QString, message);
        QFETCH(FailureCause, cause);
        QFETCH(QString, detail);
        // No path is given, so code, errno and message alone decide. A plain SQLITE_READONLY also
        // needs the file and is tested on its own below.
        const Failure failure = SqliteFailure::classify(code, systemErrno, message, QString());
        QCOMPARE(failure.cause, cause);
        QCOMPARE(failure.detail, detail);
    }

    // A plain "read-only" from SQLite says which of file and mount refuses, as the system sees it.
    void aReadOnlyFileIsToldApartFromItsFolder()
    {
        const QString path = m_env->makeCardFile(QStringLiteral("suojattu.crf"), QStringList{"Kissa"});
        // The protection comes after the card file is written and has to last through the store
        // below.
        const ReadOnlyFile readOnly(path);
        // Some users and file systems let a write through in spite of the file's permissions. The
        // test would then fail for a reason outside the program, so it is skipped.
        if (!readOnly.isEnforced())
            QSKIP(qPrintable("read-only files are not enforced here: " + readOnly.whyNot()));
        // With no errno and no message, the path is all that is left to tell file, folder and
        // mount apart.
        QCOMPARE(SqliteFailure::classify(SQLITE_READONLY, 0, QString(), path).cause,
                 FailureCause::ReadOnlyFile);

        RecordNavigator cards;
        TextFieldBinding title;
        QVERIFY(!storeTitle(cards, title, path));
        QCOMPARE(cards.lastFailure().cause, FailureCause::ReadOnlyFile);
        // Without a detail the text is the sentence alone, with nothing in brackets after it.
        QCOMPARE(cards.lastFailure().text(), QStringLiteral("Tiedosto on kirjoitussuojattu."));
    }

    // A file whose own schema calls a function the program lacks: the write is refused and the
    // failure names the schema and the function, never a read-only file.
    void aSchemaFunctionIsNamed_data()
    {
        QTest::addColumn<QByteArray>("schema");
        QTest::newRow("CHECK") << QByteArray(
            "CREATE TABLE tietoa (Sana TEXT CHECK(foo(Sana)), Tietoa TEXT);");
        QTest::newRow("index on an expression") << QByteArray(
            "CREATE TABLE tietoa (Sana TEXT, Tietoa TEXT); CREATE INDEX i ON tietoa (foo(Sana));");
    }

    void aSchemaFunctionIsNamed()
    {
        QFETCH(QByteArray, schema);
        const QByteArray sql = schema + "INSERT INTO tietoa (Sana, Tietoa) VALUES ('Kissa', 'x');";
        // The function has to exist while the file is made, since the INSERT already evaluates the
        // CHECK or fills the index. The navigator's connection does not have it.
        const QString path = DatabaseFiles::makeWithFunction(*m_env, QStringLiteral("oma.crf"), sql, "foo");
        QVERIFY(!path.isEmpty());
        const QByteArray before = DatabaseFiles::bytesOf(path);
        RecordNavigator cards;
        TextFieldBinding title;
        QVERIFY(!storeTitle(cards, title, path));
        QCOMPARE(cards.lastFailure().cause, FailureCause::SchemaFunction);
        verifyFinnishFirst(cards.lastFailure().text(), FailureCause::SchemaFunction);
        // SQLite words this error in several ways, so only the function's name is looked for.
        QVERIFY2(cards.lastFailure().detail.contains(QStringLiteral("foo")),
                 qPrintable(cards.lastFailure().detail));
        // The refused write has not changed a byte of the file.
        QCOMPARE(DatabaseFiles::bytesOf(path), before);
    }

    void aRuleOfTheSchemaIsNamed()
    {
        // The title 'a' has length 1 and passes the rule, so the file can be made. "Muutettu" has
        // length 8 and breaks it.
        const QString path = DatabaseFiles::make(*m_env, QStringLiteral("lyhyt.crf"),
                                                 "CREATE TABLE tietoa (Sana TEXT CHECK(length(Sana) < 3), "
                                                 "Tietoa TEXT); INSERT INTO tietoa VALUES ('a', 'b');");
        QVERIFY(!path.isEmpty());
        RecordNavigator cards;
        TextFieldBinding title;
        QVERIFY(!storeTitle(cards, title, path));
        QCOMPARE(cards.lastFailure().cause, FailureCause::SchemaRule);
        // A detail follows the sentence in brackets. The CHECK has no name of its own, so SQLite
        // quotes its expression instead.
        QCOMPARE(cards.lastFailure().text(),
                 Failure::sentence(FailureCause::SchemaRule) +
                     QStringLiteral(" (CHECK constraint failed: length(Sana) < 3)"));
    }

    // The texts the program hands on from opening and copying are Finnish.
    void openingAndCopyingSayTheCauseInFinnish()
    {
        QString error;
        QVERIFY(!SqliteDatabase::open(m_env->path(QStringLiteral("puuttuu.crf")), &error));
        QCOMPARE(error, Failure::sentence(FailureCause::Missing));
        // An empty name gives the environment's folder itself, which exists but is not a file.
        QVERIFY(!SqliteDatabase::open(m_env->path(QString()), &error));
        QCOMPARE(error, Failure::sentence(FailureCause::NotAFile));
        const QString junk = m_env->makeFile(QStringLiteral("roska.crf"), QByteArray(4096, 'x'));
        const auto db = SqliteDatabase::open(junk, &error);
        // SQLite may read the header only at the first query, so the junk can be refused by open()
        // or by the query after it. Both are accepted.
        QVERIFY(!db || !db->exec("SELECT * FROM sqlite_master"));
        if (db)
            QCOMPARE(SqliteFailure::last(db->handle()).text(), Failure::sentence(FailureCause::NotADatabase));

        const QString cardFile = m_env->makeCardFile(QStringLiteral("kortit.crf"), QStringList{"Kissa"});
        const auto source = SqliteDatabase::open(cardFile, &error);
        QVERIFY(source);
        QVERIFY(!source->copyTo(m_env->path(QStringLiteral("eiole/kopio.crf")), {}, &error));
        // The text has words of its own before the cause, so only its end is compared.
        QVERIFY2(error.endsWith(Failure::sentence(FailureCause::Missing)), qPrintable(error));
    }

    // The backup's folder cannot be made where a file stands in the way ("cannot create the folder").
    void aBackupFolderThatCannotBeMadeIsSaidInFinnish()
    {
        const QString cardFile = m_env->makeCardFile(QStringLiteral("kortit.crf"), QStringList{"Kissa"});
        const QString blocker = m_env->makeFile(QStringLiteral("este"), "file");
        QString error;
        QVERIFY(!CardFileBackup::take(cardFile, blocker + QStringLiteral("/kopiot"), QDate(2024, 5, 1), {},
                                      &error));
        // A path below an ordinary file counts as Missing, the same cause as for a folder that is
        // not there.
        QVERIFY2(error.endsWith(Failure::sentence(FailureCause::Missing)), qPrintable(error));
    }

    // The edit's recovery file under a "folder" that is a file: the window is told why in Finnish.
    void aRecoveryFileThatCannotBeWrittenIsSaidInFinnish()
    {
        const QString blocker = m_env->makeFile(QStringLiteral("este"), "file");
        QString error;
        // An empty card is enough, as the path alone makes the write fail.
        QVERIFY(!RecoveryFile::write(blocker + QStringLiteral("/ikkuna.muokkaus"), KeptCard{}, &error));
        QCOMPARE(error, Failure::sentence(FailureCause::Missing));
    }
};

MIRVANO_TEST_GUILESS_MAIN(TestSqliteFailure)
#include "tst_sqlitefailure.moc"
