// The command-line tools as a script runs them: their standard error holds their own Finnish lines
// and nothing of Qt's, which warns on a system without a runtime folder.
#include "app/toolmessages.h"
#include "testenvironment.h"
#include "testmain.h"

#include <QDir>
#include <QProcess>
#include <QTest>

using namespace mirvano;
using test::TestEnvironment;

namespace {

// exitCode stays -1 when the program did not start, crashed or ran too long. No row expects -1, so
// such a run fails the test even where the expected error text is empty.
struct ToolRun {
    int exitCode = -1;
    QByteArray output;
    QByteArray errors;
};

// The program run with the arguments, as from a terminal without a runtime folder or a display
// named; Qt's fallback folder goes under a temporary folder of the test's own.
ToolRun runTool(const TestEnvironment& env, const QStringList& arguments)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Without XDG_RUNTIME_DIR Qt has something to warn about, so an empty standard error shows
    // that the warning was held back. Logging rules inherited from the caller could hide it and
    // let the test pass for nothing.
    for (const char* variable : {"XDG_RUNTIME_DIR", "QT_QPA_PLATFORM", "QT_LOGGING_RULES"})
        environment.remove(QString::fromLatin1(variable));
    const QString temporary = env.path(QStringLiteral("tmp"));
    // The folder must exist before the program uses it as TMPDIR; mkpath also succeeds when an
    // earlier row has made it.
    QDir().mkpath(temporary);
    environment.insert(QStringLiteral("TMPDIR"), temporary);
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(MIRVANO_PROGRAM), arguments);
    ToolRun run;
    // waitForFinished also returns false when the program could not start. After a timeout the
    // QProcess destructor kills the program, so it is not left running.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.exitCode = process.exitCode();
    run.output = process.readAllStandardOutput();
    run.errors = process.readAllStandardError();
    return run;
}

} // namespace

class TestToolMessages : public QObject {
    Q_OBJECT

    TestEnvironment env;

private Q_SLOTS:
    void onlyQtsErrorsArePrintedInFinnish_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("line");
        const QString message = QStringLiteral("QStandardPaths: XDG_RUNTIME_DIR not set");
        // An empty line stands for a message that is not to be printed.
        QTest::newRow("debug") << int(QtDebugMsg) << QString();
        QTest::newRow("info") << int(QtInfoMsg) << QString();
        QTest::newRow("warning") << int(QtWarningMsg) << QString();
        QTest::newRow("critical") << int(QtCriticalMsg) << "mirvano: Qt-kirjaston virhe: " + message + "\n";
        QTest::newRow("fatal") << int(QtFatalMsg) << "mirvano: Qt-kirjaston virhe: " + message + "\n";
    }

    void onlyQtsErrorsArePrintedInFinnish()
    {
        QFETCH(int, type);
        QFETCH(QString, line);
        // The message comes in with its own line break and the expected line ends in just one, so
        // a second must not be added.
        const std::optional<QString> printed = ToolMessages::lineFor(
            QtMsgType(type), QStringLiteral("QStandardPaths: XDG_RUNTIME_DIR not set\n"));
        QCOMPARE(printed.value_or(QString()), line);
        // value_or alone would let an empty string pass for no line; a dropped message must come
        // back as an empty optional.
        QCOMPARE(printed.has_value(), !line.isEmpty());
    }

    void theToolsPrintOnlyTheirOwnLines_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("output");
        QTest::addColumn<QString>("errors");
        // The files belong to the env member, so they outlive this function and are there for each
        // row's run.
        const QString cards = env.makeCardFile(QStringLiteral("kortit.crf"), QStringList{"Kala", "Lintu"});
        const QString rtf = env.makeFile(QStringLiteral("teksti.rtf"), "{\\rtf1\\ansi Hei}");
        const QString missing = env.path(QStringLiteral("puuttuu.crf"));
        QTest::newRow("--list") << QStringList{"--list", cards} << 0 << "Kala" << QString();
        // The word "lin" finds Lintu, so the search ignores case.
        QTest::newRow("--search") << QStringList{"--search", "lin", cards} << 0 << "Lintu" << QString();
        QTest::newRow("--rtf-to-text") << QStringList{"--rtf-to-text", rtf} << 0 << "Hei" << QString();
        QTest::newRow("--text-to-rtf") << QStringList{"--text-to-rtf", rtf} << 0 << "\\rtf1" << QString();
        // The wording for a missing file differs by tool: --list puts the path on a line of its
        // own, and --convert begins with the program's name. The exit code is 2 in all three rows.
        QTest::newRow("--list, no file")
            << QStringList{"--list", missing} << 2 << QString() << "Tiedostoa ei löydy:\n" + missing + "\n";
        QTest::newRow("--rtf-to-text, no file") << QStringList{"--rtf-to-text", missing} << 2 << QString()
                                                << "Tiedostoa ei löydy: " + missing + "\n";
        QTest::newRow("--convert, no file")
            << QStringList{"--convert", missing, env.path(QStringLiteral("uusi.crf"))} << 2 << QString()
            << "mirvano: Tiedostoa ei löydy: " + missing + "\n";
    }

    void theToolsPrintOnlyTheirOwnLines()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, output);
        QFETCH(QString, errors);
        const ToolRun run = runTool(env, arguments);
        // Standard error is compared whole, so one extra line from Qt fails the row, while the
        // output need only contain the expected fragment.
        QCOMPARE(QString::fromUtf8(run.errors), errors);
        QCOMPARE(run.exitCode, exitCode);
        QVERIFY2(QString::fromUtf8(run.output).contains(output), run.output.constData());
    }
};

MIRVANO_TEST_MAIN(TestToolMessages)
#include "tst_toolmessages.moc"
