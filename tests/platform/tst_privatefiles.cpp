/*
 * Checks the rules for files and folders that hold a user's data: who may read them and what is
 * refused. Each test gets a temporary folder, sets up files, links or folders in it, calls the
 * class under test and reads the outcome back from the file system. The mode of a new file depends
 * on the process's umask, so two tests fix the umask before they compare modes. A refused copy or
 * folder also hands back a reason through a pointer.
 */
#include "filemodes.h"
#include "platform/diskspace.h"
#include "platform/keptfolders.h"
#include "platform/privatefile.h"
#include "platform/privatefolder.h"
#include "testmain.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include <sys/stat.h>
#include <unistd.h>

using namespace mirvano;
using mirvano::test::modeOf;
using mirvano::test::ScopedUmask;

namespace {
// chmod() sets the mode exactly as given, while the mode of a file just created is narrowed by the
// umask. A failed QVERIFY leaves only this helper, and the calling test goes on.
void setMode(const QString& path, mode_t mode)
{
    QVERIFY(::chmod(QFile::encodeName(path).constData(), mode) == 0);
}

// An unreadable file gives no bytes. The tests compare with fixed, non-empty content, so that
// shows up as a failure.
QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The QFile flushes and closes when it goes out of scope, so the bytes are there for the next
// call.
void write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}
} // namespace

class TestPrivateFiles : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        // Qt runs init() before each test and each data row. Assigning the new folder removes the
        // old one with its content, so the tests can use the same file names again.
        m_home = std::make_unique<QTemporaryDir>();
        QVERIFY(m_home->isValid());
        m_dir.setPath(m_home->path());
    }

    void newFileIsNoMoreReadableThanItsSource_data()
    {
        QTest::addColumn<int>("sourceMode");
        QTest::addColumn<int>("umask");
        QTest::addColumn<int>("expected");
        // The expected mode is the source's mode, with writing added for the owner, less the
        // umask's bits: 0666 under 022 gives 0644, and 0644 under 077 gives 0600.
        QTest::newRow("private") << 0600 << 022 << 0600;
        QTest::newRow("for the group") << 0640 << 022 << 0640;
        QTest::newRow("for everyone") << 0644 << 022 << 0644;
        QTest::newRow("writable by all, read-only for the copy's others") << 0666 << 022 << 0644;
        // The owner has to be able to write to the copy, so 0400 becomes 0600; the group and
        // others gain nothing.
        QTest::newRow("read-only source, writable copy") << 0400 << 022 << 0600;
        QTest::newRow("a private umask narrows further") << 0644 << 077 << 0600;
    }
    void newFileIsNoMoreReadableThanItsSource()
    {
        QFETCH(int, sourceMode);
        QFETCH(int, umask);
        QFETCH(int, expected);
        const ScopedUmask mask(mode_t(umask & 0777));
        const QString source = m_dir.filePath(QStringLiteral("kortit.crf"));
        write(source, "kortit");
        // Set after the content is written, as a source with mode 0400 would not open for writing
        // for an ordinary user.
        setMode(source, mode_t(sourceMode));
        const QString copy = m_dir.filePath(QStringLiteral("kopio.crf"));
        QString reason;
        QVERIFY2(PrivateFile::copy(source, copy, &reason), qPrintable(reason));
        QCOMPARE(modeOf(copy), mode_t(expected));
        QCOMPARE(bytesOf(copy), QByteArray("kortit"));
        const QString empty = m_dir.filePath(QStringLiteral("tyhjä.crf"));
        // create() takes the new file first and the source second, the other way round from
        // copy(). The source serves as the model for the mode.
        QVERIFY(PrivateFile::create(empty, source, &reason));
        QCOMPARE(modeOf(empty), mode_t(expected));
    }

    void existingFileOrLinkIsNeverWrittenThrough()
    {
        const QString source = m_dir.filePath(QStringLiteral("kortit.crf"));
        write(source, "uusi");
        const QString existing = m_dir.filePath(QStringLiteral("olemassa.crf"));
        write(existing, "vanha");
        const QString elsewhere = m_dir.filePath(QStringLiteral("muualla.crf"));
        write(elsewhere, "muualla");
        const QString link = m_dir.filePath(QStringLiteral("linkki.crf"));
        QVERIFY(QFile::link(elsewhere, link));
        const QString dangling = m_dir.filePath(QStringLiteral("tyhjään.crf"));
        // This link points at a file that does not exist, so a check that follows links would take
        // the name for free.
        QVERIFY(QFile::link(m_dir.filePath(QStringLiteral("ei-ole.crf")), dangling));
        for (const QString& target : {existing, link, dangling}) {
            QString reason;
            QVERIFY(!PrivateFile::copy(source, target, &reason));
            QVERIFY2(reason.startsWith(QStringLiteral("Tiedostoa ei voitu luoda.")), qPrintable(reason));
        }
        // The refusals must also have left the old content alone, both in the file itself and
        // behind the link.
        QCOMPARE(bytesOf(existing), QByteArray("vanha"));
        QCOMPARE(bytesOf(elsewhere), QByteArray("muualla"));
        // Writing through the dangling link would have made the file it names.
        QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("ei-ole.crf"))));
    }

    void missingSourceMakesNothing()
    {
        const QString copy = m_dir.filePath(QStringLiteral("kopio.crf"));
        QString reason;
        QVERIFY(!PrivateFile::copy(m_dir.filePath(QStringLiteral("ei-ole.crf")), copy, &reason));
        QVERIFY(!reason.isEmpty());
        // create() needs the source for its mode, so a missing source makes it fail as well.
        QVERIFY(!PrivateFile::create(copy, m_dir.filePath(QStringLiteral("ei-ole.crf")), &reason));
        QVERIFY(!QFile::exists(copy));
    }

    void programFoldersAreForTheirUserAlone()
    {
        const ScopedUmask open(022);
        const QString nested = m_dir.filePath(QStringLiteral("a/b/c"));
        // A plain mkdir under this umask would give 0755, and each new level has to be 0700, not
        // only the last.
        QVERIFY(PrivateFolder::make(nested));
        for (const QString& made : {QStringLiteral("a"), QStringLiteral("a/b"), QStringLiteral("a/b/c")})
            QCOMPARE(modeOf(m_dir.filePath(made)), mode_t(0700));

        // A folder the user made and named stays as they made it; one of the program's own is narrowed.
        const QString users = m_dir.filePath(QStringLiteral("oma"));
        QVERIFY(QDir().mkpath(users));
        setMode(users, 0755);
        QVERIFY(PrivateFolder::make(users));
        QCOMPARE(modeOf(users), mode_t(0755));
        QVERIFY(PrivateFolder::makeOwn(users));
        QCOMPARE(modeOf(users), mode_t(0700));

        // The state folder of an older version.
        const QByteArray stateWas = qgetenv("XDG_STATE_HOME");
        qputenv("XDG_STATE_HOME", QFile::encodeName(m_dir.filePath(QStringLiteral("tila"))));
        QVERIFY(QDir().mkpath(m_dir.filePath(QStringLiteral("tila/Mirvano"))));
        setMode(m_dir.filePath(QStringLiteral("tila/Mirvano")), 0755);
        QCOMPARE(KeptFolders::recovery(), m_dir.filePath(QStringLiteral("tila/Mirvano")));
        // Asking for the recovery folder is enough to narrow one that exists already: it was set
        // to 0755 just above.
        QCOMPARE(modeOf(KeptFolders::recovery()), mode_t(0700));
        qputenv("XDG_STATE_HOME", stateWas);
    }

    void foldersForCopiesAreRefusedWhenSomeoneElseCouldReachThem()
    {
        const QString real = m_dir.filePath(QStringLiteral("oikea"));
        QVERIFY(QDir().mkpath(real));
        const QString link = m_dir.filePath(QStringLiteral("linkki"));
        QVERIFY(QFile::link(real, link));
        const QString file = m_dir.filePath(QStringLiteral("tiedosto"));
        write(file, "x");
        QString reason;
        // The link leads to a folder that is accepted further down, so it is the link itself that
        // is refused.
        QVERIFY(!PrivateFolder::prepare(link, &reason));
        QVERIFY2(reason.contains(QStringLiteral("on linkki toiseen paikkaan")), qPrintable(reason));
        QVERIFY(!PrivateFolder::prepare(file, &reason));
        QVERIFY2(reason.endsWith(QStringLiteral("ei ole kansio.")), qPrintable(reason));
        // The last argument is the user the folder should belong to. Asking for another user id
        // makes the test's own folder look like someone else's, without a second account.
        QVERIFY(!PrivateFolder::prepare(real, &reason, ::geteuid() + 1));
        QVERIFY2(reason.contains(QStringLiteral("kuuluu toiselle käyttäjälle")), qPrintable(reason));
        QVERIFY(PrivateFolder::prepare(real, &reason));
        // A folder that does not exist yet is made, with the levels above it, and is closed to
        // others from the start.
        QVERIFY(PrivateFolder::prepare(m_dir.filePath(QStringLiteral("uusi/kansio")), &reason));
        QCOMPARE(modeOf(m_dir.filePath(QStringLiteral("uusi/kansio"))), mode_t(0700));
    }

    void diskSpaceIsKnownForAFolderOnly()
    {
        const auto space = DiskSpace::of(m_dir.absolutePath());
        QVERIFY(space);
        QVERIFY(space->total > 0);
        QVERIFY(space->available <= space->total);
        // A path that does not exist gives no value instead of zeros, so an unknown amount of
        // space can be told from a full disk.
        QVERIFY(!DiskSpace::of(m_dir.filePath(QStringLiteral("ei-ole"))));
    }

private:
    // Owns the temporary folder and deletes it when replaced or destroyed. m_dir only holds its
    // path, so init() has to set the two together.
    std::unique_ptr<QTemporaryDir> m_home;
    QDir m_dir;
};

MIRVANO_TEST_GUILESS_MAIN(TestPrivateFiles)
#include "tst_privatefiles.moc"
