/*
 * Runs the two RTF commands as plain functions inside the test process and checks their exit code,
 * standard output and standard error. capture() points the output descriptors at files while a
 * command runs, puts them back and reads the files. The tests hold the commands to three codes: 0
 * for success, 2 for input that is missing, refused or damaged, and 1 for output that cannot be
 * written. Input files live in a temporary folder that goes away with the test run.
 */
#include "rtf/rtf.h"
#include "rtf/rtfcommands.h"
#include "testmain.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

using namespace mirvano;

namespace {

// out stays empty when the output went to something other than a regular file.
struct Captured {
    int code = -1;
    QByteArray out;
    QByteArray err;
};

// Runs a command with standard output and error going to files, and reads them back.
Captured capture(const QString& folder, const std::function<int()>& command, QString outPath = QString())
{
    if (outPath.isEmpty())
        outPath = folder + QStringLiteral("/stdout");
    const QString errPath = folder + QStringLiteral("/stderr");
    // Text still in the stdio buffers belongs to the test log; without this flush it would be
    // written into the capture files after the switch.
    std::fflush(stdout);
    std::fflush(stderr);
    // dup2() below closes descriptors 1 and 2, so these copies are the only way back to the real
    // outputs.
    const int savedOut = dup(STDOUT_FILENO);
    const int savedErr = dup(STDERR_FILENO);
    FILE* out = std::fopen(QFile::encodeName(outPath).constData(), "w");
    FILE* err = std::fopen(QFile::encodeName(errPath).constData(), "w");
    // Replacing the descriptors, not the stdout pointer, also catches output written straight to
    // the descriptor.
    dup2(fileno(out), STDOUT_FILENO);
    dup2(fileno(err), STDERR_FILENO);
    Captured result;
    result.code = command();
    // The command's own output may still be buffered and has to reach the files before the
    // descriptors are put back.
    std::fflush(stdout);
    std::fflush(stderr);
    dup2(savedOut, STDOUT_FILENO);
    dup2(savedErr, STDERR_FILENO);
    close(savedOut);
    close(savedErr);
    std::fclose(out);
    std::fclose(err);
    QFile outFile(outPath);
    QFile errFile(errPath);
    // A device such as /dev/full is not read back.
    if (QFileInfo(outPath).isFile() && outFile.open(QIODevice::ReadOnly))
        result.out = outFile.readAll();
    if (errFile.open(QIODevice::ReadOnly))
        result.err = errFile.readAll();
    return result;
}

// The file name holds an "ö", so a command run on it must also cope with a path outside ASCII.
QString writeFile(const QTemporaryDir& dir, const QByteArray& bytes)
{
    const QString path = dir.filePath(QStringLiteral("syöte.rtf"));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
    return path;
}

} // namespace

class TestRtfCommands : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void rtfToText_data();
    void rtfToText();
    void textToRtf_data();
    void textToRtf();
    void missingFile();
    void refusesWhatIsNotARegularFileOrTooLarge_data();
    void refusesWhatIsNotARegularFileOrTooLarge();
    void failedOutputIsReported();
};

void TestRtfCommands::rtfToText_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<int>("code");
    QTest::addColumn<QByteArray>("out");
    QTest::addColumn<QString>("err");

    QTest::newRow("finnish") << QByteArray("{\\rtf1 {\\b Hyv\\u228?\\'e4}\\par y\\u246?t\\u228?\\par}") << 0
                             << QByteArray("Hyvää\nyötä\n") << QString();
    QTest::newRow("plain text") << QByteArray("ei rtf:ää") << 0 << QByteArray("ei rtf:ää\n") << QString();
    // Text read before the cut is still printed; only the code and the message tell of the damage.
    QTest::newRow("truncated") << QByteArray("{\\rtf1 alku\\par lop") << 2 << QByteArray("alku\nlop\n")
                               << rtf::errorText(rtf::ReadError::Malformed);
}

void TestRtfCommands::rtfToText()
{
    QFETCH(QByteArray, input);
    QFETCH(int, code);
    QFETCH(QByteArray, out);
    QFETCH(QString, err);
    QTemporaryDir dir;
    const QString path = writeFile(dir, input);
    const Captured result = capture(dir.path(), [&] { return rtf::rtfToTextCommand(path); });
    QCOMPARE(result.code, code);
    QCOMPARE(result.out, out);
    // contains() is true for an empty string, so this comparison is what catches an unexpected
    // message.
    QCOMPARE(result.err.isEmpty(), err.isEmpty());
    QVERIFY(QString::fromUtf8(result.err).contains(err));
}

void TestRtfCommands::textToRtf_data()
{
    QTest::addColumn<QByteArray>("input");

    QTest::newRow("finnish lines") << QByteArray("Hyvää yötä €\n\ttoinen rivi\n");
    QTest::newRow("no final newline") << QByteArray("yksi\r\nkaksi");
    // Input is taken as text even when it begins like RTF, so its braces and backslash have to
    // come back as characters.
    QTest::newRow("looks like rtf") << QByteArray("{\\rtf1 tämä on tekstiä}");
    QTest::newRow("empty") << QByteArray();
}

void TestRtfCommands::textToRtf()
{
    QFETCH(QByteArray, input);
    QTemporaryDir dir;
    const QString path = writeFile(dir, input);
    const Captured result = capture(dir.path(), [&] { return rtf::textToRtfCommand(path); });
    QCOMPARE(result.code, 0);
    QVERIFY(result.err.isEmpty());
    QVERIFY(result.out.startsWith("{\\rtf1"));
    // Letters such as "ä" and "€" must be written as escapes, which keeps the output free of any
    // code page.
    for (const char c : result.out)
        QVERIFY(uchar(c) < 0x80);
    QString expected = QString::fromUtf8(input);
    // Reading RTF back gives "\n" between paragraphs, so "yksi\r\nkaksi" is expected as
    // "yksi\nkaksi".
    expected.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QCOMPARE(rtf::plainText(result.out), expected);
}

void TestRtfCommands::missingFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("puuttuu.rtf"));
    const QByteArray message = "Tiedostoa ei löydy: " + path.toUtf8() + "\n";
    for (const auto& command : {rtf::rtfToTextCommand, rtf::textToRtfCommand}) {
        const Captured result = capture(dir.path(), [&] { return command(path); });
        QCOMPARE(result.code, 2);
        QVERIFY(result.out.isEmpty());
        QCOMPARE(result.err, message);
    }
}

void TestRtfCommands::refusesWhatIsNotARegularFileOrTooLarge_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("message");
    QTest::newRow("FIFO") << "fifo"
                          << "Ei tavallinen tiedosto";
    QTest::newRow("link to /dev/zero") << "zero"
                                       << "Ei tavallinen tiedosto";
    QTest::newRow("folder") << "folder"
                            << "Ei tavallinen tiedosto";
    QTest::newRow("over the size limit") << "large"
                                         << "Tiedosto on liian suuri";
}

// Reading any of these would hang, exhaust memory or read more than the reader takes.
void TestRtfCommands::refusesWhatIsNotARegularFileOrTooLarge()
{
    QFETCH(QString, kind);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("syöte"));
    if (kind == QLatin1String("fifo")) {
        // Nobody opens the other end, so a blocking open for reading would never return: the type
        // has to be checked first.
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else if (kind == QLatin1String("zero")) {
        // The path itself is a symbolic link, so the check must look at what it points to.
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
    } else if (kind == QLatin1String("folder")) {
        QVERIFY(QDir().mkpath(path));
    } else {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Sparse: the size is over the limit without the bytes being written.
        QVERIFY(file.resize(rtf::MaxReadSize + 1));
    }
    for (const auto& command : {rtf::rtfToTextCommand, rtf::textToRtfCommand}) {
        const Captured result = capture(dir.path(), [&] { return command(path); });
        QCOMPARE(result.code, 2);
        QVERIFY(result.out.isEmpty());
        QVERIFY2(QString::fromUtf8(result.err).startsWith(message), result.err.constData());
        QVERIFY(result.err.contains(path.toUtf8()));
    }
}

void TestRtfCommands::failedOutputIsReported()
{
    if (!QFileInfo(QStringLiteral("/dev/full")).exists())
        QSKIP("no /dev/full here");
    QTemporaryDir dir;
    const QString path = writeFile(dir, "{\\rtf1 teksti}");
    for (const auto& command : {rtf::rtfToTextCommand, rtf::textToRtfCommand}) {
        // Only standard output goes to /dev/full, where writes fail for lack of space; standard
        // error still goes to a file, so the message can be read.
        const Captured result = capture(
            dir.path(), [&] { return command(path); }, QStringLiteral("/dev/full"));
        QCOMPARE(result.code, 1);
        QVERIFY2(result.err.startsWith("Tulostetta ei voitu kirjoittaa"), result.err.constData());
    }
}

MIRVANO_TEST_MAIN(TestRtfCommands)
#include "tst_rtfcommands.moc"
