/*
 * Runs copy, move, remove and rename on real files and checks two things for each call: the
 * outcome it returns and what then lies on disk. Before each test and each data row init() makes a
 * fresh pair of sibling folders, one for the source and one for the target, so that rows cannot
 * see each other's files. Failures are provoked by guards that hold only within a block, a locked
 * folder or a limit on disk room, and the files are read back after the block has ended. The last
 * tests work on names and patterns alone and need no file.
 */
#include "diskroom.h"
#include "files/filenamerules.h"
#include "files/fileoperations.h"
#include "readonlyfile.h"
#include "testmain.h"

#include <QDir>
#include <QFile>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

using namespace mirvano;
using Outcome = FileOperations::Outcome;
using test::DiskRoom;
using test::ReadOnlyFile;

namespace {
// A file that cannot be opened gives the same empty array as an empty file. The tests therefore
// compare with non-empty bytes, and ask QFile::exists() when a file should be gone.
QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// WriteOnly truncates, so an existing file is replaced whole. The QFile closes when the function
// returns, which puts the bytes in the file before the operation under test opens it.
bool write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}
} // namespace

// QtTest finds the private slots by name: one ending in _data fills the table for the slot it is
// named after, which then runs once per row. A failed QVERIFY or QCOMPARE returns from the slot,
// so the guards on its stack are still destroyed.
class TestFileOperations : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    // Both folders lie directly in m_dir, so m_to + "/../lähde" is another spelling of m_from. The
    // ä takes every path in the source folder beyond ASCII.
    QString m_from;
    QString m_to;

    // Joins text and looks at nothing on disk, so a test can also name a file that is gone or not
    // made yet.
    QString from(const QString& name) const { return m_from + '/' + name; }
    QString to(const QString& name) const { return m_to + '/' + name; }

private Q_SLOTS:
    // Assigning a new QTemporaryDir destroys the one before it, which deletes that folder with its
    // contents.
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        m_from = m_dir->filePath("lähde");
        m_to = m_dir->filePath("kohde");
        QVERIFY(QDir().mkpath(m_from));
        QVERIFY(QDir().mkpath(m_to));
    }

    // The target starts as the 5 bytes "vanha" and must end as 200,005 bytes, with "loppu" last.
    // Since the tail differs from the filling, the comparison shows that the end arrived and not
    // merely the right amount.
    void copyLeavesTheSourceAndReplacesAFileOfTheSameName()
    {
        // Larger than one read, so a copy that stops after the first chunk is seen.
        const QByteArray content = QByteArray(200'000, 'k') + "loppu";
        QVERIFY(write(from("Kirjat.crf"), content));
        QVERIFY(write(to("Kirjat.crf"), "vanha"));
        QCOMPARE(FileOperations(QString()).copy(from("Kirjat.crf"), m_to), Outcome::Done);
        QCOMPARE(bytesOf(to("Kirjat.crf")), content);
        QCOMPARE(bytesOf(from("Kirjat.crf")), content);
        // A working copy left beside the target under a visible name would make this list longer.
        QCOMPARE(QDir(m_to).entryList(QDir::Files), QStringList{"Kirjat.crf"});
    }

    void aMoveToAnotherFileSystemArrivesWhole()
    {
        // /dev/shm is memory, the temporary folder a disk: a rename cannot move between them.
        QTemporaryDir memory(QStringLiteral("/dev/shm/mirvano-XXXXXX"));
        // On one device a plain rename would do, and the test would pass without the bytes having
        // to be copied.
        if (!memory.isValid() || QStorageInfo(memory.path()).device() == QStorageInfo(m_from).device())
            QSKIP("No second file system to move to.");
        const QByteArray content = QByteArray(300'000, 'm') + "loppu";
        QVERIFY(write(from("Kirjat.crf"), content));
        QCOMPARE(FileOperations(QString()).move(from("Kirjat.crf"), memory.path()), Outcome::Done);
        QCOMPARE(bytesOf(memory.filePath("Kirjat.crf")), content);
        QVERIFY(!QFile::exists(from("Kirjat.crf")));
    }

    // Looks at the state after a move that succeeds. That the source survives a failed copy is
    // checked in failedCopyLosesNothing().
    void moveDeletesTheSourceOnlyAfterACompleteCopy()
    {
        QVERIFY(write(from("kuva.bmp"), "BMkuva"));
        QCOMPARE(FileOperations(QString()).move(from("kuva.bmp"), m_to), Outcome::Done);
        QVERIFY(!QFile::exists(from("kuva.bmp")));
        QCOMPARE(bytesOf(to("kuva.bmp")), QByteArray("BMkuva"));
    }

    void copyOrMoveOntoItselfLeavesTheFile_data()
    {
        QTest::addColumn<bool>("move");
        QTest::addColumn<QString>("folderForm");
        QTest::newRow("copy") << false << "plain";
        QTest::newRow("move") << true << "plain";
        QTest::newRow("move, folder with a trailing separator") << true << "slash";
        QTest::newRow("copy, folder reached through ..") << false << "dotdot";
    }

    void copyOrMoveOntoItselfLeavesTheFile()
    {
        QFETCH(bool, move);
        QFETCH(QString, folderForm);
        QVERIFY(write(from("Kirjat.crf"), "kortit"));
        // "slash" gives the source folder with a separator at its end, and "dotdot" climbs from
        // kohde to the shared parent and down into lähde. Both mean m_from but differ from it as
        // text, so comparing the strings as they stand would not find the file to be its own
        // target.
        const QString folder = folderForm == "slash"    ? m_from + '/'
                               : folderForm == "dotdot" ? m_to + "/../lähde"
                                                        : m_from;
        // The braces matter: with round ones this line would declare a function that returns a
        // FileOperations, and the calls below would not compile.
        const FileOperations operations{QString()};
        const Outcome outcome =
            move ? operations.move(from("Kirjat.crf"), folder) : operations.copy(from("Kirjat.crf"), folder);
        QCOMPARE(outcome, Outcome::SameFile);
        // Opening the target for writing would already have emptied the source here, as they are
        // one file. The outcome alone would not show that loss.
        QCOMPARE(bytesOf(from("Kirjat.crf")), QByteArray("kortit"));
        // The same outcome is worded differently for a move and a copy, so message() needs the
        // kind as well. Only the deciding words are compared, which leaves the rest of the
        // sentence free to change.
        QVERIFY(FileOperations::message(move ? FileOperations::Kind::Move : FileOperations::Kind::Copy,
                                        outcome, from("Kirjat.crf"))
                    .contains(move ? "siirtää itsensä päälle" : "kopioida itsensä päälle"));
    }

    // The two flags are crossed: both operations meet both causes of failure, which makes four
    // rows.
    void failedCopyLosesNothing_data()
    {
        QTest::addColumn<bool>("move");
        QTest::addColumn<bool>("full");
        QTest::newRow("copy into a read-only folder") << false << false;
        QTest::newRow("move into a read-only folder") << true << false;
        QTest::newRow("copy onto a full disk") << false << true;
        QTest::newRow("move onto a full disk") << true << true;
    }

    void failedCopyLosesNothing()
    {
        QFETCH(bool, move);
        QFETCH(bool, full);
        // Larger than the room left on the "full" disk.
        const QByteArray fresh = QByteArray("uusi").repeated(50000);
        // Both files have to be written before the block below, where the target folder is locked
        // or the room is short.
        QVERIFY(write(from("Kirjat.crf"), fresh));
        QVERIFY(write(to("Kirjat.crf"), "vanha"));
        // Starts as Done, the opposite of what is expected, so a value that was not set cannot
        // pass. It is declared outside the block because it is compared after the guards are gone.
        Outcome outcome = Outcome::Done;
        {
            // An optional lets the lock be made inside the if and still hold until the end of the
            // block, while the operation runs.
            std::optional<ReadOnlyFile> locked;
            if (!full) {
                locked.emplace(m_to);
                // Where the lock has no effect the copy could succeed, so the row is skipped with
                // the reason instead of failing.
                if (!locked->isEnforced())
                    QSKIP(qPrintable(locked->whyNot()));
            }
            // 64 * 1024 is 65,536 bytes and the source has 4 * 50,000 = 200,000, so the copy can
            // begin but not finish. That is the case where a target written in place would already
            // have lost "vanha".
            const DiskRoom room(full ? 64 * 1024 : -1);
            const FileOperations operations{QString()};
            outcome =
                move ? operations.move(from("Kirjat.crf"), m_to) : operations.copy(from("Kirjat.crf"), m_to);
        }
        QCOMPARE(outcome, Outcome::CopyFailed);
        QCOMPARE(bytesOf(from("Kirjat.crf")), fresh);
        QCOMPARE(bytesOf(to("Kirjat.crf")), QByteArray("vanha"));
        // Hidden is included so that a half-written working file under a name with a leading dot
        // is found as well.
        QCOMPARE(QDir(m_to).entryList(QDir::Files | QDir::Hidden), QStringList{"Kirjat.crf"});
    }

    // Deleting a file needs write permission on its folder, so locking m_from lets the source be
    // read and copied but not removed. The move then ends with two complete files and an outcome
    // of its own, distinct from CopyFailed.
    void moveWhoseSourceCannotBeDeletedKeepsBoth()
    {
        QVERIFY(write(from("Kirjat.crf"), "kortit"));
        Outcome outcome = Outcome::Done;
        {
            const ReadOnlyFile locked(m_from);
            if (!locked.isEnforced())
                QSKIP(qPrintable(locked.whyNot()));
            outcome = FileOperations(QString()).move(from("Kirjat.crf"), m_to);
        }
        QCOMPARE(outcome, Outcome::SourceKept);
        QCOMPARE(bytesOf(from("Kirjat.crf")), QByteArray("kortit"));
        QCOMPARE(bytesOf(to("Kirjat.crf")), QByteArray("kortit"));
    }

    void vanishedSourceIsSaidAndChangesNothing_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::newRow("copy") << "copy";
        QTest::newRow("move") << "move";
        QTest::newRow("delete") << "delete";
        QTest::newRow("rename") << "rename";
    }

    // Nothing is written to either folder, so both must still be empty at the end. A target opened
    // before the source was looked for would show up as an empty file in m_to.
    void vanishedSourceIsSaidAndChangesNothing()
    {
        QFETCH(QString, operation);
        const FileOperations operations{QString()};
        const QString gone = from("poissa.crf");
        // Any word other than the first three falls through to rename, so a row for a further
        // operation needs its own branch here.
        const Outcome outcome = operation == "copy"     ? operations.copy(gone, m_to)
                                : operation == "move"   ? operations.move(gone, m_to)
                                : operation == "delete" ? operations.remove(gone)
                                                        : operations.rename(gone, "uusi.crf");
        QCOMPARE(outcome, Outcome::SourceMissing);
        QVERIFY(QDir(m_to).isEmpty());
        QVERIFY(QDir(m_from).isEmpty());
    }

    void theOpenCardFileIsNeverDeletedMovedRenamedOrWrittenOver()
    {
        const QString open = from("Auki.crf");
        QVERIFY(write(open, "avoin"));
        // The two files hold different bytes, so a copy that wrongly went through onto the open
        // file would be seen as "toinen".
        QVERIFY(write(to("Auki.crf"), "toinen"));
        // Reached by another spelling of the same path.
        const FileOperations operations(m_to + "/../lähde/Auki.crf");
        // The calls use the plain path while the object was given the one with "..", so they are
        // refused only if both spellings are recognised as one file.
        QCOMPARE(operations.remove(open), Outcome::OpenCardFile);
        QCOMPARE(operations.move(open, m_to), Outcome::OpenCardFile);
        QCOMPARE(operations.rename(open, "Muu.crf"), Outcome::OpenCardFile);
        // A file of the same name copied over it would replace it under the main window.
        QCOMPARE(operations.copy(to("Auki.crf"), m_from), Outcome::OpenCardFile);
        QCOMPARE(bytesOf(open), QByteArray("avoin"));
        // Copying the open card file elsewhere is fine.
        QCOMPARE(operations.copy(open, m_to), Outcome::Done);
        QCOMPARE(bytesOf(to("Auki.crf")), QByteArray("avoin"));
    }

    // Where the lock is not enforced only the refusal is left out, not the whole test: remove() is
    // not called inside the block then, and the file is still there for the deletion that must
    // succeed.
    void deleteRemovesTheFileAndAReadOnlyFolderRefuses()
    {
        QVERIFY(write(from("pois.txt"), "x"));
        {
            const ReadOnlyFile locked(m_from);
            if (locked.isEnforced())
                QCOMPARE(FileOperations(QString()).remove(from("pois.txt")), Outcome::DeleteFailed);
        }
        QVERIFY(QFile::exists(from("pois.txt")));
        QCOMPARE(FileOperations(QString()).remove(from("pois.txt")), Outcome::Done);
        QVERIFY(!QFile::exists(from("pois.txt")));
    }

    // The column "afterwards" is the name under which the original bytes must be found: the new
    // name after Done, the old one after a refusal. Renaming a file to its own name counts as Done
    // and not as NameTaken, although a file of that name exists.
    void renameTakesANameAndNeverOverwrites_data()
    {
        QTest::addColumn<QString>("newName");
        QTest::addColumn<int>("expected");
        QTest::addColumn<QString>("afterwards");
        QTest::newRow("plain") << "Uusi nimi.crf" << int(Outcome::Done) << "Uusi nimi.crf";
        QTest::newRow("other ending") << "kortit.txt" << int(Outcome::Done) << "kortit.txt";
        QTest::newRow("same name") << "Kirjat.crf" << int(Outcome::Done) << "Kirjat.crf";
        QTest::newRow("taken") << "Varattu.crf" << int(Outcome::NameTaken) << "Kirjat.crf";
        // From lähde this path leads to a free name in a folder that exists, so the system itself
        // would have allowed the rename.
        QTest::newRow("path into another folder")
            << "../kohde/Kirjat.crf" << int(Outcome::NameRefused) << "Kirjat.crf";
        QTest::newRow("absolute path")
            << (QDir::tempPath() + "/x.crf") << int(Outcome::NameRefused) << "Kirjat.crf";
        QTest::newRow("parent") << ".." << int(Outcome::NameRefused) << "Kirjat.crf";
        // The literal is ..\x.crf with a single backslash. It is refused even where the system
        // would take a backslash as an ordinary character in a name.
        QTest::newRow("backslash") << "..\\x.crf" << int(Outcome::NameRefused) << "Kirjat.crf";
        QTest::newRow("blank") << "   " << int(Outcome::NameRefused) << "Kirjat.crf";
    }

    void renameTakesANameAndNeverOverwrites()
    {
        QFETCH(QString, newName);
        QFETCH(int, expected);
        QFETCH(QString, afterwards);
        QVERIFY(write(from("Kirjat.crf"), "kortit"));
        QVERIFY(write(from("Varattu.crf"), "varattu"));
        QCOMPARE(int(FileOperations(QString()).rename(from("Kirjat.crf"), newName)), expected);
        QCOMPARE(bytesOf(from(afterwards)), QByteArray("kortit"));
        QCOMPARE(bytesOf(from("Varattu.crf")), QByteArray("varattu"));
        // Catches the row with "../kohde/Kirjat.crf", whose file would have landed here.
        QVERIFY(QDir(m_to).isEmpty());
    }

    // A rename changes the entry in the folder and not the file, so it is the folder that has to
    // be locked.
    void renameInAReadOnlyFolderFails()
    {
        QVERIFY(write(from("Kirjat.crf"), "kortit"));
        Outcome outcome = Outcome::Done;
        {
            const ReadOnlyFile locked(m_from);
            if (!locked.isEnforced())
                QSKIP(qPrintable(locked.whyNot()));
            outcome = FileOperations(QString()).rename(from("Kirjat.crf"), "Uusi.crf");
        }
        QCOMPARE(outcome, Outcome::RenameFailed);
        QVERIFY(QFile::exists(from("Kirjat.crf")));
    }

    // None of these files exists, so the answers come from the name alone. An ending counts only
    // after a dot: "png" and "kortitcrf" get nothing, and neither does the empty name of an empty
    // selection.
    void namesDecideTypePreviewAndEnding_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("cardFile");
        QTest::addColumn<int>("preview");
        QTest::newRow("card file") << "/a/Kirjat.crf" << true << int(FileNameRules::Preview::None);
        QTest::newRow("capitals") << "KIRJAT.CRF" << true << int(FileNameRules::Preview::None);
        QTest::newRow("bitmap") << "Kuva.BMP" << false << int(FileNameRules::Preview::Picture);
        QTest::newRow("PNG") << "kuva.png" << false << int(FileNameRules::Preview::Picture);
        QTest::newRow("JPEG") << "Kuva.JPEG" << false << int(FileNameRules::Preview::Picture);
        QTest::newRow("JPG") << "kuva.jpg" << false << int(FileNameRules::Preview::Picture);
        QTest::newRow("GIF") << "kuva.gif" << false << int(FileNameRules::Preview::Picture);
        QTest::newRow("PNG in the name only") << "png" << false << int(FileNameRules::Preview::None);
        QTest::newRow("icon") << "a.ico" << false << int(FileNameRules::Preview::Icon);
        QTest::newRow("text") << "lue.txt" << false << int(FileNameRules::Preview::None);
        QTest::newRow("nothing selected") << "" << false << int(FileNameRules::Preview::None);
        QTest::newRow("ending without a dot") << "kortitcrf" << false << int(FileNameRules::Preview::None);
    }

    void namesDecideTypePreviewAndEnding()
    {
        QFETCH(QString, name);
        QFETCH(bool, cardFile);
        QFETCH(int, preview);
        QCOMPARE(FileNameRules::isCardFile(name), cardFile);
        QCOMPARE(int(FileNameRules::previewOf(name)), preview);
    }

    // The third case changes both the name and the capitals, yet .crf and .CRF are the same
    // ending. Dropping the ending altogether counts as a change.
    void changingTheEndingIsAskedButNotForCapitals()
    {
        QVERIFY(FileNameRules::changesEnding("Kirjat.crf", "Kirjat.txt"));
        QVERIFY(FileNameRules::changesEnding("Kirjat.crf", "Kirjat"));
        QVERIFY(!FileNameRules::changesEnding("Kirjat.crf", "Muut.CRF"));
    }

    void patterns_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QStringList>("filters");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("text files") << "*.txt" << QStringList{"*.txt"} << true;
        // Becomes "*" because a name filter "*.*" would pass over files without a dot in their
        // name.
        QTest::newRow("every file") << "*.*" << QStringList{"*"} << true;
        // Split at the semicolon and trimmed, this gives two filters without spaces. In "  ;  "
        // nothing is left after trimming, and the pattern is refused.
        QTest::newRow("two") << " *.bmp ; *.ico " << QStringList{"*.bmp", "*.ico"} << true;
        QTest::newRow("empty") << "" << QStringList{} << false;
        QTest::newRow("blank") << "  ;  " << QStringList{} << false;
        QTest::newRow("another folder") << "../*.crf" << QStringList{} << false;
    }

    void patterns()
    {
        QFETCH(QString, pattern);
        QFETCH(QStringList, filters);
        QFETCH(bool, accepted);
        const std::optional<QStringList> result = FileNameRules::filtersOf(pattern);
        QCOMPARE(result.has_value(), accepted);
        // A refused pattern has no list, and reading an empty optional is undefined, so the
        // filters are compared for accepted rows only.
        if (accepted)
            QCOMPARE(*result, filters);
    }
};

// The .moc file is included below because the Q_OBJECT class is defined in a .cpp file. It has to
// come after the class, whose full definition it needs.
MIRVANO_TEST_MAIN(TestFileOperations)
#include "tst_fileoperations.moc"
