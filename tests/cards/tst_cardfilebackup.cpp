/*
 * Checks how dated backup copies of a card file are taken, rotated, kept private, refused and
 * cleaned up, on real files in an environment that init makes anew for each test. Many tests call
 * CardFileBackup::take with a fixed date and then look at the folder through copiesOf, rowsOf and
 * integrityOf. The daily ones drive DailyBackup through cardFileOpened, with the day and the disk
 * space supplied by the test, and wait for its finished or skipped signal. One test forks a child
 * that dies in the middle of a copy, and one writes to the card file from a second thread.
 */
#include "cards/cardfilebackup.h"
#include "cards/copyinprogress.h"
#include "cards/dailybackup.h"
#include "cards/sqlitedatabase.h"
#include "filemodes.h"
#include "readonlyfile.h"
#include "testenvironment.h"
#include "testmain.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>

#include <atomic>
#include <csignal>
#include <memory>
#include <thread>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace mirvano;
using namespace mirvano::test;

namespace {
// A fixed day makes the names of the copies known beforehand: a copy of kortit.crf taken on it
// ends in -2026-12-01.crf.
const QDate firstDay(2026, 12, 1);

// Gives SQLite's own verdict, which is "ok" for a sound file, and otherwise an error text, so a
// failed comparison with "ok" prints the reason. The file is opened read-only so that the check
// does not write to the copy it judges.
QString integrityOf(const QString& path)
{
    QString error;
    const auto db = SqliteDatabase::open(path, &error, SqliteDatabase::Access::ReadOnly);
    if (!db)
        return error;
    SqliteStatement check(*db, "PRAGMA integrity_check");
    return check.step() ? check.columnText(0) : db->lastError();
}

// One more card, as a save in the window adds it.
void addCard(const QString& cardFile, const QString& title)
{
    const auto db = SqliteDatabase::open(cardFile, nullptr);
    // A failing QVERIFY returns from this helper alone: the test is marked as failed, but the slot
    // that called it runs on.
    QVERIFY(db);
    SqliteStatement insert(*db, "INSERT INTO tietoa (Sana) VALUES (?)");
    insert.bind(1, title);
    // An INSERT yields no row to read, so done is asked as well when step answers false.
    QVERIFY(insert.step() || insert.done());
}

// A disk with room for every copy, whatever the machine's own disk has.
void giveRoom(DailyBackup& daily)
{
    // Half of the disk is free: 1 << 40 bytes out of 1 << 41, far above the tenth at which a copy
    // is skipped. The casts to qint64 are needed because shifting an int by 40 would overflow it.
    daily.setSpaceProbe([](const QString&) { return DiskSpace{qint64(1) << 40, qint64(1) << 41}; });
}

// A daily backup of the test's folder on the days the test turns, its disk with room.
struct DayByDay {
    explicit DayByDay(const QString& folder) : daily(folder)
    {
        giveRoom(daily);
        // The lambda reads the member at each call, so a test moves to another day by assigning
        // today.
        daily.setToday([this] { return today; });
    }
    // Declared before the spies because members are constructed in this order, and each spy
    // connects to a daily that must exist already.
    DailyBackup daily;
    QDate today = firstDay;
    QSignalSpy finished{&daily, &DailyBackup::finished};
    QSignalSpy skipped{&daily, &DailyBackup::skipped};
};

// Lists hidden and system entries too, so that a leftover with an unusual name or a dangling link
// is not overlooked.
QStringList everythingIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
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
        // Only the path is set here; the folder itself does not exist until a backup or the test
        // makes it.
        m_folder = m_env->path(QStringLiteral("varmuuskopiot"));
    }
    void cleanup() { m_env.reset(); }

    // Follows one plain backup through: its dated name, SQLite's integrity check, the same rows as
    // the source, and a folder that holds nothing besides the copy.
    void copyIsAValidCardFileOfTheSameCards()
    {
        QString error;
        QVERIFY2(CardFileBackup::take(m_cards, m_folder, firstDay, {}, &error), qPrintable(error));
        const QString copy = QDir(m_folder).filePath(CardFileBackup::copyName(m_cards, firstDay));
        // These two checks pin the beginning and the end of the name; what may stand between them
        // is left open.
        QVERIFY(copy.endsWith(QStringLiteral("-2026-12-01.crf")));
        QVERIFY(QFileInfo(copy).fileName().startsWith(QStringLiteral("kortit-")));
        QCOMPARE(integrityOf(copy), QStringLiteral("ok"));
        QCOMPARE(TestEnvironment::rowsOf(copy), TestEnvironment::rowsOf(m_cards));
        // Comparing the whole listing, not just looking for the copy, also shows that no working
        // file stays behind.
        QCOMPARE(QDir(m_folder).entryList(QDir::Files), QStringList{QFileInfo(copy).fileName()});
    }

    void copiesRotateAtSeven()
    {
        // Room for any number of copies by size: the count alone bounds them.
        BackupBound byCount;
        byCount.sizeTimes = 100;
        const QString other = m_env->makeCardFile(QStringLiteral("muu.crf"), {QStringLiteral("Muu")});
        // The other card file's copy is put into the same folder first, so the rotation of the
        // kortit copies has a chance to remove it by mistake.
        QVERIFY(CardFileBackup::take(other, m_folder, firstDay, {}, nullptr));
        // Three days more than are kept, so the three oldest copies must be gone in the end.
        const int days = CardFileBackup::keptCopies + 3;
        for (int i = 0; i < days; ++i) {
            QVERIFY(CardFileBackup::take(m_cards, m_folder, firstDay.addDays(i), {}, nullptr,
                                         CardFileBackup::pagesPerStep, byCount));
        }
        const QStringList copies = CardFileBackup::copiesOf(m_folder, m_cards);
        QCOMPARE(copies.size(), CardFileBackup::keptCopies);
        // The newest stay, newest first.
        for (int i = 0; i < CardFileBackup::keptCopies; ++i) {
            // Were keptCopies 7, days would be 10: index 0 is then the copy of firstDay + 9, 10
            // December, and index 6 that of firstDay + 3, 4 December.
            QCOMPARE(QFileInfo(copies[i]).fileName(),
                     CardFileBackup::copyName(m_cards, firstDay.addDays(days - 1 - i)));
            QCOMPARE(integrityOf(copies[i]), QStringLiteral("ok"));
        }
        // Another card file's copy is its own.
        QCOMPARE(CardFileBackup::copiesOf(m_folder, other).size(), 1);
    }

    void copiesTakeAtMostAFewTimesTheCardFileSize()
    {
        // A card file that grew: its older, smaller copies fit more of them in the bound.
        const BackupBound bound;
        // Six copies of a file that does not change are all of about its size, so the default
        // bound leaves sizeTimes of them and drops the oldest.
        for (int day = 0; day < 6; ++day)
            QVERIFY(CardFileBackup::take(m_cards, m_folder, firstDay.addDays(day), {}, nullptr));
        QStringList copies = CardFileBackup::copiesOf(m_folder, m_cards);
        QCOMPARE(copies.size(), bound.sizeTimes);
        QCOMPARE(QFileInfo(copies.front()).fileName(),
                 CardFileBackup::copyName(m_cards, firstDay.addDays(5)));
        qint64 total = 0;
        for (const QString& copy : copies)
            total += QFileInfo(copy).size();
        QVERIFY(total <= bound.sizeTimes * QFileInfo(m_cards).size());

        // A card file far bigger than its earlier copies keeps up to the count.
        BackupBound roomy;
        roomy.sizeTimes = 100;
        QStringList titles;
        // Each title is repeated twenty times, about 220 characters for the shortest, so 400 of
        // them make a file many times the size of one with a single short card.
        for (int i = 0; i < 400; ++i)
            titles << QStringLiteral("Kasvanut %1 ").arg(i).repeated(20);
        const QString grown = m_env->makeCardFile(QStringLiteral("kasvaa.crf"), {QStringLiteral("Pieni")});
        // Nine copies of the still small file; the roomy bound keeps the size rule from thinning
        // them out before the file grows.
        for (int day = 0; day < 9; ++day) {
            QVERIFY(CardFileBackup::take(grown, m_folder, firstDay.addDays(day), {}, nullptr,
                                         CardFileBackup::pagesPerStep, roomy));
        }
        // The big file takes the small one's place under the same path, so the earlier copies
        // still count as copies of it. QFile::copy does not overwrite, hence the removal first.
        QFile::remove(grown);
        QFile::copy(m_env->makeCardFile(QStringLiteral("iso.crf"), titles), grown);
        // This tenth copy is taken with the default bound again. The old copies are small beside
        // the new one, so their sizes fit and the number of copies is what limits them.
        QVERIFY(CardFileBackup::take(grown, m_folder, firstDay.addDays(9), {}, nullptr));
        copies = CardFileBackup::copiesOf(m_folder, grown);
        QCOMPARE(copies.size(), bound.copies);
        QCOMPARE(QFileInfo(copies.front()).size(), QFileInfo(grown).size());
    }

    // The modes are octal. The copy should get the row's mode with reading and writing by the
    // owner added: 0600, 0640 and 0644 stay as they are, and 0400 becomes 0600.
    void privateCardFileHasPrivateBackups_data()
    {
        QTest::addColumn<int>("cardFileMode");
        QTest::newRow("only the owner") << 0600;
        QTest::newRow("the owner and the group") << 0640;
        QTest::newRow("everyone reads") << 0644;
        QTest::newRow("read-only for the owner") << 0400;
    }
    void privateCardFileHasPrivateBackups()
    {
        QFETCH(int, cardFileMode);
        // A user who lets everyone read their new files.
        const ScopedUmask umask(022);
        QVERIFY(::chmod(QFile::encodeName(m_cards).constData(), mode_t(cardFileMode)) == 0);
        // None of these three levels exists yet, so take has to make each of them.
        const QString folder = m_env->path(QStringLiteral("uusi/Mirvano/varmuuskopiot"));
        QString error;
        QVERIFY2(CardFileBackup::take(m_cards, folder, firstDay, {}, &error), qPrintable(error));
        const QString copy = CardFileBackup::copiesOf(folder, m_cards).front();
        // Nobody reads the copy who could not read the card file; the owner can always read it.
        QCOMPARE(modeOf(copy), mode_t(cardFileMode) | S_IRUSR | S_IWUSR);
        // New folders are for the owner alone whatever the card file's mode. Under this umask a
        // folder made with 0777 would come out as 0755.
        for (const QString& made : {QStringLiteral("uusi"), QStringLiteral("uusi/Mirvano"),
                                    QStringLiteral("uusi/Mirvano/varmuuskopiot")})
            QCOMPARE(modeOf(m_env->path(made)), mode_t(0700));
        QCOMPARE(TestEnvironment::rowsOf(copy), TestEnvironment::rowsOf(m_cards));
    }

    void openBackupFolderIsNarrowedToItsOwner()
    {
        // A user who lets everyone read their new files.
        const ScopedUmask umask(022);
        QVERIFY(QDir().mkpath(m_folder));
        // Set outright, so the folder starts at 0755 whatever mkpath gave it; take must narrow a
        // folder that exists already, not just one it makes itself.
        QVERIFY(::chmod(QFile::encodeName(m_folder).constData(), 0755) == 0);
        QVERIFY(CardFileBackup::take(m_cards, m_folder, firstDay, {}, nullptr));
        QCOMPARE(modeOf(m_folder), mode_t(0700));
    }

    // The backup folder's path is a symbolic link to another folder. Both ways in must refuse it,
    // take with an error text and DailyBackup with a skipped signal, and the folder behind the
    // link must keep its contents and its mode.
    void linkedBackupFolderIsRefused()
    {
        const QString elsewhere = m_env->path(QStringLiteral("muualla"));
        QVERIFY(QDir().mkpath(elsewhere));
        // Read before the backup is tried, to show at the end that the narrowing to the owner does
        // not reach through the link.
        const mode_t elsewhereMode = modeOf(elsewhere);
        QVERIFY(QFile::link(elsewhere, m_folder));
        QString error;
        QVERIFY(!CardFileBackup::take(m_cards, m_folder, firstDay, {}, &error));
        QVERIFY2(error.contains(QStringLiteral("on linkki toiseen paikkaan")), qPrintable(error));
        QCOMPARE(everythingIn(elsewhere), QStringList());

        DayByDay days(m_folder);
        days.daily.cardFileOpened(m_cards);
        QVERIFY(!days.daily.isRunning());
        // QTRY_COMPARE runs the event loop until the count fits, so the check holds whether the
        // signal comes at once or later.
        QTRY_COMPARE(days.skipped.size(), 1);
        QVERIFY(days.skipped.at(0).at(1).toString().contains(QStringLiteral("linkki")));
        QCOMPARE(everythingIn(elsewhere), QStringList());
        QCOMPARE(modeOf(elsewhere), elsewhereMode);
    }

    void backupFolderOfAnotherUserIsRefused()
    {
        QVERIFY(QDir().mkpath(m_folder));
        DayByDay days(m_folder);
        // The folder is this process's own; to the program it belongs to another user.
        days.daily.setUser(::geteuid() + 1);
        days.daily.cardFileOpened(m_cards);
        QVERIFY(!days.daily.isRunning());
        QTRY_COMPARE(days.skipped.size(), 1);
        // The skipped signal carries the card file's path first and the reason in words second.
        QCOMPARE(days.skipped.at(0).at(0).toString(), m_cards);
        QVERIFY(days.skipped.at(0).at(1).toString().contains(QStringLiteral("kuuluu toiselle käyttäjälle")));
        QCOMPARE(everythingIn(m_folder), QStringList());
    }

    // A child process begins the second day's copy and kills itself in the fifth progress call, so
    // no destructor or other cleanup gets to run. The parent finds the half-written file and its
    // journal, and the next DailyBackup made on the folder must remove both while keeping the
    // first day's finished copy.
    void killedBackupLeavesNothingAfterTheNextStart()
    {
        QStringList titles;
        for (int i = 0; i < 300; ++i)
            titles << QStringLiteral("Kortti %1 ").arg(i).repeated(20);
        const QString big = m_env->makeCardFile(QStringLiteral("iso.crf"), titles);
        QVERIFY(CardFileBackup::take(big, m_folder, firstDay, {}, nullptr));
        // Ends in .kesken as a working file does, but the rest of its name is not that of a dated
        // copy, so the cleanup has to leave it.
        const QString notOurs =
            m_env->makeFile(QStringLiteral("varmuuskopiot/muistiinpanot.crf.kesken"), "oma");
        const pid_t child = ::fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            // Killed halfway through its copy, as by a power cut or kill -9.
            int steps = 0;
            // One page per step, the last argument, makes the progress callback run often enough
            // to reach its fifth call before the copy is whole. If the copy finished first, the
            // child would leave through _exit(0) and WIFSIGNALED would fail in the parent. _exit
            // also keeps the child from running the test program's exit handlers.
            CardFileBackup::take(
                big, m_folder, firstDay.addDays(1),
                [&steps](qint64, qint64) {
                    if (++steps == 5)
                        std::raise(SIGKILL);
                    return true;
                },
                nullptr, 1);
            ::_exit(0);
        }
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        QVERIFY(WIFSIGNALED(status));
        const QString half = QDir(m_folder).filePath(CardFileBackup::copyName(big, firstDay.addDays(1)));
        QVERIFY(QFile::exists(half + QStringLiteral(".kesken")));
        QVERIFY(QFile::exists(half + QStringLiteral(".kesken-journal")));

        // Constructing the object is enough to start the cleanup; no card file is opened on it.
        const DailyBackup nextStart(m_folder);
        // The list is compared in QDir's order by name: iso comes before muistiinpanot.
        QCOMPARE(everythingIn(m_folder),
                 QStringList({CardFileBackup::copyName(big, firstDay), QFileInfo(notOurs).fileName()}));
        QCOMPARE(integrityOf(CardFileBackup::copiesOf(m_folder, big).front()), QStringLiteral("ok"));
    }

    void copyBeingWrittenIsLeftAlone()
    {
        QVERIFY(QDir().mkpath(m_folder));
        // Another window's copy, a step from its end, and one a killed program left.
        const QString running =
            QDir(m_folder).filePath(CardFileBackup::copyName(m_cards, firstDay)) + QStringLiteral(".kesken");
        // Kept alive to the end of the test, as the file has to count as being written while the
        // cleanup and the second take run.
        const auto writing = CopyInProgress::begin(running, m_cards, nullptr);
        QVERIFY(writing);
        QVERIFY(CopyInProgress::isHeld(running));
        const QString killed =
            QDir(m_folder).filePath(CardFileBackup::copyName(m_cards, firstDay.addDays(-1))) +
            QStringLiteral(".kesken");
        // A plain copy under a working name is like what a killed program leaves, since nobody
        // holds it.
        QFile::copy(m_cards, killed);
        QVERIFY(!CopyInProgress::isHeld(killed));
        // Both files have a working name of the same form, so being held is what must save the
        // first and the lack of it what dooms the second.
        CardFileBackup::removeLeftovers(m_folder);
        QCOMPARE(everythingIn(m_folder), QStringList{QFileInfo(running).fileName()});

        // A copy of this card file that another window begins meanwhile does not touch it.
        QString error;
        QVERIFY(!CardFileBackup::take(m_cards, m_folder, firstDay, {}, &error));
        QVERIFY2(error.contains(QStringLiteral("Toinen ikkuna")), qPrintable(error));
        QVERIFY(QFile::exists(running));
    }

    // Both card files are called kortit.crf and are backed up on the same day into one folder, so
    // copy names made of the file name and the date alone would collide.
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
        for (int i = 0; i < 300; ++i)
            titles << QStringLiteral("Kortti %1 ").arg(i).repeated(20);
        const QString big = m_env->makeCardFile(QStringLiteral("iso.crf"), titles);
        // Shared by the two threads, hence atomic: copying tells the writer when to stop, and
        // commits tells the progress callback that a transaction has landed.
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
                    // Waiting until the counter moves makes sure that a commit really falls
                    // between two steps, where a mere pause would leave it to timing.
                    const int seen = commits.load();
                    while (commits.load() == seen)
                        std::this_thread::yield();
                } else {
                    copying = false;
                }
                return true;
            },
            &error, 8);
        // Set once more in case take returned before its fourth progress call; otherwise the join
        // would wait for a writer that never stops.
        copying = false;
        writer.join();
        // Checked only after the join: a failing QVERIFY returns from the test, and destroying a
        // std::thread that is still joinable ends the program.
        QVERIFY2(taken, qPrintable(error));
        QVERIFY(commits.load() >= 3);
        const QString copy = CardFileBackup::copiesOf(m_folder, big).front();
        QCOMPARE(integrityOf(copy), QStringLiteral("ok"));
        const int copied = int(TestEnvironment::rowsOf(copy).size());
        QVERIFY(copied >= titles.size());
        // The copy may hold any number of whole transactions. With 300 cards to begin with, 306 in
        // the copy are three pairs, while 305 would mean that half a transaction was copied.
        QCOMPARE((copied - int(titles.size())) % 2, 0);
    }

    void failedCopyLeavesNothing()
    {
        // A folder that cannot be written: the copy fails and no part of it stays.
        QDir().mkpath(m_folder);
        QFile::setPermissions(m_folder, QFile::ReadOwner | QFile::ExeOwner);
        // Some users, root for one, write into folders whatever their mode says, and then the
        // failure cannot be brought about.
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
        // It has a card file's extension but no SQLite database inside, so neither a copy nor a
        // working file may appear.
        const QString text = m_env->makeFile(QStringLiteral("teksti.crf"), "ei tietokanta");
        QString error;
        QVERIFY(!CardFileBackup::take(text, m_folder, firstDay, {}, &error));
        QCOMPARE(CardFileBackup::copiesOf(m_folder, text), QStringList());
        QCOMPARE(QDir(m_folder).entryList(QDir::Files | QDir::Hidden), QStringList());
    }

    void dailyCopyIsTakenOnceADay()
    {
        DayByDay days(m_folder);
        days.daily.cardFileOpened(m_cards);
        QVERIFY(days.daily.isRunning());
        QTRY_COMPARE(days.finished.size(), 1);
        // The second argument of finished tells whether the copy succeeded.
        QVERIFY(days.finished.at(0).at(1).toBool());
        // The change matters: without it the second opening could be passed over because the file
        // is unchanged, not because the day is the same.
        addCard(m_cards, QStringLiteral("Saman päivän muutos"));
        days.daily.cardFileOpened(m_cards);
        QVERIFY2(!days.daily.isRunning(), "a second opening on the same day copies nothing");
        days.today = days.today.addDays(1);
        days.daily.cardFileOpened(m_cards);
        QTRY_COMPARE(days.finished.size(), 2);
        QCOMPARE(CardFileBackup::copiesOf(m_folder, m_cards).size(), 2);
        // The second day's copy must hold the card that was added after the first one was taken.
        QCOMPARE(TestEnvironment::rowsOf(CardFileBackup::copiesOf(m_folder, m_cards).front()),
                 TestEnvironment::rowsOf(m_cards));
    }

    void unchangedCardFileIsNotCopiedAgain()
    {
        DayByDay days(m_folder);
        days.daily.cardFileOpened(m_cards);
        QTRY_COMPARE(days.finished.size(), 1);
        QVERIFY(CardFileBackup::isUnchanged(m_folder, m_cards));
        // Three new days pass, each of which would call for a copy if the day alone decided.
        for (int day = 1; day <= 3; ++day) {
            days.today = firstDay.addDays(day);
            days.daily.cardFileOpened(m_cards);
            QVERIFY(!days.daily.isRunning());
        }
        QCOMPARE(CardFileBackup::copiesOf(m_folder, m_cards).size(), 1);

        // The first change after the copy makes the next opening copy again.
        addCard(m_cards, QStringLiteral("Uusi"));
        QVERIFY(!CardFileBackup::isUnchanged(m_folder, m_cards));
        // The day is still firstDay + 3, which has no copy yet, so it is the added card that makes
        // the difference.
        days.daily.cardFileOpened(m_cards);
        QVERIFY(days.daily.isRunning());
        QTRY_COMPARE(days.finished.size(), 2);
        QCOMPARE(CardFileBackup::copiesOf(m_folder, m_cards).size(), 2);
        QVERIFY(CardFileBackup::isUnchanged(m_folder, m_cards));
    }

    void copyIsSkippedWhenTheDiskWouldFillUp_data()
    {
        QTest::addColumn<qint64>("freeAfterCopy");
        QTest::addColumn<bool>("taken");
        // A copy needs a tenth of the disk free after it. Of these 1,000,000,000 bytes that is
        // 100,000,000: exactly so much is enough, and 99,999,999 is not.
        const qint64 total = 1000 * 1000 * 1000;
        QTest::newRow("a tenth left") << total / 10 << true;
        QTest::newRow("a byte short of a tenth") << total / 10 - 1 << false;
        QTest::newRow("nothing left") << qint64(0) << false;
        QTest::newRow("half left") << total / 2 << true;
    }
    void copyIsSkippedWhenTheDiskWouldFillUp()
    {
        QFETCH(qint64, freeAfterCopy);
        QFETCH(bool, taken);
        const qint64 size = QFileInfo(m_cards).size();
        DayByDay days(m_folder);
        // The probe tells the free space before the copy, so the copy's size is added to what the
        // row wants left over. Asking about another folder gets no answer, which keeps the test
        // from passing with the wrong disk.
        days.daily.setSpaceProbe([this, freeAfterCopy, size](const QString& folder) {
            // Asked about the backup folder's own disk.
            return folder == m_folder ? std::optional(DiskSpace{freeAfterCopy + size, 1000 * 1000 * 1000})
                                      : std::nullopt;
        });
        days.daily.cardFileOpened(m_cards);
        QCOMPARE(days.daily.isRunning(), taken);
        if (taken) {
            QTRY_COMPARE(days.finished.size(), 1);
            QCOMPARE(days.skipped.size(), 0);
        } else {
            QTRY_COMPARE(days.skipped.size(), 1);
            QVERIFY2(days.skipped.at(0).at(1).toString().startsWith(
                         QStringLiteral("Levylle jäisi kopion jälkeen alle 10 % vapaata tilaa")),
                     qPrintable(days.skipped.at(0).at(1).toString()));
        }
        QCOMPARE(CardFileBackup::copiesOf(m_folder, m_cards).size(), taken ? 1 : 0);
    }

    void stoppedCopyLeavesNothing()
    {
        QVERIFY(CardFileBackup::take(m_cards, m_folder, firstDay, {}, nullptr));
        const QStringList before = QDir(m_folder).entryList(QDir::Files | QDir::Hidden);
        QString error;
        // A progress callback that answers false stops the copy. The first day's copy is in the
        // folder already, so the listing must come out as it was before, with that copy kept and
        // nothing added.
        QVERIFY(!CardFileBackup::take(
            m_cards, m_folder, firstDay.addDays(1), [](qint64, qint64) { return false; }, &error, 1));
        QCOMPARE(QDir(m_folder).entryList(QDir::Files | QDir::Hidden), before);
    }

private:
    std::unique_ptr<TestEnvironment> m_env;
    // The card file that tests start from, holding the cards Eka and Äiti.
    QString m_cards;
    QString m_folder;
};

MIRVANO_TEST_MAIN(TestCardFileBackup)
#include "tst_cardfilebackup.moc"
