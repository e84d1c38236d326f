/*
 * Checks how the program finds and names its files: joined paths, window titles and template names
 * made from card file paths, picture references, and where the program folder lies and how it is
 * filled. An explicit path set in ProgramFolder comes first, then MIRVANO_HOME, then the user's
 * data folder. These settings belong to the whole process, so ProgramHome changes them for one
 * test and puts the environment back afterwards. Tests set up the environment and the shipped
 * files before they ask ProgramFolder for a path, since the answer depends on both. Twip
 * conversions are checked as well.
 */
#include "cards/cardfiletitle.h"
#include "filemodes.h"
#include "pictures/picturepath.h"
#include "platform/paths.h"
#include "platform/programfolder.h"
#include "platform/twips.h"
#include "startedin.h"
#include "testisolation.h"
#include "testmain.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace mirvano;

namespace {
// A file that can't be opened gives the same empty result as an empty one, so two missing files
// compare equal. That is why some tests also check that the bytes are not empty.
QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Points MIRVANO_HOME at a folder and the shipped files at the built ones while alive.
class ProgramHome final {
public:
    // The old value is read in the initialiser, before the body overwrites the variable.
    explicit ProgramHome(const QString& folder) : m_before(qgetenv("MIRVANO_HOME"))
    {
        qputenv("MIRVANO_HOME", QFile::encodeName(folder));
        // An explicit path would win over MIRVANO_HOME, so it is cleared for the variable to
        // count.
        ProgramFolder::setPath(QString());
        ProgramFolder::setShippedFolder(test::dataFolder());
    }
    ~ProgramHome()
    {
        qputenv("MIRVANO_HOME", m_before);
        ProgramFolder::setShippedFolder(QString());
    }
    // A copy would put the environment back a second time, while the other object still relies on
    // it or long after.
    Q_DISABLE_COPY_MOVE(ProgramHome)

private:
    QByteArray m_before;
};

// Puts copies of the built kort.dat and mallit.mdb beside the test's own executable while alive, as
// the build puts them beside the program; a file that was there already is left as it is.
class ShippedBesideExecutable final {
public:
    ShippedBesideExecutable()
    {
        const QString folder = QCoreApplication::applicationDirPath();
        // The card file last: the folder counts as holding the shipped files once it is there.
        for (const char* name : {"mallit.mdb", "kort.dat"}) {
            const QString target = folder + '/' + QLatin1String(name);
            const QString staged = target + ".kopio";
            if (QFileInfo::exists(target))
                continue;
            // QFile::copy() does not overwrite, so a staged copy left behind by an interrupted run
            // would make it fail.
            QFile::remove(staged);
            // Copied under another name and then renamed within the folder, so that the real name
            // appears with its whole content in place. Only a file that got this far is noted for
            // removal.
            if (QFile::copy(test::dataFolder() + '/' + QLatin1String(name), staged) &&
                QFile::rename(staged, target))
                m_placed << target;
        }
    }
    ~ShippedBesideExecutable()
    {
        // In reverse order kort.dat goes first, so the folder stops counting as a source before
        // mallit.mdb disappears from it.
        for (auto placed = m_placed.crbegin(); placed != m_placed.crend(); ++placed)
            QFile::remove(*placed);
    }
    Q_DISABLE_COPY_MOVE(ShippedBesideExecutable)

private:
    // Full paths of the files this object made, in the order they were put in place.
    QStringList m_placed;
};
} // namespace

// ProgramFolder's settings outlive a single test, so a test that reads the program folder first
// sets or clears its path instead of relying on what the one before left.
class TestPaths : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void join_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("joined");
        QTest::newRow("plain") << "/opt/mirvano"
                               << "kort.dat"
                               << "/opt/mirvano/kort.dat";
        QTest::newRow("trailing slash") << "/opt/mirvano/"
                                        << "kort.dat"
                                        << "/opt/mirvano/kort.dat";
        // A folder that already ends in a separator gets no second one. A backslash counts as a
        // separator too, and is kept.
        QTest::newRow("trailing backslash") << "C:\\Mirvano\\"
                                            << "kort.dat"
                                            << "C:\\Mirvano\\kort.dat";
        // Without a folder the name stands alone; a slash before it would make it a path from the
        // root.
        QTest::newRow("empty folder") << ""
                                      << "kort.dat"
                                      << "kort.dat";
    }

    void join()
    {
        QFETCH(QString, folder);
        QFETCH(QString, name);
        QFETCH(QString, joined);
        QCOMPARE(Paths::join(folder, name), joined);
    }

    void titles_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("flag");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("templateName");
        QTest::newRow("full path") << "/home/a/Osoitteet.crf"
                                   << "t"
                                   << "/home/a/Osoitteet.crf - Mirvano"
                                   << "Osoitteet.crf";
        QTest::newRow("bare name") << "/home/a/Osoitteet.crf"
                                   << "f"
                                   << "Osoitteet"
                                   << "Osoitteet.crf";
        QTest::newRow("capital extension") << "/home/a/OSOITE.CRF"
                                           << "f"
                                           << "OSOITE"
                                           << "OSOITE.crf";
        QTest::newRow("other four-character ending") << "/x/kortit.dat"
                                                     << "f"
                                                     << "kortit"
                                                     << "kortit.crf";
        // The ending is cut by length and not by looking for a dot: "kortisto" has 8 characters,
        // loses 4 and becomes "kort".
        QTest::newRow("no extension loses four characters") << "/x/kortisto"
                                                            << "f"
                                                            << "kort"
                                                            << "kort.crf";
        // Three characters are fewer than the four to be cut, so nothing is left of the name and
        // the template is called by its extension alone.
        QTest::newRow("short name") << "/x/abc"
                                    << "f"
                                    << ""
                                    << ".crf";
        // The backslash separates folders here as well, although on Unix it is an ordinary
        // character in a file name.
        QTest::newRow("backslash path") << "C:\\Kortit\\Kirjat.crf"
                                        << "f"
                                        << "Kirjat"
                                        << "Kirjat.crf";
        // The title passed in as the old one, "vanha", comes back untouched, while the template's
        // name still follows the path.
        QTest::newRow("other flag keeps the title") << "/x/Kirjat.crf"
                                                    << "x"
                                                    << "vanha"
                                                    << "Kirjat.crf";
    }

    void titles()
    {
        QFETCH(QString, path);
        QFETCH(QString, flag);
        QFETCH(QString, title);
        QFETCH(QString, templateName);
        // The letter in the row picks the style; one that is neither t nor f leaves the title as
        // it was.
        const TitleStyle style = flag == "t"   ? TitleStyle::FullPath
                                 : flag == "f" ? TitleStyle::FileName
                                               : TitleStyle::Unchanged;
        QCOMPARE(CardFileTitle::forPath(path, style, "vanha"), title);
        QCOMPARE(CardFileTitle::templateName(path), templateName);
    }

    void picturePaths_data()
    {
        QTest::addColumn<QString>("reference");
        QTest::addColumn<QString>("resolved");
        QTest::addColumn<QString>("resolvedExact");
        QTest::newRow("picture folder") << "kuvat\\talo.bmp"
                                        << "/ohjelma/kuvat/talo.bmp"
                                        << "/ohjelma/kuvat/talo.bmp";
        // resolve() also accepts the picture folder's name with a capital and leads to the
        // lower-case folder. resolveExact() does not: it turns the backslash into a slash and
        // leaves the reference relative.
        QTest::newRow("capital Kuvat") << "Kuvat\\talo.bmp"
                                       << "/ohjelma/kuvat/talo.bmp"
                                       << "Kuvat/talo.bmp";
        QTest::newRow("full path") << "/kuvat/talo.bmp"
                                   << "/kuvat/talo.bmp"
                                   << "/kuvat/talo.bmp";
    }

    void picturePaths()
    {
        QFETCH(QString, reference);
        QFETCH(QString, resolved);
        QFETCH(QString, resolvedExact);
        // The folder does not have to exist, as only the text of the paths is compared.
        ProgramFolder::setPath("/ohjelma");
        QCOMPARE(PicturePath::resolve(reference), resolved);
        QCOMPARE(PicturePath::resolveExact(reference), resolvedExact);
        // Cleared so that the program folder is found through the environment again.
        ProgramFolder::setPath(QString());
        // A dash between spaces stands for "no picture", not for a file name.
        QVERIFY(PicturePath::isNone(" - "));
        QVERIFY(PicturePath::isNone(""));
        QVERIFY(!PicturePath::isNone("kuvat\\a.bmp"));
    }

    void twipsAt96Dpi()
    {
        // A twip is 1/1440 of an inch, so at 96 dpi a pixel is 15 twips: 8235 / 15 = 549, and 549
        // * 15 leads back to 8235.
        QCOMPARE(Twips::toPixels(1440, 96), 96);
        QCOMPARE(Twips::toPixels(8235, 96), 549);
        QCOMPARE(Twips::fromPixels(549, 96), 8235);
        // Position and size are both converted: 45, 720, 7800 and 330 divided by 15 give 3, 48,
        // 520 and 22.
        QCOMPARE(Twips::toPixels(QRect(45, 720, 7800, 330), 96), QRect(3, 48, 520, 22));
        // At 144 dpi the same inch is 144 pixels, so the result follows the resolution passed in.
        QCOMPARE(Twips::toPixels(1440, 144), 144);
    }

    void aProgramFolderNamedByTheEnvironmentGetsTheShippedFiles_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QByteArray>("ownCardFile");
        QTest::newRow("a folder that does not exist yet") << "uusi/ohjelma" << QByteArray();
        // "." is the temporary folder itself, which exists and has nothing in it yet.
        QTest::newRow("an empty folder") << "." << QByteArray();
        // The content of its own shows whether the shipped card file has been copied over it.
        QTest::newRow("a folder with a card file of its own") << "." << QByteArray("oma kort.dat");
    }

    void aProgramFolderNamedByTheEnvironmentGetsTheShippedFiles()
    {
        QFETCH(QString, folder);
        QFETCH(QByteArray, ownCardFile);
        const QTemporaryDir root;
        QVERIFY(root.isValid());
        // cleanPath() takes the "/." off the end, which is the form ProgramFolder::path() gives
        // back.
        const QString home = QDir::cleanPath(root.filePath(folder));
        if (!ownCardFile.isEmpty()) {
            // Written before ProgramHome points at the folder, and closed at the end of this
            // block, so the bytes are on disk by the time the folder is filled.
            QFile own(home + "/kort.dat");
            QVERIFY(own.open(QIODevice::WriteOnly) && own.write(ownCardFile) == ownCardFile.size());
        }
        const ProgramHome program(home);
        QCOMPARE(ProgramFolder::path(), home);
        const QString shipped = test::dataFolder();
        QCOMPARE(bytesOf(ProgramFolder::emptyCardFile()),
                 ownCardFile.isEmpty() ? bytesOf(shipped + "/kort.dat") : ownCardFile);
        // The template store is put in even where the folder already has a card file, so one file
        // being there does not stop the other.
        QCOMPARE(bytesOf(ProgramFolder::templateStore()), bytesOf(shipped + "/mallit.mdb"));
        // Two unreadable files would pass the comparison above, as bytesOf() gives nothing for
        // both.
        QVERIFY(!bytesOf(ProgramFolder::templateStore()).isEmpty());
    }

    void aProgramFolderTheProgramMakesIsItsUsersAlone()
    {
        // With a umask of 022 a plain mkdir makes a folder with mode 0755, so the 0700 expected
        // below has to come from the program itself.
        const test::ScopedUmask everyoneReads(022);
        const QTemporaryDir root;
        QVERIFY(root.isValid());
        const QString home = root.filePath("uusi/ohjelma");
        const ProgramHome program(home);
        QCOMPARE(ProgramFolder::path(), home);
        // Both levels are new, so both have to be closed to others and not only the last one.
        QCOMPARE(test::modeOf(root.filePath("uusi")), mode_t(0700));
        QCOMPARE(test::modeOf(home), mode_t(0700));
    }

    // MIRVANO_HOME=ohjelma names the folder below the one the program was started in, so that the
    // picture folder's references do not move with the working folder.
    void aRelativeProgramFolderIsWhereTheProgramWasStarted()
    {
        const QTemporaryDir root;
        QVERIFY(root.isValid());
        // Comes before ProgramHome, because the relative name given there is read from this
        // folder.
        const test::StartedIn startedIn(root.path());
        QVERIFY(startedIn.isValid());
        // The extra "./" checks that the path is cleaned as well as made absolute: it becomes
        // "ohjelma" below the start folder.
        const ProgramHome program(QStringLiteral("ohjelma/./"));
        const QString home = QDir::cleanPath(root.filePath("ohjelma"));
        QCOMPARE(ProgramFolder::path(), home);
        QCOMPARE(ProgramFolder::pictureFolder(), home + "/kuvat");
        QCOMPARE(PicturePath::resolve("kuvat\\talo.bmp"), home + "/kuvat/talo.bmp");
        // The folder has also been made and filled in that place, not just named.
        QVERIFY(QFileInfo::exists(home + "/kort.dat"));
    }

    // The build puts kort.dat beside the program; pictures attached while it runs from the build
    // tree must still outlive a clean build, so that folder is only where the shipped files come from.
    void withoutMirvanoHomeTheProgramFolderIsInTheUsersDataFolder()
    {
        const QTemporaryDir data;
        QVERIFY(data.isValid());
        const QByteArray homeBefore = qgetenv("MIRVANO_HOME");
        const QByteArray dataBefore = qgetenv("XDG_DATA_HOME");
        // With MIRVANO_HOME gone and no explicit path, XDG_DATA_HOME decides. It points into a
        // temporary folder, so the user's real data folder is left alone.
        qunsetenv("MIRVANO_HOME");
        qputenv("XDG_DATA_HOME", QFile::encodeName(data.path()));
        ProgramFolder::setPath(QString());
        // Placed before path() is called, since the new program folder is filled from these files.
        const ShippedBesideExecutable shipped;
        const QString executableFolder = QCoreApplication::applicationDirPath();
        QVERIFY(QFileInfo::exists(executableFolder + "/kort.dat"));
        const QString folder = ProgramFolder::path();
        const QString pictures = ProgramFolder::pictureFolder();
        // Both answers were taken under the changed environment. It is put back before the
        // comparisons below, as a failed one returns from the test at once.
        qputenv("MIRVANO_HOME", homeBefore);
        qputenv("XDG_DATA_HOME", dataBefore);
        QCOMPARE(folder, data.path() + "/Mirvano");
        QCOMPARE(pictures, data.path() + "/Mirvano/kuvat");
        // Filled from the files beside the executable.
        QCOMPARE(bytesOf(folder + "/kort.dat"), bytesOf(executableFolder + "/kort.dat"));
        QCOMPARE(bytesOf(folder + "/mallit.mdb"), bytesOf(executableFolder + "/mallit.mdb"));
        QVERIFY(!bytesOf(folder + "/mallit.mdb").isEmpty());
    }

    void programFolderFollowsTheEnvironment()
    {
        ProgramFolder::setPath(QString());
        // path() gives a cleaned path, so the variable is cleaned too before the two are compared.
        QCOMPARE(ProgramFolder::path(), QDir::cleanPath(qEnvironmentVariable("MIRVANO_HOME")));
        QCOMPARE(ProgramFolder::emptyCardFile(), ProgramFolder::path() + "/kort.dat");
    }
};

MIRVANO_TEST_MAIN(TestPaths)
#include "tst_paths.moc"
