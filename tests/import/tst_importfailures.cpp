// Broken and hostile sources: each is said in Finnish, within bounds, and leaves no card file.
#include "importchecks.h"

#include "import/cardimport.h"
#include "import/importsources.h"
#include "platform/walkprogress.h"
#include "testenvironment.h"
#include "testmain.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace mirvano;
using namespace mirvano::test;

namespace {
// A file of size bytes that takes no room on the disk.
bool makeSparse(const QString& path, qint64 size)
{
    // O_EXCL makes the open fail if the path already exists, so the call sizes a file it has just
    // created. ftruncate then stretches that empty file to size bytes, and the unwritten stretch
    // reads back as zeros.
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    const bool made = fd >= 0 && ::ftruncate(fd, size) == 0;
    // A failed open leaves fd at -1, so there is nothing to close. A failed ftruncate still has a
    // descriptor to give back, which is why closing does not depend on made.
    if (fd >= 0)
        ::close(fd);
    return made;
}

// Stops the import after some cards; with none, once it has read its last card.
class StopAfter final : public WalkProgress {
public:
    explicit StopAfter(int cards) : m_cards(cards) {}
    // The count goes up before the test, so the refusing call is counted too. With 10, calls one
    // to nine return true and the tenth compares 10 < 10 and returns false, leaving seen at 10.
    // With 0 the second operand keeps the answer true and seen counts the cards to the end.
    bool reached(qint64) override { return ++seen < m_cards || m_cards == 0; }
    // True only for a limit of 0, so such a run goes through its cards and is cancelled at the
    // last question.
    bool cancelledAtEnd() override { return m_cards == 0; }
    int seen = 0;

private:
    // Zero is a mode of its own here, not a limit of no cards.
    int m_cards;
};

// Opens the source and imports it; the message of whichever step refused.
CardImport::Result imported(ImportFormat format, const QString& path, const QString& target,
                            WalkProgress* progress = nullptr)
{
    QString error;
    const std::unique_ptr<ImportSource> source = ImportSources::open(format, path, std::nullopt, &error);
    // A null source means the opening step refused. Its error text is put into a Result, so a test
    // reads message the same way whether opening or running failed. The status stays at its
    // default, which the tests rely on to count as not imported.
    if (!source) {
        CardImport::Result refused;
        refused.message = error;
        return refused;
    }
    return CardImport::run(*source, path, target, progress);
}
} // namespace

// Data-driven tests take their rows from the slot of the same name ending in _data. Several tests
// put the source alone in a folder and aim the new card file at the same folder, so one listing
// afterwards shows both that the source is still there and that nothing was added.
class TestImportFailures : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void brokenSourcesAreRefusedWithoutAFile_data()
    {
        // The format travels as an int and is cast back to ImportFormat in the test, so the enum
        // needs no meta-type registration.
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        QTest::newRow("unclosed note")
            << int(ImportFormat::Gnote) << "rikki.note"
            << QByteArray("<?xml version=\"1.0\"?><note><title>A</title><text><note-content>")
            << "XML päättyy kesken";
        QTest::newRow("a note that is some other XML")
            << int(ImportFormat::Gnote) << "muu.note" << QByteArray("<html><body/></html>")
            << "ei ole Gnoten";
        QTest::newRow("unclosed CherryTree XML")
            << int(ImportFormat::CherryTree) << "rikki.ctd"
            << QByteArray("<?xml version=\"1.0\"?><cherrytree><node name=\"a\"><rich_text>x")
            << "päättyy kesken";
        QTest::newRow("XML that is not CherryTree's")
            << int(ImportFormat::CherryTree) << "muu.ctd" << QByteArray("<?xml version=\"1.0\"?><svg/>")
            << "ei ole CherryTree-asiakirja";
        // The literal is split after \x7f because a hex escape takes in as many hex digits as
        // follow, and the E of ELF is one. The length of 7 is given because the bytes hold zeros,
        // at which a plain C string would end.
        QTest::newRow("binary file named .txt") << int(ImportFormat::TextFolder) << "ohjelma.txt"
                                                << QByteArray("\x7f"
                                                              "ELF\0\0\1",
                                                              7)
                                                << "ei ole tekstiä";
        // Six bytes: \x89, the three letters and two zeros. The length keeps the zeros, and P is
        // no hex digit, so this escape needs no split.
        QTest::newRow("CSV that is binary")
            << int(ImportFormat::Csv) << "kuva.csv" << QByteArray("\x89PNG\0\0", 6) << "ei ole tekstiä";
        // The single row is taken as the header, which leaves no row to make a card from.
        QTest::newRow("CSV of only a header") << int(ImportFormat::Csv) << "tyhja.csv"
                                              << QByteArray("Otsikko;Teksti\n") << "yhtään tuotavaa korttia";
    }

    void brokenSourcesAreRefusedWithoutAFile()
    {
        QFETCH(int, format);
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        TestEnvironment env;
        QVERIFY(QDir().mkpath(env.path("lahde")));
        const QString path = env.makeFile("lahde/" + name, bytes);
        const CardImport::Result result = imported(ImportFormat(format), path, env.path("lahde/uusi.crf"));
        QVERIFY(!result.imported());
        QVERIFY2(result.message.contains(message), qPrintable(result.message));
        // Comparing the whole listing with one name also catches a leftover under a name other
        // than uusi.crf.
        QCOMPARE(filesIn(env.path("lahde")), QStringList{name});
    }

    void aCherryTreeFileOfAnotherSqliteDatabaseIsRefused()
    {
        TestEnvironment env;
        // The program's own card file under CherryTree's .ctb name: the suffix fits, so the
        // refusal has to come from what is inside.
        const QString cardFile = env.makeCardFile("kortisto.ctb", QStringList{"a"});
        const CardImport::Result result = imported(ImportFormat::CherryTree, cardFile, env.path("uusi.crf"));
        QVERIFY(!result.imported());
        QVERIFY2(result.message.contains(QStringLiteral("ei ole CherryTree-asiakirja")),
                 qPrintable(result.message));
        QVERIFY(!QFile::exists(env.path("uusi.crf")));
    }

    void aTwoGigabyteFileIsRefusedUnread_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::newRow("CSV") << int(ImportFormat::Csv) << "iso.csv"
                             << "liian suuri";
        QTest::newRow("text") << int(ImportFormat::TextFolder) << "iso.txt"
                              << "liian suuri";
        QTest::newRow("note") << int(ImportFormat::Gnote) << "iso.note"
                              << "liian suuri";
        QTest::newRow("Zim page") << int(ImportFormat::Zim) << "iso.txt"
                                  << "liian suuri";
        // Zeros are no SQLite header and no XML: refused at the first bytes.
        QTest::newRow("CherryTree") << int(ImportFormat::CherryTree) << "iso.ctd"
                                    << "ei ole CherryTree";
    }

    void aTwoGigabyteFileIsRefusedUnread()
    {
        QFETCH(int, format);
        QFETCH(QString, name);
        QFETCH(QString, message);
        TestEnvironment env;
        QVERIFY(QDir().mkpath(env.path("lahde")));
        const QString path = env.path("lahde/" + name);
        // 2 << 30 is 2,147,483,648, one more than a 32-bit int holds, so the shift is done in
        // qint64.
        QVERIFY(makeSparse(path, qint64{2} << 30));
        const CardImport::Result result = imported(ImportFormat(format), path, env.path("lahde/uusi.crf"));
        QVERIFY(!result.imported());
        QVERIFY2(result.message.contains(message), qPrintable(result.message));
        QCOMPARE(filesIn(env.path("lahde")), QStringList{name});
    }

    void aLoopOfLinksInAFolderEnds()
    {
        TestEnvironment env;
        QVERIFY(QDir().mkpath(env.path("muistiot/ala")));
        env.makeFile("muistiot/a.txt", "Otsikko\nteksti\n");
        // This link leads back up to the folder being read, so following it would give
        // ala/silmukka/ala/silmukka and so on without end.
        QVERIFY(QFile::link(env.path("muistiot"), env.path("muistiot/ala/silmukka")));
        QVERIFY(QFile::link(env.path("muistiot/ala"), env.path("muistiot/takaisin")));
        // A link to a device named like a note is never read.
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), env.path("muistiot/nollat.txt")));
        const CardImport::Result result =
            imported(ImportFormat::TextFolder, env.path("muistiot"), env.path("uusi.crf"));
        QVERIFY2(result.imported(), qPrintable(result.message));
        // Only a.txt counts. Reaching it again through a link, as in ala/silmukka/a.txt, would
        // raise the number.
        QCOMPARE(result.cards, 1);
    }

    void aCancelLeavesNothingBehind_data()
    {
        QTest::addColumn<int>("stopAfter");
        QTest::addColumn<int>("seen");
        // The first number is the limit given to StopAfter, the second the count it must end with.
        QTest::newRow("part way") << 10 << 10;
        QTest::newRow("after the last card") << 0 << 100;
    }
    void aCancelLeavesNothingBehind()
    {
        QFETCH(int, stopAfter);
        QFETCH(int, seen);
        TestEnvironment env;
        QVERIFY(QDir().mkpath(env.path("lahde")));
        // A hundred equal rows with no header among them make a hundred cards, the number the
        // second data row expects to be seen.
        const QString path = env.makeFile("lahde/kortit.csv", QByteArray("a;b;c\n").repeated(100));
        StopAfter stop(stopAfter);
        const CardImport::Result result =
            imported(ImportFormat::Csv, path, env.path("lahde/uusi.crf"), &stop);
        QCOMPARE(result.status, CardImport::Result::Status::Cancelled);
        QCOMPARE(stop.seen, seen);
        QCOMPARE(filesIn(env.path("lahde")), QStringList{"kortit.csv"});
    }

    void aCancelledCherryTreeImportTakesItsPicturesAway()
    {
        TestEnvironment env;
        StopAfter stop(2);
        // The first node of this document carries a picture, so a stop at the second card comes
        // after a card that needs the picture folder.
        const CardImport::Result result =
            imported(ImportFormat::CherryTree, importTestFile("cherrytree.ctd"), env.path("puu.crf"), &stop);
        QCOMPARE(result.status, CardImport::Result::Status::Cancelled);
        QVERIFY(!QFile::exists(env.path("puu.crf")));
        QVERIFY(!QFile::exists(env.path("puu_kuvat")));
    }

    void anExistingFileIsNeverReplaced()
    {
        TestEnvironment env;
        const QString path = env.makeFile("kortit.csv", "a;b;c\n");
        const QString target = env.makeFile("uusi.crf", "kept");
        const CardImport::Result result = imported(ImportFormat::Csv, path, target);
        QVERIFY(!result.imported());
        QVERIFY2(result.message.contains(QStringLiteral("on jo olemassa")), qPrintable(result.message));
        QFile kept(target);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        // The target held bytes that are no card file, so reading them back unchanged shows it was
        // neither replaced nor written to.
        QCOMPARE(kept.readAll(), QByteArray("kept"));
    }

    void aFolderThatTakesNoFileIsSaid()
    {
        // Permission bits do not hold root back, so the write would succeed and the test would
        // prove nothing.
        if (::geteuid() == 0)
            QSKIP("root writes into a read-only folder");
        TestEnvironment env;
        QVERIFY(QDir().mkpath(env.path("lukittu")));
        const QString path = env.makeFile("lukittu/kortit.csv", "a;b;c\n");
        // Read and execute still let the source be opened, while the missing write bit keeps new
        // files out of the folder.
        QVERIFY(QFile::setPermissions(env.path("lukittu"), QFile::ReadOwner | QFile::ExeOwner));
        const CardImport::Result result = imported(ImportFormat::Csv, path, env.path("lukittu/uusi.crf"));
        // The write bit comes back before the checks, because a failing QCOMPARE returns from the
        // test at once and would leave a folder whose contents cannot be deleted.
        QFile::setPermissions(env.path("lukittu"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QCOMPARE(result.status, CardImport::Result::Status::WriteFailed);
        QVERIFY2(result.message.contains(QStringLiteral("ei voitu kirjoittaa")), qPrintable(result.message));
    }

    void theNewFileIsNoMoreReadableThanItsSource()
    {
        TestEnvironment env;
        const QString path = env.makeFile("kortit.csv", "a;b;c\n");
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
        const CardImport::Result result = imported(ImportFormat::Csv, path, env.path("uusi.crf"));
        QVERIFY2(result.imported(), qPrintable(result.message));
        // The word struct is needed because the function stat hides the type of the same name.
        struct stat status {};
        QCOMPARE(::stat(QFile::encodeName(env.path("uusi.crf")).constData(), &status), 0);
        // The mask 0077 picks the bits of group and others. 0600 gives 0 and passes, while 0644
        // would give 044 and fail.
        QCOMPARE(status.st_mode & 0077, 0u);
    }
};

MIRVANO_TEST_MAIN(TestImportFailures)
#include "tst_importfailures.moc"
