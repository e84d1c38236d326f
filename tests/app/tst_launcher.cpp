// The program the user runs, mirvano, against the built executables: it answers a conversion with
// Qt Core alone and starts the window program in its own place for everything else.
#include "jettestdata.h"
#include "testenvironment.h"
#include "testmain.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace mirvano::test;

namespace {
const QString launcher = QStringLiteral(MIRVANO_TEST_LAUNCHER);
const QString windowProgram = QStringLiteral(MIRVANO_TEST_WINDOW_PROGRAM);
const QString jetChild = QStringLiteral(MIRVANO_TEST_JET_CHILD);

struct Ran {
    int status = -1;
    QString out;
    QString err;
};

Ran run(const QString& program, const QStringList& arguments,
        const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment())
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    Ran ran;
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit)
        return ran;
    ran.status = process.exitCode();
    ran.out = QString::fromUtf8(process.readAllStandardOutput());
    ran.err = QString::fromUtf8(process.readAllStandardError());
    return ran;
}

// The shared libraries the dynamic loader would load for the program, as ldd lists them.
QString loadedLibraries(const QString& program)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LD_TRACE_LOADED_OBJECTS"), QStringLiteral("1"));
    return run(program, {}, environment).out;
}

// A copy of the program in a folder of its own with the empty card file, as in a portable copy,
// and the other executables named beside it.
QString copiedBeside(const QTemporaryDir& folder, const QStringList& companions)
{
    const QString emptyCardFile = QDir(dataFolder()).filePath(QStringLiteral("kort.dat"));
    for (const QString& file : QStringList{launcher, emptyCardFile} + companions) {
        if (!QFile::copy(file, folder.filePath(QFileInfo(file).fileName())))
            return {};
    }
    return folder.filePath(QFileInfo(launcher).fileName());
}

// The executable a running process runs and the name it was started by, once it is no longer
// the launcher; empty when the process ended first. It waits for that change however long the
// start takes (ctest's timeout bounds a start that never comes), not for a fixed time.
QPair<QString, QString> runningAs(qint64 pid)
{
    const QString proc = QStringLiteral("/proc/%1/").arg(pid);
    while (QFileInfo::exists(proc)) {
        const QString executable = QFileInfo(proc + QStringLiteral("exe")).symLinkTarget();
        if (!executable.isEmpty() && executable != QFileInfo(launcher).canonicalFilePath()) {
            QFile cmdline(proc + QStringLiteral("cmdline"));
            if (!cmdline.open(QIODevice::ReadOnly))
                return {};
            return {executable, QString::fromUtf8(cmdline.readAll().split('\0').constFirst())};
        }
        QTest::qWait(50);
    }
    return {};
}
} // namespace

class TestLauncher : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void launcherLoadsNoWindowLibraries_data()
    {
        QTest::addColumn<QString>("library");
        QTest::newRow("Qt Gui") << "libQt6Gui.so";
        QTest::newRow("Qt Widgets") << "libQt6Widgets.so";
        QTest::newRow("fonts") << "libfontconfig.so";
        QTest::newRow("Jet reader") << "libmdb.so";
    }

    void launcherLoadsNoWindowLibraries()
    {
        QFETCH(QString, library);
        const QString own = loadedLibraries(launcher);
        QVERIFY2(own.contains(QLatin1String("libQt6Core.so")), qPrintable(own));
        QVERIFY2(!own.contains(library), qPrintable(own));
    }

    void windowProgramLoadsTheWindowLibraries()
    {
        // What the launcher must not load, the window program does: the check above can fail.
        const QString window = loadedLibraries(windowProgram);
        QVERIFY2(window.contains(QLatin1String("libQt6Gui.so")), qPrintable(window));
        QVERIFY2(window.contains(QLatin1String("libQt6Widgets.so")), qPrintable(window));
    }

    void conversionNeedsNoWindowProgram()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString alone = copiedBeside(folder, {jetChild});
        QVERIFY(!alone.isEmpty());
        TestEnvironment env;
        const QString target = env.path(QStringLiteral("uusi.crf"));
        const Ran converted =
            run(alone, {QStringLiteral("--convert"), jetTestFile(QStringLiteral("tietoa-jet3.mdb")), target,
                        QStringLiteral("--title"), QStringLiteral("A"), QStringLiteral("--text"),
                        QStringLiteral("B")});
        QVERIFY2(converted.status == 0, qPrintable(converted.err));
        QVERIFY2(converted.out.startsWith(QLatin1String("Muunnos on valmis.")), qPrintable(converted.out));
        QCOMPARE(TestEnvironment::rowsOf(target).size(), 2);

        const Ran version = run(alone, {QStringLiteral("--version")});
        QCOMPARE(version.status, 0);
        QCOMPARE(version.out, QStringLiteral("mirvano %1\n").arg(QLatin1String(MIRVANO_VERSION)));
    }

    void missingWindowProgramIsSaid_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("window") << QStringList{};
        QTest::newRow("a card file") << QStringList{QStringLiteral("kortisto.crf")};
        QTest::newRow("a tool that needs fonts")
            << QStringList{QStringLiteral("--list"), QStringLiteral("k.crf")};
    }

    void missingWindowProgramIsSaid()
    {
        QFETCH(QStringList, arguments);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString alone = copiedBeside(folder, {jetChild});
        QVERIFY(!alone.isEmpty());
        const Ran ran = run(alone, arguments);
        QCOMPARE(ran.status, 127);
        QCOMPARE(ran.out, QString());
        QVERIFY2(ran.err.contains(QStringLiteral("Ikkunaohjelmaa mirvano-window ei löydy")),
                 qPrintable(ran.err));
    }

    void windowProgramRunsTheOtherTools()
    {
        TestEnvironment env;
        const QString cards = env.makeCardFile(QStringLiteral("k.crf"), QStringList{"Kissa", "Koira"});
        const Ran listed = run(launcher, {QStringLiteral("--list"), cards});
        QVERIFY2(listed.status == 0, qPrintable(listed.err));
        QCOMPARE(listed.out, QStringLiteral("Kissa\nKoira\n"));

        const Ran found = run(launcher, {QStringLiteral("--search"), QStringLiteral("koi"), cards});
        QVERIFY2(found.status == 0, qPrintable(found.err));
        QCOMPARE(found.out, QStringLiteral("2\t1\tKoira\n"));

        const QString rtf = env.makeFile(QStringLiteral("a.rtf"), "{\\rtf1\\ansi H\\'e4n\\par}");
        const Ran text = run(launcher, {QStringLiteral("--rtf-to-text"), rtf});
        QVERIFY2(text.status == 0, qPrintable(text.err));
        QCOMPARE(text.out, QStringLiteral("Hän\n"));
    }

    void windowKeepsTheProcessAndTheName()
    {
        // Scripts and window managers know the window by the process they started and its name.
        TestEnvironment env;
        const QString cards = env.makeCardFile(QStringLiteral("k.crf"), QStringList{"Kissa"});
        QProcess window;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        window.setProcessEnvironment(environment);
        window.start(launcher, {cards});
        QVERIFY(window.waitForStarted());
        const QPair<QString, QString> running = runningAs(window.processId());
        window.kill();
        window.waitForFinished();
        QCOMPARE(running.first, QFileInfo(windowProgram).canonicalFilePath());
        QCOMPARE(running.second, launcher);
    }
};

MIRVANO_TEST_MAIN(TestLauncher)
#include "tst_launcher.moc"
