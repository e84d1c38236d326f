/*
 * Tests WorkingFolder, a current folder that the program keeps for itself, apart from that of the
 * process. All tests share one temporary tree, built once in initTestCase(), and each makes its
 * own WorkingFolder, so a change of folder in one row does not reach the next. Expected paths are
 * written relative to the tree's root, which has a new name on each run.
 */
#include "platform/workingfolder.h"
#include "testmain.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace mirvano;

class TestWorkingFolder : public QObject {
    Q_OBJECT
    QTemporaryDir m_root;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_root.isValid());
        QVERIFY(QDir(m_root.path()).mkpath("kortit/vanhat"));
        // An empty file is enough: it is there to be refused as a folder.
        QFile file(m_root.filePath("kortit/tiedosto.crf"));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }

    void readsRelativePathsAgainstItself_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("expected");
        QTest::newRow("bare name") << "talo.bmp"
                                   << "/kortit/talo.bmp";
        QTest::newRow("below") << "vanhat/talo.bmp"
                               << "/kortit/vanhat/talo.bmp";
        // "muut" is never created, so a path is resolved by its text and need not exist.
        QTest::newRow("above, cleaned") << "../muut/./talo.bmp"
                                        << "/muut/talo.bmp";
        // The "=" marks a result to be taken literally, without the root in front.
        QTest::newRow("absolute kept") << "/etc/hosts"
                                       << "=/etc/hosts";
        // After the "=" nothing is left, so an empty path must stay empty and not become the
        // folder itself.
        QTest::newRow("empty kept") << ""
                                    << "=";
    }

    void readsRelativePathsAgainstItself()
    {
        QFETCH(QString, path);
        QFETCH(QString, expected);
        const WorkingFolder folder(m_root.filePath("kortit"));
        const QString resolved = folder.absolute(path);
        if (expected.startsWith('='))
            QCOMPARE(resolved, expected.mid(1));
        else
            QCOMPARE(resolved, QDir::cleanPath(m_root.path() + expected));
    }

    void changesOnlyToAFolderThatExists_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("expected");
        QTest::newRow("absolute folder") << m_root.filePath("kortit/vanhat") << "kortit/vanhat";
        QTest::newRow("relative folder") << "vanhat"
                                         << "kortit/vanhat";
        // One step up from "kortit" is the root, written as an empty relative path.
        QTest::newRow("parent") << ".."
                                << "";
        QTest::newRow("missing folder") << m_root.filePath("poissa") << "kortit";
        // The name exists but is no folder, so the working folder stays.
        QTest::newRow("a file") << "tiedosto.crf"
                                << "kortit";
        QTest::newRow("empty") << ""
                               << "kortit";
    }

    void changesOnlyToAFolderThatExists()
    {
        QFETCH(QString, target);
        QFETCH(QString, expected);
        WorkingFolder folder(m_root.filePath("kortit"));
        const QString before = folder.path();
        const bool changed = folder.change(target);
        QCOMPARE(folder.path(), QDir::cleanPath(m_root.filePath(expected)));
        // change() must return true exactly when the folder has moved; a refused target gives
        // false and leaves path() alone.
        QCOMPARE(changed, folder.path() != before);
    }

    void startsWhereTheProcessIsAndNeverMovesIt()
    {
        const QString processFolder = QDir::currentPath();
        WorkingFolder folder;
        QCOMPARE(folder.path(), processFolder);
        QVERIFY(folder.change(m_root.path()));
        // Moving the object must leave the process where it was, while its own relative paths
        // follow the new folder.
        QCOMPARE(QDir::currentPath(), processFolder);
        QCOMPARE(folder.absolute("a.crf"), QDir(m_root.path()).absoluteFilePath("a.crf"));
    }
};

MIRVANO_TEST_MAIN(TestWorkingFolder)
#include "tst_workingfolder.moc"
