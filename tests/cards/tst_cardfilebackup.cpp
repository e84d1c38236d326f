/*
 * Checks that a copy of a card file is whole, is named by its source and day, is limited in
 * number, and that a failed or stopped copy leaves nothing behind. Most tests call
 * CardFileBackup::take with a fixed date and then look into the copy folder; one drives
 * DailyBackup and waits for its finished signal. init gives each test a new environment, a card
 * file of two cards and the path of the copy folder. Copies are judged by opening them again, not
 * only by what take returns.
 */
#include "cards/cardfilebackup.h"
#include "cards/sqlitedatabase.h"
#include "readonlyfile.h"
#include "testenvironment.h"
#include "testmain.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>

#include <atomic>
#include <memory>
#include <thread>

using namespace mirvano;
using namespace mirvano::test;

namespace {
const QDate firstDay(2026, 12, 1);

// Gives "ok" for a sound database, as SQLite's own check does, and otherwise a text that says what
// is wrong, so a failed comparison prints the cause.
QString integrityOf(const QString& path)
{
    QString error;
    // Read-only access keeps the check itself from changing the copy under test.
    const auto db = SqliteDatabase::open(path, &error, SqliteDatabase::Access::ReadOnly);
    if (!db)
        return error;
    SqliteStatement check(*db, "PRAGMA integrity_check");
    return check.step() ? check.columnText(0) : db->lastError();
}
} // namespace

class TestCardFileBackup : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<TestEnvironment>();
        m_cards = m_env->makeCardFile(QStringLiteral("kortit.crf"),
                                      {QStringLiteral("Eka"), QStringLiteral("Äiti")});
        // The folder is only named here, not made; a test that needs it beforehand makes it
        // itself.
        m_folder = m_env->path(QStringLiteral("varmuuskopiot"));
    }
    void cleanup() { m_env.reset(); }

    void copyIsAValidCardFileOfTheSameCards()
    {
        QString error;
        QVERIFY2(CardFileBackup::take(m_cards, m_folder, firstDay, {}, &error), qPrintable(error));
        const QString copy = QDir(m_folder).filePath(CardFileBackup::copyName(m_cards, firstDay));
        QVERIFY(copy.endsWith(QStringLiteral("-2026-12-01.crf")));
        QVERIFY(QFileInfo(copy).fileName().startsWith(QStringLiteral("kortit-")));
        QCOMPARE(integrityOf(copy), QStringLiteral("ok"));
        QCOMPARE(TestEnvironment::rowsOf(copy), TestEnvironment::rowsOf(m_cards));
        // Comparing the whole list, not just looking for the copy, also shows that no working file
        // is left beside it.
        QCOMPARE(QDir(m_folder).entryList(QDir::Files), QStringList{QFileInfo(copy).fileName()});
    }

    void copiesRotateAtSeven()
    {
        const QString other = m_env->makeCardFile(QStringLiteral("muu.crf"), {QStringLiteral("Muu")});
        QVERIFY(CardFileBackup::take(other, m_folder, firstDay, {}, nullptr));
        // Three more than are kept, so the three oldest must go. If seven are kept, days 0 to 9
        // are copied and days 3 to 9 remain.
        const int days = CardFileBackup::keptCopies + 3;
        for (int i = 0; i < days; ++i)
            QVERIFY(CardFileBackup::take(m_cards, m_folder, firstDay.addDays(i), {}, nullptr));
        const QStringList copies = CardFileBackup::copiesOf(m_folder, m_cards);
        QCOMPARE(copies.size(), CardFileBackup::keptCopies);
        // The newest stay, newest first.
        for (int i = 0; i < CardFileBackup::keptCopies; ++i) {
            // Index 0 must be the last day copied, firstDay + days - 1, and the last index
            // firstDay + 3.
            QCOMPARE(QFileInfo(copies[i]).fileName(),
                     CardFileBackup::copyName(m_cards, firstDay.addDays(days - 1 - i)));
            QCOMPARE(integrityOf(copies[i]), QStringLiteral("ok"));
        }
        // Another card file's copy is its own.
        QCOMPARE(CardFileBackup::copiesOf(m_folder, other).size(), 1);
    }

    // Both files are called kortit.crf and are copied on the same day into one folder, so a copy's
    // name must depend on more than the file name and the date, or one copy would replace the
    // other.
    void sameNameInAnotherFolderKeepsItsOwnCopies()
    {
        QDir().mkpath(m_env->path(QStringLiteral("toinen")));
        const QString twin =
            m_env->makeCardFile(QStringLiteral("toinen/kortit.crf"), {QStringLiteral("Kaksonen")});
        QVERIFY(CardFileBackup::take(m_cards, m_folder, firstDay, {}, nullptr));
        QVERIFY(CardFileBackup::take(twin, m_folder, firstDay, {}, nullptr));
        QCOMPARE(CardFileBackup::copiesOf(m_folder, m_cards).size(), 1);
        QCOMPARE(TestEnvironment::rowsOf(CardFileBackup::copiesOf(m_folder, twin).front()),
                 TestEnvironment::rowsOf(twin));
    }

    void copyTakenWhileAnotherWindowWritesIsConsistent()
    {
        // Enough cards for the copy to take many steps.
        QStringList titles;
        // Each title is repeated to make the rows long: "Kortti 12 " has 10 characters and gives a
        // title of 200.
        for (int i = 0; i < 300; ++i)
            titles << QStringLiteral("Kortti %1 ").arg(i).repeated(20);
        const QString big = m_env->makeCardFile(QStringLiteral("iso.crf"), titles);
        // Both are shared by the writer thread and the progress callback, hence atomic.
        std::atomic<bool> copying{true};
        std::atomic<int> commits{0};
        // Each write adds two cards in one transaction: a consistent copy holds an even count.
        std::thread writer([&] {
            QString error;
            const auto db = SqliteDatabase::open(big, &error);
            while (db && copying.load()) {
                SqliteTransaction transaction(*db);
                for (int i = 0; i < 2; ++i) {
                    SqliteStatement insert(*db, "INSERT INTO tietoa (Sana) VALUES (?)");
                    insert.bind(1, QStringLiteral("lisätty"));
                    insert.step();
                }
                // Only a transaction that really commits is counted, since the callback waits for
                // this number to change.
                if (transaction.commit())
                    ++commits;
            }
        });
        int steps = 0;
        QString error;
        const bool taken = CardFileBackup::take(
            big, m_folder, firstDay,
            [&](qint64, qint64) {
                // The first steps each wait for a write to land between them; then the writer stops
                // and the copy, started again, finishes.
                if (++steps <= 3) {
                    // Read afresh in each step, so the first three steps need three separate
                    // commits. The check for at least 3 commits below rests on this.
                    const int seen = commits.load();
                    while (commits.load() == seen)
                        std::this_thread::yield();
                } else {
                    copying = false;
                }
                return true;
            },
            &error, 8);
        // Needed when the copy ends before its fourth step: the writer would otherwise go on
        // looping and join would not return.
        copying = false;
        writer.join();
        QVERIFY2(taken, qPrintable(error));
        QVERIFY(commits.load() >= 3);
        const QString copy = CardFileBackup::copiesOf(m_folder, big).front();
        QCOMPARE(integrityOf(copy), QStringLiteral("ok"));
        const int copied = int(TestEnvironment::rowsOf(copy).size());
        QVERIFY(copied >= titles.size());
        // With 300 cards at the start, 306 in the copy means three whole transactions; 305 would
        // mean that half of one was copied.
        QCOMPARE((copied - int(titles.size())) % 2, 0);
    }

    void failedCopyLeavesNothing()
    {
        // A folder that cannot be written: the copy fails and no part of it stays.
        QDir().mkpath(m_folder);
        // Without write permission no file can be made in the folder, while read and execute still
        // let the test list it.
        QFile::setPermissions(m_folder, QFile::ReadOwner | QFile::ExeOwner);
        if (QFileInfo(m_folder).isWritable())
            QSKIP("running as a user that writes into read-only folders");
        QString error;
        QVERIFY(!CardFileBackup::take(m_cards, m_folder, firstDay, {}, &error));
        QVERIFY(!error.isEmpty());
        QCOMPARE(QDir(m_folder).entryList(QDir::Files | QDir::Hidden), QStringList());
        QFile::setPermissions(m_folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    void notACardFileIsNotCopied()
    {
        // The name has the right extension, so only the content can give the file away.
        const QString text = m_env->makeFile(QStringLiteral("teksti.crf"), "ei tietokanta");
        QString error;
        QVERIFY(!CardFileBackup::take(text, m_folder, firstDay, {}, &error));
        QCOMPARE(CardFileBackup::copiesOf(m_folder, text), QStringList());
        QCOMPARE(QDir(m_folder).entryList(QDir::Files | QDir::Hidden), QStringList());
    }

    void dailyCopyIsTakenOnceADay()
    {
        DailyBackup daily(m_folder);
        QDate today = firstDay;
        // The lambda refers to the local variable, so changing today below moves the date for the
        // same DailyBackup object.
        daily.setToday([&today] { return today; });
        QSignalSpy finished(&daily, &DailyBackup::finished);
        daily.cardFileOpened(m_cards);
        QVERIFY(daily.isRunning());
        // The copy is still running when cardFileOpened returns; QTRY_COMPARE runs the event loop
        // until the signal arrives.
        QTRY_COMPARE(finished.size(), 1);
        QVERIFY(finished.at(0).at(1).toBool());
        daily.cardFileOpened(m_cards);
        QVERIFY2(!daily.isRunning(), "a second opening on the same day copies nothing");
        today = today.addDays(1);
        daily.cardFileOpened(m_cards);
        QTRY_COMPARE(finished.size(), 2);
        QCOMPARE(CardFileBackup::copiesOf(m_folder, m_cards).size(), 2);
    }

    void stoppedCopyLeavesNothing()
    {
        // An earlier copy is made first, so the comparison below also shows that stopping the next
        // day's copy does not touch it.
        QVERIFY(CardFileBackup::take(m_cards, m_folder, firstDay, {}, nullptr));
        const QStringList before = QDir(m_folder).entryList(QDir::Files | QDir::Hidden);
        QString error;
        QVERIFY(!CardFileBackup::take(
            m_cards, m_folder, firstDay.addDays(1), [](qint64, qint64) { return false; }, &error, 1));
        QCOMPARE(QDir(m_folder).entryList(QDir::Files | QDir::Hidden), before);
    }

private:
    std::unique_ptr<TestEnvironment> m_env;
    QString m_cards;
    QString m_folder;
};

MIRVANO_TEST_MAIN(TestCardFileBackup)
#include "tst_cardfilebackup.moc"
