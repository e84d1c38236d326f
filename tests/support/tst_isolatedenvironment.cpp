#include "isolatedenvironment.h"
#include "testmain.h"

#include <QDirIterator>
#include <QProcess>
#include <QTemporaryDir>

using namespace mirvano;

namespace {
// Every file and folder under the folder, as paths relative to it.
QStringList contentsOf(const QString& folder)
{
    QStringList found;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        found << QDir(folder).relativeFilePath(it.next());
    found.sort();
    return found;
}
} // namespace

// The isolation every test and benchmark gives itself, seen from a process that writes wherever the
// program keeps files (tests/support/isolationprobe.cpp), started in the environments a test run meets.
class TestIsolatedEnvironment : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void nothingReachesTheFoldersTheProcessWasGiven_data()
    {
        QTest::addColumn<bool>("session");
        // As in a bare container or chroot (env -i): a home and nothing else, no locale.
        QTest::newRow("bare") << false;
        // As on a desktop: every base folder and the program folder set, and a locale without "ä".
        QTest::newRow("desktop session") << true;
    }
    void nothingReachesTheFoldersTheProcessWasGiven()
    {
        QFETCH(bool, session);
        QTemporaryDir given;
        QVERIFY(given.isValid());
        QProcessEnvironment environment;
        environment.insert(QStringLiteral("PATH"), qEnvironmentVariable("PATH"));
        for (const test::IsolatedEnvironment::Folder& folder : test::IsolatedEnvironment::folders()) {
            if (!session && qstrcmp(folder.variable, "HOME") != 0)
                continue;
            QVERIFY(QDir().mkpath(given.filePath(QLatin1String(folder.name))));
            environment.insert(QLatin1String(folder.variable), given.filePath(QLatin1String(folder.name)));
        }
        if (session) {
            environment.insert(QStringLiteral("LANG"), QStringLiteral("C"));
            environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("POSIX"));
        }
        const QStringList before = contentsOf(given.path());

        QProcess probe;
        probe.setProcessEnvironment(environment);
        probe.start(QStringLiteral(MIRVANO_ISOLATION_PROBE), QStringList());
        QVERIFY(probe.waitForFinished(60000));
        QCOMPARE(probe.exitStatus(), QProcess::NormalExit);
        QVERIFY2(probe.exitCode() == 0, probe.readAllStandardError().constData());

        QMap<QString, QString> seen;
        for (const QByteArray& line : probe.readAllStandardOutput().split('\n')) {
            const qsizetype equals = line.indexOf('=');
            if (equals > 0)
                seen.insert(QString::fromUtf8(line.left(equals)), QFile::decodeName(line.mid(equals + 1)));
        }
        const QString root = seen.take(QStringLiteral("root"));
        QVERIFY(!root.isEmpty());
        QCOMPARE(seen.take(QStringLiteral("codeset")), QStringLiteral("UTF-8"));
        QCOMPARE(seen.keys(), QStringList({"backups", "cache", "config", "data", "home", "program",
                                           "recovery", "runtime", "settings"}));
        for (auto place = seen.cbegin(); place != seen.cend(); ++place)
            QVERIFY2(
                place.value().startsWith(root + QLatin1Char('/')),
                qPrintable(QStringLiteral("%1 is %2, outside %3").arg(place.key(), place.value(), root)));
        QCOMPARE(contentsOf(given.path()), before);
        QVERIFY2(!QFileInfo::exists(root), "the temporary home was left behind");
    }
};

MIRVANO_TEST_MAIN(TestIsolatedEnvironment)
#include "tst_isolatedenvironment.moc"
