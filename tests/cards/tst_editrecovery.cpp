/*
 * Checks that an unfinished card edit is kept in a file of its own and given up when the edit
 * ends, from the bytes of that file up to the session that writes it. The first tests pass a
 * KeptCard through RecoveryFile and offer it files it has to refuse. Those after them cover file
 * modes, the locked slots that tell a running program's files from left-over ones, and the stored
 * title a recovered card would replace. The rest run EditRecovery on a live session, where
 * noteChange starts a delay, writeNow goes round it and waitForWrites settles the file before it
 * is looked at, and put deleted cards back through DeletedCards.
 */
#include "boundcards.h"
#include "cards/cardsession.h"
#include "cards/deletedcards.h"
#include "cards/editrecovery.h"
#include "cards/recoveryfile.h"
#include "cards/recoveryslot.h"
#include "cards/recoverytimer.h"
#include "cards/storedcardtitle.h"
#include "testenvironment.h"
#include "testmain.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>

#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>

using namespace mirvano;
using namespace mirvano::test;

namespace {
// Gives the same RTF that makeCardFile stores for a plain title, so a kept or stored title can be
// compared with it as a string.
QString rtf(const QString& plain)
{
    return TestEnvironment::rtfOf(plain);
}

// The newline and tab in the text are real characters. The encoded file begins with header lines,
// so a decoder that took every newline for the end of a part would lose the rest of this card.
KeptCard sampleCard()
{
    // Non-ASCII, control characters and RTF braces all survive the trip.
    return KeptCard{QStringLiteral("/tmp/kortit ä/€.crf"), 42,
                    CardFields{rtf(QStringLiteral("Äiti")), QStringLiteral("{\\rtf1 \\u8364? rivi\\par\n\t}"),
                               QString(), QStringLiteral("kuvat\\kissa.png"), QStringLiteral("2")}};
}

CardFields titled(const QString& title)
{
    CardFields fields;
    fields.title = title;
    return fields;
}

// Takes the bytes by value, so the caller's good copy stays good for the next row. Flipping the
// lowest bit always gives another byte, 0x61 becoming 0x60, and keeps the length. The position
// must lie inside the array.
QByteArray flipped(QByteArray bytes, qsizetype at)
{
    bytes[at] = char(bytes[at] ^ 0x01);
    return bytes;
}

// Looks at the path itself, not at what a link there names. The mask leaves the permission bits
// with setuid, setgid and sticky, so a stray one of those fails a comparison too. A path that
// cannot be looked at gives -1, which equals no mode.
int modeOf(const QString& path)
{
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 07777) : -1;
}

// The umask most systems start with, whatever the test runner was given; put back at the end.
class UsualUmask final {
public:
    // The call that sets the mask also returns the old one, which is how the value to put back is
    // got. Under 022 a file asked for as 0666 comes out as 0644, so a mode of 0600 has to come
    // from the code that writes, not from the mask.
    UsualUmask() : m_before(::umask(022)) {}
    ~UsualUmask() { ::umask(m_before); }
    Q_DISABLE_COPY_MOVE(UsualUmask)

private:
    mode_t m_before;
};

// Tells whether anything opened a file since it began watching it.
class OpenWatch final {
public:
    // Non-blocking, so that asking when nothing has happened returns at once instead of waiting
    // for an event. The path has to exist already: if it does not, no watch is made and
    // isWatching() is false.
    explicit OpenWatch(const QString& path) : m_fd(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        if (m_fd >= 0)
            m_watch = ::inotify_add_watch(m_fd, QFile::encodeName(path).constData(), IN_OPEN | IN_ACCESS);
    }
    ~OpenWatch()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Q_DISABLE_COPY_MOVE(OpenWatch)

    bool isWatching() const { return m_watch >= 0; }
    // The events are queued by the open itself, so they are there when the call returns.
    bool sawOpening() const
    {
        // The kernel writes whole inotify_event records here, hence the alignment. Reading takes
        // the events off the queue, so a later call tells of what has happened since this one, not
        // since the watch began.
        alignas(inotify_event) char events[4096];
        return ::read(m_fd, events, sizeof events) > 0;
    }

private:
    int m_fd;
    // Stays -1 when there was no descriptor or nothing at the path. It needs no removal of its
    // own, as closing the descriptor ends its watches.
    int m_watch = -1;
};

// A delay on a clock the test moves: when the recovery writes does not depend on the machine.
class ManualTimer final : public RecoveryTimer {
public:
    // Starting it again while it runs moves the deadline: started with 400 at 30 it is due at 430,
    // and with 400 again at 100 it is due at 500.
    void start(int milliseconds) override
    {
        m_deadline = m_now + milliseconds;
        m_active = true;
    }
    void stop() override { m_active = false; }
    bool isActive() const override { return m_active; }

    qint64 now() const { return m_now; }
    // Moves the clock and fires at most once, however far it moves, so a test that needs exact
    // times has to go in small steps. Being due exactly at the deadline counts.
    void advance(qint64 milliseconds)
    {
        m_now += milliseconds;
        if (m_active && m_now >= m_deadline) {
            // Cleared before the signal, as a single-shot timer does it. A slot that starts the
            // timer again would otherwise have its start undone on return.
            m_active = false;
            ++fired;
            Q_EMIT timeout();
        }
    }
    // Counts the delays that ran out, which a test can hold against the number of changes made.
    int fired = 0;

private:
    qint64 m_now = 0;
    qint64 m_deadline = 0;
    bool m_active = false;
};
} // namespace

// Lets a test's data table carry the enum as a column. The macro specialises a template of Qt's
// own, so it has to stand outside the namespaces.
Q_DECLARE_METATYPE(StoredCardTitle::Found)

// A session on a card file with its recovery beside it, as a window keeps one.
struct RecoveredSession : BoundSession {
    // The base with its session is built before the recovery that refers to it, and the recovery
    // is destroyed first. The delay of an hour, 3,600,000 ms, keeps the timer out of a test: files
    // appear when writeNow is called, unless the test sets a shorter delay.
    explicit RecoveredSession(const QString& file) : recovery(session, file)
    {
        recovery.setDelay(60 * 60 * 1000);
    }
    EditRecovery recovery;
};

class TestEditRecovery : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs before each row of a data table as well as before each plain test. The card file holds
    // Eka as row 1 and Toka as row 2. The recovery file is only named here, so a test that finds
    // it knows that it was written during that test.
    void init()
    {
        m_env = std::make_unique<TestEnvironment>();
        m_cards = m_env->makeCardFile(QStringLiteral("kortit.crf"),
                                      {QStringLiteral("Eka"), QStringLiteral("Toka")});
        m_recoveryFile = m_env->path(QStringLiteral("tila/ikkuna.muokkaus"));
    }
    void cleanup() { m_env.reset(); }

    void roundTripKeepsEveryByte()
    {
        const KeptCard card = sampleCard();
        QString problem;
        const std::optional<KeptCard> read = RecoveryFile::decode(RecoveryFile::encode(card), &problem);
        QVERIFY2(read, qPrintable(problem));
        QCOMPARE(*read, card);
    }

    // The expected reason tells how far decoding got: a wrong beginning is foreign, another
    // version number has words of its own, and a right beginning with a wrong hash or wrong
    // contents is damaged.
    void foreignOrDamagedFilesAreRefused_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason");
        const QByteArray good = RecoveryFile::encode(sampleCard());
        const QString foreign = QStringLiteral("ei ole Mirvanon palautustiedosto");
        const QString damaged = QStringLiteral("vahingoittunut tai vajaa");
        QTest::newRow("empty") << QByteArray() << foreign;
        QTest::newRow("other text") << QByteArray("[Mirvano]\nkortti=1\n") << foreign;
        // The length is given because the literal begins with a zero byte: taken as a C string it
        // would be empty and repeat the first row.
        QTest::newRow("binary") << QByteArray("\x00\xff\x13\n\n\x01", 6) << foreign;
        QTest::newRow("other version") << QByteArray(good).replace("PALAUTUS 1\n", "PALAUTUS 2\n")
                                       << QStringLiteral("toisesta versiosta");
        // Five bytes from the end is inside the payload, past the header and hash lines, so the
        // length and the beginning are right and the hash alone can show the change.
        QTest::newRow("a byte changed") << flipped(good, good.size() - 5) << damaged;
        QTest::newRow("cut short") << good.left(good.size() - 10) << damaged;
        QTest::newRow("hash line missing") << QByteArray("MIRVANO-PALAUTUS 1\n{}") << foreign;
        // Puts a right header and a right hash before any payload, so the rows below get past the
        // hash check and are refused for what the payload holds. With a wrong hash they would be
        // refused too early and prove nothing about it.
        const auto withPayload = [](const QByteArray& payload) {
            return "MIRVANO-PALAUTUS 1\nsha256:" +
                   QCryptographicHash::hash(payload, QCryptographicHash::Sha256).toHex() + '\n' + payload;
        };
        QTest::newRow("not an object") << withPayload("[1,2]") << damaged;
        QTest::newRow("field missing") << withPayload(R"({"kortisto":"L2E=","kortti":"1"})") << damaged;
        QTest::newRow("not base64")
            << withPayload(
                   R"({"kortisto":"!!","kortti":"1","otsikko":"","teksti":"","lahde":"","kuva":"","jaotus":""})")
            << damaged;
        // Every field is there and decodes, so the row id is the one thing wrong. Zero would not
        // do for this row, as a new card not yet stored is kept with row id 0.
        QTest::newRow("negative card")
            << withPayload(
                   R"({"kortisto":"L2E=","kortti":"-4","otsikko":"","teksti":"","lahde":"","kuva":"","jaotus":""})")
            << damaged;
    }
    void foreignOrDamagedFilesAreRefused()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        QString problem;
        // No card comes back, and the problem carries the reason in words, of which the row names
        // a part.
        QVERIFY(!RecoveryFile::decode(bytes, &problem));
        QVERIFY2(problem.contains(reason), qPrintable(problem));
        // The same through a file.
        const QString path = m_env->makeFile(QStringLiteral("vieras.muokkaus"), bytes);
        QVERIFY(!RecoveryFile::read(path, &problem));
    }

    // A FIFO in its place would hold the start for ever, waiting for a writer; a folder or a device
    // is no recovery either.
    void whatIsNoRegularFileIsRefusedWithoutReading_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("FIFO") << "fifo";
        QTest::newRow("folder") << "folder";
        QTest::newRow("device") << "device";
    }
    void whatIsNoRegularFileIsRefusedWithoutReading()
    {
        QFETCH(QString, kind);
        QString path = m_env->path(QStringLiteral("putki.muokkaus"));
        // /dev/zero opens readily and gives bytes without end, so a reader that did not look at
        // the kind of file first would never reach the end of it.
        if (kind == "fifo")
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        else if (kind == "folder")
            QVERIFY(QDir().mkpath(path));
        else
            path = QStringLiteral("/dev/zero");
        QString problem;
        QVERIFY(!RecoveryFile::read(path, &problem));
        QVERIFY2(problem.contains("ei ole Mirvanon palautustiedosto"), qPrintable(problem));
    }

    void writeReplacesTheFileWhole()
    {
        // The first write finds neither the file nor a folder made for it here, the second finds
        // both. The text differs between them, so reading back the second card shows that the new
        // contents took the place of the old.
        KeptCard card = sampleCard();
        QString error;
        QVERIFY2(RecoveryFile::write(m_recoveryFile, card, &error), qPrintable(error));
        card.fields.text = rtf(QStringLiteral("toinen"));
        QVERIFY(RecoveryFile::write(m_recoveryFile, card, &error));
        QCOMPARE(RecoveryFile::read(m_recoveryFile, &error), card);
        // No temporary file is left beside it.
        QCOMPARE(QDir(QFileInfo(m_recoveryFile).absolutePath()).entryList(QDir::Files),
                 QStringList{QFileInfo(m_recoveryFile).fileName()});
    }

    // A link in the place of a recovery file could make the start read any file of the user's (or
    // wait on a FIFO for ever): it is refused before what it names is opened.
    void linkInTheRecoveryPlaceIsNeverFollowed_data()
    {
        QTest::addColumn<QString>("target");
        QTest::newRow("a recovery file") << "recovery";
        QTest::newRow("a FIFO") << "fifo";
        QTest::newRow("nothing") << "none";
    }
    void linkInTheRecoveryPlaceIsNeverFollowed()
    {
        QFETCH(QString, target);
        // The target lies in another folder, so that the link is all there is at the recovery
        // path. With "none" the folder is made but nothing in it, and the link leads nowhere.
        const QString named = m_env->path(QStringLiteral("muu/kohde"));
        QVERIFY(QDir().mkpath(QFileInfo(named).absolutePath()));
        if (target == "recovery")
            m_env->makeFile(QStringLiteral("muu/kohde"), RecoveryFile::encode(sampleCard()));
        else if (target == "fifo")
            QCOMPARE(::mkfifo(QFile::encodeName(named).constData(), 0600), 0);
        const QString link = m_env->path(QStringLiteral("linkki.muokkaus"));
        QVERIFY(QFile::link(named, link));
        // Begun after the target has been written, since the writing would itself count as an
        // opening. For the missing target there is nothing to watch, and the check after it
        // expects just that.
        const OpenWatch watch(named);
        QCOMPARE(watch.isWatching(), target != "none");

        QString problem;
        QVERIFY(!RecoveryFile::read(link, &problem));
        QVERIFY2(problem.contains(QStringLiteral("linkki")), qPrintable(problem));
        // Asked right after the refusal and before the test opens the target itself. In the row
        // without a target it holds trivially, as there is no watch to report anything.
        QVERIFY(!watch.sawOpening());
        if (target == "recovery") {
            // The watch does see a reading of the file itself.
            QVERIFY(RecoveryFile::read(named, &problem));
            // Proves that the earlier false meant no opening and not a watch that sees nothing.
            // The event can only be from the reading just above, as none was queued before it.
            QVERIFY(watch.sawOpening());
        }
    }

    // The size is looked at on the opened file before anything is read or held.
    void fileBeyondTheBoundIsRefusedUnread_data()
    {
        // One byte over is the smallest size that must be refused. A terabyte is 1 << 40 =
        // 1,099,511,627,776 bytes, and the 1 is widened first because an int cannot be shifted
        // that far.
        QTest::addColumn<qint64>("size");
        QTest::newRow("a byte over the bound") << RecoveryFile::largestFile + 1;
        QTest::newRow("a terabyte") << (qint64(1) << 40);
    }
    void fileBeyondTheBoundIsRefusedUnread()
    {
        QFETCH(qint64, size);
        const QString path =
            m_env->makeFile(QStringLiteral("iso.muokkaus"), RecoveryFile::encode(sampleCard()));
        // Growing the file keeps the good card at its start and adds zeros after it, so the
        // beginning still looks right and the size is what gives it away.
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        // Sparse: it takes no room, and a read of it all would need the memory.
        if (!file.resize(size))
            QSKIP("the file system here holds no file this large");
        file.close();
        QString problem;
        QVERIFY(!RecoveryFile::read(path, &problem));
        QVERIFY2(problem.contains("ei ole Mirvanon palautustiedosto"), qPrintable(problem));
    }

    // A kept card holds a card file's texts: others get no more of it than of the card file.
    void keptCardIsNoMoreReadableThanItsCardFile_data()
    {
        // The kept mode is the card file's mode with everything but the owner's read and write
        // taken off: 0644 & 0600 is 0600, and 0444 & 0600 is 0400. A card file mode of -1 stands
        // for no card file, where the owner's 0600 is expected.
        QTest::addColumn<int>("cardFileMode");
        QTest::addColumn<int>("keptMode");
        QTest::newRow("600") << 0600 << 0600;
        QTest::newRow("644") << 0644 << 0600;
        QTest::newRow("640") << 0640 << 0600;
        QTest::newRow("444") << 0444 << 0400;
        QTest::newRow("400") << 0400 << 0400;
        QTest::newRow("card file gone") << -1 << 0600;
    }
    void keptCardIsNoMoreReadableThanItsCardFile()
    {
        QFETCH(int, cardFileMode);
        QFETCH(int, keptMode);
        const UsualUmask umask;
        QString cardFile = m_cards;
        if (cardFileMode < 0)
            cardFile = m_env->path(QStringLiteral("poistettu.crf"));
        else
            QCOMPARE(::chmod(QFile::encodeName(m_cards).constData(), mode_t(cardFileMode)), 0);
        // The card carries the path of its card file, and that is where the writing gets the mode
        // to go by; no mode is passed to it.
        const KeptCard card{cardFile, 1, titled(rtf(QStringLiteral("yksityinen")))};

        const QString edit = m_env->path(QStringLiteral("uusi/tila/ikkuna.muokkaus"));
        QString error;
        QVERIFY2(RecoveryFile::write(edit, card, &error), qPrintable(error));
        QCOMPARE(modeOf(edit), keptMode);
        // Written again over itself: the new file is made as the first.
        QVERIFY2(RecoveryFile::write(edit, card, &error), qPrintable(error));
        // In the rows that expect 0400 the owner may not write to the first file, so the second
        // write cannot simply open it and write over it.
        QCOMPARE(modeOf(edit), keptMode);
        QCOMPARE(RecoveryFile::read(edit, &error), card);
        // Both folders were missing, and each has to be closed to others, not just the innermost.
        // Made with the usual mode under this umask they would be 0755.
        QCOMPARE(modeOf(m_env->path(QStringLiteral("uusi"))), 0700);
        QCOMPARE(modeOf(m_env->path(QStringLiteral("uusi/tila"))), 0700);

        // The same card kept as a deleted one has to follow the same rule. DeletedCards chooses
        // the file name, so the test lists the folder, expects one file and looks at its mode.
        const QString deletedFolder = m_env->path(QStringLiteral("tila/poistetut"));
        DeletedCards deleted(deletedFolder);
        QVERIFY(deleted.keep(card));
        const QStringList files = QDir(deletedFolder).entryList(QDir::Files);
        QCOMPARE(files.size(), 1);
        QCOMPARE(modeOf(deletedFolder + QLatin1Char('/') + files.front()), keptMode);
        QCOMPARE(modeOf(deletedFolder), 0700);
        QCOMPARE(modeOf(m_env->path(QStringLiteral("tila"))), 0700);
    }

    void slotFoldersAreTheOwnersAlone()
    {
        const UsualUmask umask;
        const QString above = QFileInfo(m_cards).absolutePath();
        // Set to a known mode that others may read, so that the last check can tell whether making
        // the slot changed a folder that was already there.
        QCOMPARE(::chmod(QFile::encodeName(above).constData(), 0755), 0);
        // As at the first start of a user without ~/.local/state.
        const QString folder = m_env->path(QStringLiteral("tila/Mirvano"));
        const RecoverySlot slot(folder);
        QVERIFY(slot.isLocked());
        QCOMPARE(modeOf(m_env->path(QStringLiteral("tila"))), 0700);
        QCOMPARE(modeOf(folder), 0700);
        // A folder that was there is the user's, and is left as it is.
        QCOMPARE(modeOf(above), 0755);
    }

    void slotsOfLiveProgramsAreNotLeftOvers()
    {
        const QString folder = m_env->path(QStringLiteral("tila"));
        // Held by pointer so that one slot can be destroyed in the middle of the test while the
        // other keeps its lock. Both have a recovery on the disk, so the lock is all that tells
        // them apart.
        auto live = std::make_unique<RecoverySlot>(folder);
        auto ended = std::make_unique<RecoverySlot>(folder);
        QVERIFY(live->isLocked());
        QVERIFY(RecoveryFile::write(live->editFile(), sampleCard(), nullptr));
        QVERIFY(RecoveryFile::write(ended->editFile(), sampleCard(), nullptr));
        // Taken now because the slot object is gone by the time the left-over is compared with it.
        const QString endedId = ended->id();
        // Ended without cleaning up: its lock goes, its recovery stays.
        ended.reset();
        m_env->makeFile(QStringLiteral("tila/muu.muokkaus"), "not ours");
        // The slots that come back hold their locks for as long as the list lives. The file with
        // the same ending but no slot behind it must not be among them.
        auto leftOvers = RecoverySlot::leftOvers(folder);
        QCOMPARE(leftOvers.size(), std::size_t(1));
        QCOMPARE(leftOvers.front()->id(), endedId);
        // A left-over being settled here is not offered to another start meanwhile.
        QCOMPARE(RecoverySlot::leftOvers(folder).size(), std::size_t(0));
        leftOvers.front()->removeAll();
        QVERIFY(!QFile::exists(leftOvers.front()->editFile()));
        // Lets go of the lock, so that the empty answer on the next line means that the files are
        // gone and not that the slot is still held here.
        leftOvers.clear();
        QCOMPARE(RecoverySlot::leftOvers(folder).size(), std::size_t(0));
        QVERIFY(QFile::exists(live->editFile()));
        QVERIFY(QFile::exists(m_env->path(QStringLiteral("tila/muu.muokkaus"))));
    }

    // A left-over slot is settled by removing its files; a link in the place of its folder of
    // deleted cards goes alone, and what it names is not emptied.
    void settlingASlotLeavesWhatALinkNamesAlone()
    {
        const QString folder = m_env->path(QStringLiteral("tila"));
        auto ended = std::make_unique<RecoverySlot>(folder);
        QVERIFY(RecoveryFile::write(ended->editFile(), sampleCard(), nullptr));
        // Asked for while the slot lives. No deleted card was kept in it, so the place is free for
        // the link made below.
        const QString deleted = ended->deletedFolder();
        ended.reset();
        QVERIFY(QDir().mkpath(m_env->path(QStringLiteral("kirjeet"))));
        const QString letter = m_env->makeFile(QStringLiteral("kirjeet/kirje.txt"), "Rakas ystävä");
        // The link names the folder of the letter, not the letter. Removing the deleted cards by
        // going through this path would therefore delete the letter.
        QVERIFY(QFile::link(QFileInfo(letter).absolutePath(), deleted));
        auto leftOvers = RecoverySlot::leftOvers(folder);
        QCOMPARE(leftOvers.size(), std::size_t(1));
        leftOvers.front()->removeAll();
        QVERIFY(QFile::exists(letter));
        // isSymLink looks at the link itself. A check that the path exists would follow it, and
        // could not tell a link left behind to a missing folder from no link at all.
        QVERIFY(!QFileInfo(deleted).isSymLink());
        QVERIFY(!QFile::exists(leftOvers.front()->editFile()));
    }

    // What a recovered card would replace, read from its card file as it is now.
    void storedTitleOfTheCardToReplace_data()
    {
        // A card that is no longer there is told apart from a title that could not be had: the
        // first is NoSuchCard, while a title over the limit and a missing card file are both
        // Unreadable. The title is empty in all three.
        QTest::addColumn<QString>("file");
        QTest::addColumn<qint64>("rowId");
        QTest::addColumn<StoredCardTitle::Found>("found");
        QTest::addColumn<QString>("title");
        QTest::newRow("a card") << "kortit.crf" << qint64(2) << StoredCardTitle::Found::Title
                                << rtf(QStringLiteral("Toka"));
        QTest::newRow("a card deleted since")
            << "kortit.crf" << qint64(99) << StoredCardTitle::Found::NoSuchCard << QString();
        QTest::newRow("a title too long to read")
            << "pitka.crf" << qint64(1) << StoredCardTitle::Found::Unreadable << QString();
        QTest::newRow("no card file")
            << "ei.crf" << qint64(1) << StoredCardTitle::Found::Unreadable << QString();
    }
    void storedTitleOfTheCardToReplace()
    {
        QFETCH(QString, file);
        QFETCH(qint64, rowId);
        QFETCH(StoredCardTitle::Found, found);
        QFETCH(QString, title);
        // The letter x takes one byte, so this many of them are already one byte over the limit,
        // whatever RTF is put round them.
        m_env->makeCardFile(QStringLiteral("pitka.crf"),
                            QList<CardRow>{{QString(StoredCardTitle::longestTitleBytes + 1, QLatin1Char('x')),
                                            QString(), QString(), QString(), QString()}});
        const StoredCardTitle::Result result = StoredCardTitle::read(m_env->path(file), rowId);
        QCOMPARE(result.found, found);
        QCOMPARE(result.title, title);
    }

    void editIsWrittenAfterTheChangesPause()
    {
        RecoveredSession s(m_recoveryFile);
        QVERIFY(s.session.open(m_cards));
        QVERIFY(s.session.navigator().moveNext());
        // Still browsing, so this must not start the delay. Any change of the shown texts may
        // report itself here, and just those made during an edit count.
        s.recovery.noteChange();
        QVERIFY2(!s.recovery.isPending(), "a change while browsing is no edit");
        QVERIFY(s.session.beginEdit());
        s.title.setText(rtf(QStringLiteral("Toka muutettu")));
        // Shortened only now, when the edit is on and the change is made, so the delay started
        // next is the one that writes the file.
        s.recovery.setDelay(1);
        s.recovery.noteChange();
        QVERIFY(s.recovery.isPending());
        // Keeps the event loop running until the file appears, which the timer needs in order to
        // fire. The wait after it lets the writing end before the file is read.
        QTRY_VERIFY(QFile::exists(m_recoveryFile));
        s.recovery.waitForWrites();
        QString problem;
        const std::optional<KeptCard> kept = RecoveryFile::read(m_recoveryFile, &problem);
        QVERIFY2(kept, qPrintable(problem));
        // The kept path is absolute, so that the card file can be found again by a program started
        // in another folder.
        QCOMPARE(kept->cardFilePath, QFileInfo(m_cards).absoluteFilePath());
        QCOMPARE(kept->rowId, s.session.navigator().currentRowId());
        QCOMPARE(kept->fields, s.session.shownFields());
        QCOMPARE(kept->fields.title, rtf(QStringLiteral("Toka muutettu")));
        // Nothing of it reached the card file.
        QCOMPARE(TestEnvironment::rowsOf(m_cards).at(1).at(0), rtf(QStringLiteral("Toka")));
    }

    // Steady typing: a key every 30 ms for three seconds, then a pause. Every change is on the disk
    // within half a second, yet far from every key writes.
    void everyChangeIsKeptWithinHalfASecond()
    {
        // Keys fall at 0, 30 and so on to 2970, a hundred in all. The loop goes on for the
        // promised time after the typing, so that the last key falls due within it too.
        constexpr qint64 promisedMs = 500;
        constexpr qint64 typingMs = 3000;
        constexpr qint64 keyEveryMs = 30;
        constexpr qint64 stepMs = 10;
        auto owned = std::make_unique<ManualTimer>();
        // The recovery takes over the timer, and this reference is how the test still moves it. It
        // is good for as long as the recovery lives.
        ManualTimer& clock = *owned;
        BoundSession s;
        EditRecovery recovery(s.session, m_recoveryFile, std::move(owned));
        QVERIFY(s.session.open(m_cards));
        QVERIFY(s.session.beginEdit());
        // When each version of the title was typed, by its text.
        QList<qint64> typedAt;
        for (qint64 now = 0; now <= typingMs + promisedMs; now += stepMs) {
            // The loop's time and the timer's must agree at the start of every step, as the
            // deadlines are reckoned on the one and the keys on the other.
            QCOMPARE(clock.now(), now);
            if (now < typingMs && now % keyEveryMs == 0) {
                typedAt << now;
                s.title.setText(QStringLiteral("v%1").arg(now));
                // A delay longer than the 30 ms between keys must not begin anew at each of them:
                // it would then not end before the typing does, and nothing would be kept when the
                // first key falls due at 500 ms.
                recovery.noteChange();
            }
            clock.advance(stepMs);
            recovery.waitForWrites();
            // The newest version typed at least half a second ago is kept, or a newer one.
            const qint64 due = clock.now() - promisedMs;
            // With the clock at 600 the limit is 100, and of the keys at 0, 30, 60 and 90 the last
            // is needed, so v90 or anything newer will do. Before 500 no key is due, and the step
            // ends without looking for a file.
            qint64 needed = -1;
            for (const qint64 at : std::as_const(typedAt)) {
                if (at <= due)
                    needed = at;
            }
            if (needed < 0)
                continue;
            const std::optional<KeptCard> kept = RecoveryFile::read(m_recoveryFile, nullptr);
            QVERIFY2(kept, qPrintable(QStringLiteral("nothing kept at %1 ms").arg(clock.now())));
            // The title was set without RTF round it, so dropping the v leaves the time at which
            // it was typed.
            const qint64 keptAt = kept->fields.title.mid(1).toLongLong();
            QVERIFY2(keptAt >= needed, qPrintable(QStringLiteral("at %1 ms the kept card is the one of %2 ms")
                                                      .arg(clock.now())
                                                      .arg(keptAt)));
        }
        QCOMPARE(RecoveryFile::read(m_recoveryFile, nullptr)->fields.title,
                 QStringLiteral("v%1").arg(typedAt.last()));
        // One write a delay at most, nowhere near one a key.
        QVERIFY2(clock.fired <= typingMs / EditRecovery::defaultDelayMs + 1,
                 qPrintable(QString::number(clock.fired)));
        // A hundred keys allow at most 24 writes, whatever the default delay is set to. The bound
        // before it follows that delay, with one more for the write that comes after the last key.
        QVERIFY(clock.fired < typedAt.size() / 4);
        recovery.finish();
    }

    void endingTheEditRemovesItsRecovery_data()
    {
        QTest::addColumn<CardMode>("editing");
        QTest::addColumn<int>("ending");
        // These names are not seen by the test below, which goes by their numbers: 0 saves, 1
        // cancels and anything else closes. Changing their order here means changing the cases
        // there.
        enum { Save, Cancel, Close };
        QTest::newRow("edit saved") << CardMode::EditingCard << int(Save);
        QTest::newRow("edit cancelled") << CardMode::EditingCard << int(Cancel);
        QTest::newRow("edit and card file closed") << CardMode::EditingCard << int(Close);
        QTest::newRow("new card saved") << CardMode::AddingCard << int(Save);
        QTest::newRow("new card discarded") << CardMode::AddingCard << int(Cancel);
    }
    void endingTheEditRemovesItsRecovery()
    {
        QFETCH(CardMode, editing);
        QFETCH(int, ending);
        RecoveredSession s(m_recoveryFile);
        QVERIFY(s.session.open(m_cards));
        QVERIFY(editing == CardMode::EditingCard ? s.session.beginEdit() : s.session.beginNewCard());
        s.title.setText(rtf(QStringLiteral("kesken")));
        s.recovery.writeNow();
        s.recovery.waitForWrites();
        QVERIFY(QFile::exists(m_recoveryFile));
        // A second write is still queued when the edit ends: it must not bring the file back.
        s.title.setText(rtf(QStringLiteral("kesken 2")));
        // Not waited for, so that the edit ends while this write may still be on its way.
        s.recovery.writeNow();
        switch (ending) {
        case 0:
            QVERIFY(s.session.save());
            break;
        case 1:
            QVERIFY(editing == CardMode::EditingCard ? s.session.cancelEdit() : s.session.discardNewCard());
            break;
        default:
            s.session.close();
            break;
        }
        s.recovery.waitForWrites();
        QVERIFY(!QFile::exists(m_recoveryFile));
        // Nor does the end of the delay after it.
        s.recovery.writeNow();
        // With the edit over, writeNow has nothing to keep, and the wait makes sure of that before
        // the file is looked for.
        s.recovery.waitForWrites();
        QVERIFY(!QFile::exists(m_recoveryFile));
    }

    void newCardIsKeptWithoutARowId()
    {
        RecoveredSession s(m_recoveryFile);
        QVERIFY(s.session.open(m_cards));
        QVERIFY(s.session.beginNewCard());
        s.text.setText(rtf(QStringLiteral("uusi")));
        s.recovery.writeNow();
        s.recovery.waitForWrites();
        const std::optional<KeptCard> kept = RecoveryFile::read(m_recoveryFile, nullptr);
        QVERIFY(kept);
        // The card has no row in the card file yet, and 0 is what says so in a kept card.
        QCOMPARE(kept->rowId, qint64(0));
        QCOMPARE(kept->fields.text, rtf(QStringLiteral("uusi")));
        // Gives up the recovery while the new card is still open, and takes the file with it.
        s.recovery.finish();
        QVERIFY(!QFile::exists(m_recoveryFile));
    }

    void unwritableFolderIsSaidOnce()
    {
        // The recovery "folder" is a file: nothing can be written under it.
        const QString blocker = m_env->makeFile(QStringLiteral("este"), "file");
        RecoveredSession s(blocker + QStringLiteral("/ikkuna.muokkaus"));
        QSignalSpy failed(&s.recovery, &EditRecovery::writeFailed);
        QVERIFY(s.session.open(m_cards));
        QVERIFY(s.session.beginEdit());
        s.recovery.writeNow();
        // The failure is told by a signal, which may need the event loop to arrive, so the test
        // keeps trying instead of looking once.
        QTRY_COMPARE(failed.size(), 1);
        s.recovery.writeNow();
        s.recovery.waitForWrites();
        // Delivers a second signal if one is waiting. Without this the count could still be 1
        // merely because the signal had not arrived.
        QCoreApplication::processEvents();
        QCOMPARE(failed.size(), 1);
        // A recovery that cannot be written must not stop the edit itself from being saved.
        QVERIFY(s.session.save());
    }

    void deletedCardComesBackByteForByte()
    {
        // A card of every field, with RTF that a box would write differently.
        const QString stored =
            QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\b Lihava\\b0  \\u228?iti}");
        QString error;
        const QString path = m_env->makeCardFile(
            QStringLiteral("poisto.crf"),
            QList<CardRow>{
                {QStringLiteral("Eka"), QStringLiteral("a"), QStringLiteral("b"), QString(), QString()},
                {QStringLiteral("Toka"), QStringLiteral("c"), QStringLiteral("d"),
                 QStringLiteral("kuvat\\x.png"), QStringLiteral("2")},
                {QStringLiteral("Kolmas"), QString(), QString(), QString(), QString()}});
        BoundSession s;
        QVERIFY(s.session.open(path));
        QVERIFY(s.session.navigator().moveNext());
        // Puts the RTF in as the field's value without passing it through a text box, and the
        // store after it brings it to the card file, so the row read next holds exactly these
        // characters.
        s.session.changeShownValue(CardSession::titleField, stored);
        QVERIFY(s.session.navigator().store());
        const QStringList before = TestEnvironment::rowsOf(path).at(1);
        const qint64 deletedRow = s.session.navigator().currentRowId();
        QSignalSpy deleted(&s.session, &CardSession::cardDeleted);
        QVERIFY(s.session.deleteShownCard());
        QCOMPARE(deleted.size(), 1);
        const auto fields = deleted.at(0).at(1).value<CardFields>();
        QCOMPARE(deleted.at(0).at(0).toString(), path);
        QCOMPARE((QStringList{fields.title, fields.text, fields.source, fields.picture, fields.division}),
                 before);

        DeletedCards kept(m_env->path(QStringLiteral("tila/poistetut")));
        QVERIFY(kept.keep(KeptCard{path, deletedRow, fields}));
        QVERIFY(kept.hasFor(path));
        // Only the fields are handed over, not the old row id, so the card is added as a new one.
        // It is forgotten after the adding has succeeded, so a failure here would leave it still
        // kept.
        QVERIFY(s.session.addCard(kept.latestFor(path)->fields));
        kept.forgetLatest(path);
        QVERIFY(!kept.hasFor(path));
        const QList<QStringList> rows = TestEnvironment::rowsOf(path);
        // Two cards were left by the deletion and the restored one makes three. The row read from
        // the file before the deletion is compared whole, so every column has to come back.
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows.last(), before);
        QCOMPARE(rows.last().at(0), stored);
        // It is a new card at the end, and it is shown.
        QVERIFY(s.session.navigator().currentRowId() > deletedRow);
        QCOMPARE(s.session.navigator().currentRowId(), s.session.navigator().lastRowId());
        QCOMPARE(s.session.shownFields(), fields);
        QCOMPARE(s.session.mode(), CardMode::Browsing);
    }

    void deletedCardsKeepTheLastOfEachCardFile()
    {
        const QString folder = m_env->path(QStringLiteral("tila/poistetut"));
        DeletedCards kept(folder);
        const QString other = m_env->path(QStringLiteral("muu.crf"));
        // Kept first and so the oldest of all: a limit counted over all card files together would
        // drop it before the others.
        QVERIFY(kept.keep(KeptCard{other, 1, titled(QStringLiteral("muu"))}));
        const int deletions = DeletedCards::keptPerCardFile + 5;
        for (int i = 0; i < deletions; ++i)
            QVERIFY(kept.keep(KeptCard{m_cards, i + 1, titled(QString::number(i))}));
        // The limit's worth for the one card file and one for the other.
        QCOMPARE(QDir(folder).entryList(QDir::Files).size(), DeletedCards::keptPerCardFile + 1);
        // Newest first, back to the limit.
        for (int i = deletions - 1; i >= deletions - DeletedCards::keptPerCardFile; --i) {
            // The loop ends at title 5, since deletions less the limit is 5: the titles 0 to 4
            // were the oldest and are gone. Forgetting the latest brings up the one deleted before
            // it.
            QCOMPARE(kept.latestFor(m_cards)->fields.title, QString::number(i));
            kept.forgetLatest(m_cards);
        }
        QVERIFY(!kept.hasFor(m_cards));
        QCOMPARE(kept.latestFor(other)->fields.title, QStringLiteral("muu"));
        // Takes the folder away as well as the cards in it, the other card file's included.
        kept.clear();
        QVERIFY(!QFileInfo::exists(folder));
        QVERIFY(!kept.hasFor(other));
    }

private:
    std::unique_ptr<TestEnvironment> m_env;
    QString m_cards;
    // A path in a folder that is not made here; writing the recovery makes it when it is needed.
    QString m_recoveryFile;
};

MIRVANO_TEST_MAIN(TestEditRecovery)
#include "tst_editrecovery.moc"
