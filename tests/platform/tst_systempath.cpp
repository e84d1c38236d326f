/*
 * Checks that a path keeps its exact bytes while it travels through the program as a QString, even
 * when they are not valid UTF-8. The table-driven tests send bytes through fromBytes() and back
 * through toBytes(), and compare the lossy text of displayed() separately. The later tests use
 * real files in a temporary environment: a file is renamed to raw bytes, probed as a card file,
 * and then found again from the damaged name a file dialog would give.
 */
#include "cards/cardfileprobe.h"
#include "platform/systempath.h"
#include "testenvironment.h"
#include "testmain.h"

#include <QFile>
#include <QTest>

using namespace mirvano;

class TestSystemPath : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void namesKeepTheirBytes_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("shown");
        QTest::newRow("ASCII") << QByteArray("/tmp/kortit.crf") << QString("/tmp/kortit.crf");
        QTest::newRow("UTF-8") << QByteArray("k\xc3\xa4rtti.crf") << QString("kärtti.crf");
        // E4 opens a three-byte sequence in UTF-8, but "r" cannot continue it, so the byte alone
        // becomes U+FFFD and "r" is kept.
        QTest::newRow("Latin-1 byte") << QByteArray("k\xe4rtti.crf") << QString("k\uFFFDrtti.crf");
        QTest::newRow("sequence cut short") << QByteArray("k\xc3") << QString("k\uFFFD");
        // C0 AF would be "/" written in two bytes, which UTF-8 forbids; each byte shows as its own
        // U+FFFD. The literal is split because "b" is a hex digit and would otherwise be read as
        // part of \xaf.
        QTest::newRow("overlong slash") << QByteArray("a\xc0\xaf"
                                                      "b")
                                        << QString("a\uFFFD\uFFFDb");
        // ED B2 80 would decode to U+DC80, half of a surrogate pair, which is not valid in UTF-8.
        QTest::newRow("encoded surrogate") << QByteArray("\xed\xb2\x80") << QString("\uFFFD\uFFFD\uFFFD");
        QTest::newRow("beyond U+10FFFF") << QByteArray("\xf4\x90\x80\x80") << QString(4, QChar(0xFFFD));
        QTest::newRow("four-byte character")
            << QByteArray("\xf0\x9f\x98\x80.crf") << QString::fromUtf8("\xf0\x9f\x98\x80.crf");
        // F0 90 82 80 is U+10080, stored in UTF-16 as D800 DC80. The stray 80 after it has to stay
        // apart from that pair: one character, then one U+FFFD.
        QTest::newRow("pair whose low half looks like a kept byte")
            << QByteArray("\xf0\x90\x82\x80\x80") << QString::fromUtf8("\xf0\x90\x82\x80") + QChar(0xFFFD);
        QTest::newRow("lone continuation byte") << QByteArray("\x80x") << QString("\uFFFDx");
    }

    void namesKeepTheirBytes()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, shown);
        const QString path = SystemPath::fromBytes(bytes);
        // The round trip is compared in bytes, since different names can share one displayed text.
        QCOMPARE(SystemPath::toBytes(path), bytes);
        QCOMPARE(SystemPath::displayed(path), shown);
    }

    void relativePathsAreReadInTheNamedFolder_data()
    {
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<QByteArray>("folder");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("bare name") << QByteArray("kortit.crf") << QByteArray("/koti/oma")
                                   << QByteArray("/koti/oma/kortit.crf");
        // Joined, this is /koti/oma/../muut/./kortit.crf: ".." takes away "oma" and "." vanishes.
        // The slash at the folder's end must not matter.
        QTest::newRow("above, cleaned") << QByteArray("../muut/./kortit.crf") << QByteArray("/koti/oma/")
                                        << QByteArray("/koti/muut/kortit.crf");
        QTest::newRow("absolute, cleaned")
            << QByteArray("/tmp//a/../kortit.crf") << QByteArray("/koti") << QByteArray("/tmp/kortit.crf");
        // An empty path must not turn into the folder itself.
        QTest::newRow("empty stays empty") << QByteArray() << QByteArray("/koti") << QByteArray();
        QTest::newRow("bytes that are not UTF-8") << QByteArray("k\xe4rtti.crf") << QByteArray("/kansio\xf6")
                                                  << QByteArray("/kansio\xf6/k\xe4rtti.crf");
    }

    void relativePathsAreReadInTheNamedFolder()
    {
        QFETCH(QByteArray, path);
        QFETCH(QByteArray, folder);
        QFETCH(QByteArray, expected);
        const QString resolved =
            SystemPath::absolute(SystemPath::fromBytes(path), SystemPath::fromBytes(folder));
        QCOMPARE(SystemPath::toBytes(resolved), expected);
    }

    // A file whose name is not UTF-8 is found, read as a card file, and named in messages.
    void aCardFileWhoseNameIsNotUtf8()
    {
        test::TestEnvironment env;
        const QString path =
            env.renameToBytes(env.makeCardFile("a.crf", QStringList{"Eka"}), "k\xe4rtti.crf");
        QVERIFY(!path.isEmpty());
        QVERIFY(SystemPath::status(path).isRegularFile);
        QCOMPARE(CardFileProbe::probe(path), CardFileProbe::Result::CardFile);
        // The byte E4 is appended after encodeName() because it has to reach fromBytes() raw. No
        // file gets this name, so the probe must answer Missing.
        const QString missing = SystemPath::fromBytes(QFile::encodeName(env.path("poiss")) + "\xe4.crf");
        QCOMPARE(CardFileProbe::probe(missing), CardFileProbe::Result::Missing);
        QVERIFY(CardFileProbe::message(CardFileProbe::Result::Missing, missing).endsWith("poiss\uFFFD.crf"));
    }

    // A file dialog can only hand back such a name with U+FFFD; the folder tells which file it was.
    void aDialogNameIsTracedToItsFile()
    {
        test::TestEnvironment env;
        const QString first =
            env.renameToBytes(env.makeCardFile("a.crf", QStringList{"Eka"}), "k\xe4rtti.crf");
        QVERIFY(!first.isEmpty());
        const QString shown = env.path("k\uFFFDrtti.crf");
        // No file is really called by the name with U+FFFD, so the match has to come from the
        // folder's listing. Comparing bytes proves that the E4 name was found.
        QCOMPARE(SystemPath::toBytes(SystemPath::resolveDialogPath(shown, env.path(QString()))),
                 SystemPath::toBytes(first));
        // A name that exists as it stands is that file.
        const QString plain = env.makeCardFile("tavallinen.crf", QStringList{"Toka"});
        QCOMPARE(SystemPath::resolveDialogPath(plain, env.path(QString())), plain);
        // A name without a folder is one in the folder the dialog showed, not where the process runs.
        QCOMPARE(SystemPath::toBytes(SystemPath::resolveDialogPath("k\uFFFDrtti.crf", env.path(QString()))),
                 SystemPath::toBytes(first));
        QCOMPARE(SystemPath::resolveDialogPath("tavallinen.crf", env.path(QString())), plain);
        // Two names that show alike: the dialog's choice cannot be told, so nothing is guessed.
        QVERIFY(
            !env.renameToBytes(env.makeCardFile("b.crf", QStringList{"Kolmas"}), "k\xf6rtti.crf").isEmpty());
        // E4 and F6 both show as U+FFFD, so two files now fit and the path comes back unchanged.
        // The second file is made last because the checks above need a single match.
        QCOMPARE(SystemPath::resolveDialogPath(shown, env.path(QString())), shown);
    }
};

MIRVANO_TEST_GUILESS_MAIN(TestSystemPath)
#include "tst_systempath.moc"
