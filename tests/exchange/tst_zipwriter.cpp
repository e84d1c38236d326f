/*
 * Writes zip files through ZipWriter and ZipEntryData and checks them with readers that share none
 * of that code: Python's zipfile by way of readZip and Info-ZIP's unzip by way of unzipTestsSound.
 * The writing tests keep the QFile and its ZipWriter in an inner block, so both are gone, and the
 * file closed, before a reader opens the path. Entry bytes come from small generators and are
 * compared with what the readers extract. The last test makes no zip: it runs a ZipEntryData out
 * of disk space.
 */
#include "diskroom.h"
#include "exchange/spoolfile.h"
#include "exchange/zipentrydata.h"
#include "exchange/zipwriter.h"
#include "testenvironment.h"
#include "testmain.h"
#include "zipreading.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTest>

using namespace mirvano;
using namespace mirvano::test;

namespace {
// The numbers make every line different, so pieces that change places show in a comparison. The
// loop stops at size bytes or more and left cuts the rest, perhaps inside a line or an ä, which is
// harmless while the text is compared as bytes.
QByteArray repeatedText(qsizetype size)
{
    QByteArray text;
    for (int line = 0; text.size() < size; ++line)
        text += "<text:p>rivi " + QByteArray::number(line) + " kortin tekstiä</text:p>\n";
    return text.left(size);
}

// Bytes that hardly compress. The generator starts from the same seed in every call, so a failing
// run can be repeated exactly.
QByteArray randomBytes(qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator generator(7);
    for (char& byte : bytes)
        byte = char(generator.bounded(256));
    return bytes;
}

// A file that cannot be opened gives empty contents, so an entry that was not extracted fails
// against any expected bytes that are not empty.
QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

// Zip files as other programs read them: every way an entry goes in, in the classic and the ZIP64
// forms.
class TestZipWriter : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void everyKindOfEntryReadsBack_data()
    {
        QTest::addColumn<quint64>("zip64From");
        QTest::newRow("classic fields") << quint64(0xffffffff);
        // Every size and offset past 64 bytes takes the ZIP64 form, as past 4 GB; the type, shorter
        // and first, keeps the classic one.
        QTest::newRow("zip64 fields") << quint64(64);
    }
    void everyKindOfEntryReadsBack()
    {
        QFETCH(quint64, zip64From);
        TestEnvironment env;
        const QString path = env.path(QStringLiteral("koe.zip"));
        // At 39 bytes this stays below the limit of 64 in the second row, and as the first entry
        // it starts at offset 0.
        const QByteArray small = "application/vnd.oasis.opendocument.text";
        const QByteArray head = "<?xml version=\"1.0\"?>\n<alku>" + repeatedText(5000) + "</alku>\n";
        const QByteArray body = repeatedText(700 * 1024);
        const QByteArray binary = randomBytes(300 * 1024);
        {
            // Declared before the writer and so destroyed after it: the writer never outlives the
            // file it writes to.
            QFile out(path);
            QVERIFY(out.open(QIODevice::WriteOnly));
            QString reason;
            const std::unique_ptr<ZipWriter> zip =
                ZipWriter::create(out, env.path(QString()), zip64From, &reason);
            QVERIFY2(zip, qPrintable(reason));
            QVERIFY(zip->add(QStringLiteral("mimetype"), small, ZipMethod::Stored));
            QVERIFY(zip->add(QStringLiteral("pieni.xml"), head, ZipMethod::Deflated));
            const std::unique_ptr<ZipEntryData> deflated =
                ZipEntryData::create(env.path(QString()), ZipMethod::Deflated, &reason);
            QVERIFY2(deflated, qPrintable(reason));
            // In pieces, as a writer gives them.
            for (qsizetype at = 0; at < body.size(); at += 1000)
                QVERIFY(deflated->append(body.mid(at, 1000)));
            QVERIFY(deflated->close());
            // The spool holds only body; head is handed over beside it and must come out in front,
            // as the comparison with head + body checks.
            QVERIFY(zip->add(QStringLiteral("content.xml"), *deflated, head));
            const std::unique_ptr<ZipEntryData> stored =
                ZipEntryData::create(env.path(QString()), ZipMethod::Stored, &reason);
            QVERIFY2(stored, qPrintable(reason));
            QVERIFY(stored->append(binary));
            QVERIFY(stored->close());
            QVERIFY(zip->add(QStringLiteral("Pictures/kuvä.png"), *stored));
            // The same spool again, for another entry.
            QVERIFY(deflated->reset());
            // These 39 bytes alone may come out under the manifest's name. Anything left of the
            // 700 KB spooled before would show in the comparison.
            QVERIFY(deflated->append(small));
            QVERIFY(deflated->close());
            QVERIFY(zip->add(QStringLiteral("META-INF/manifest.xml"), *deflated));
            QVERIFY(zip->finish());
        }
        const QString folder = env.path(QStringLiteral("purettu"));
        const std::optional<ReadZip> read = readZip(path, folder);
        QVERIFY(read);
        QVERIFY(read->sound);
        QStringList names;
        for (const ReadEntry& entry : read->entries)
            names << entry.name;
        QCOMPARE(names, (QStringList{"mimetype", "pieni.xml", "content.xml", "Pictures/kuvä.png",
                                     "META-INF/manifest.xml"}));
        // The names were compared first, so these indexes exist. OpenDocument wants its mimetype
        // entry first, stored and without an extra field, and both rows must keep to that.
        QCOMPARE(read->entries[0].method, 0);
        QCOMPARE(read->entries[0].extraBytes, 0);
        QCOMPARE(read->entries[2].method, 8);
        QCOMPARE(read->entries[3].method, 0);
        // The ZIP64 sizes stand in an extra field. In the second row 64 < 0xffffffff is true and
        // content.xml must have one; in the first the comparison is false and it must have none.
        QCOMPARE(read->entries[2].extraBytes > 0, zip64From < 0xffffffff);
        QCOMPARE(contents(folder + QStringLiteral("/mimetype")), small);
        QCOMPARE(contents(folder + QStringLiteral("/pieni.xml")), head);
        QCOMPARE(contents(folder + QStringLiteral("/content.xml")), head + body);
        QCOMPARE(contents(folder + QStringLiteral("/Pictures/kuvä.png")), binary);
        QCOMPARE(contents(folder + QStringLiteral("/META-INF/manifest.xml")), small);
        QVERIFY(unzipTestsSound(path));
        // Nothing of the spools is left in the folder.
        QCOMPARE(QDir(env.path(QString())).entryList(QDir::Files | QDir::Hidden),
                 (QStringList{QStringLiteral("koe.zip")}));
    }

    // Past 65,535 entries the count takes ZIP64's end record.
    void moreEntriesThanTheClassicCountHolds()
    {
        TestEnvironment env;
        const QString path = env.path(QStringLiteral("monta.zip"));
        // Five more than a 16-bit count can hold. A count cut to 16 bits would read as 65540 -
        // 65536 = 4.
        constexpr int entries = 65540;
        {
            QFile out(path);
            QVERIFY(out.open(QIODevice::WriteOnly));
            QString reason;
            // No ZIP64 limit is given here, and the entries are tiny, so it is the count alone
            // that goes past the classic fields.
            const std::unique_ptr<ZipWriter> zip = ZipWriter::create(out, env.path(QString()), &reason);
            QVERIFY2(zip, qPrintable(reason));
            for (int i = 0; i < entries; ++i)
                QVERIFY(zip->add(QStringLiteral("%1.txt").arg(i), QByteArray::number(i), ZipMethod::Stored));
            QVERIFY(zip->finish());
        }
        const QString folder = env.path(QStringLiteral("purettu"));
        const std::optional<ReadZip> read = readZip(path, folder);
        QVERIFY(read);
        QVERIFY(read->sound);
        QCOMPARE(read->entries.size(), entries);
        QCOMPARE(read->entries.back().name, QStringLiteral("%1.txt").arg(entries - 1));
        QCOMPARE(contents(folder + QStringLiteral("/65539.txt")), QByteArray("65539"));
    }

    // A disk that fills while an entry is spooled: the entry says so, in Finnish.
    void aFullDiskSaysWhy()
    {
        TestEnvironment env;
        QString reason;
        const std::unique_ptr<ZipEntryData> stored =
            ZipEntryData::create(env.path(QString()), ZipMethod::Stored, &reason);
        QVERIFY2(stored, qPrintable(reason));
        bool taken = true;
        {
            const DiskRoom room(64 * 1024);
            // One round offers 100 KB against the 64 KB given to DiskRoom. The first false from
            // append or close ends the loop; if all eight rounds were taken, the check after the
            // block would fail.
            for (int i = 0; i < 8 && taken; ++i)
                taken = stored->append(randomBytes(100 * 1024)) && stored->close();
        }
        QVERIFY(!taken);
        QVERIFY2(stored->failure().contains(QStringLiteral("ei voitu kirjoittaa")),
                 qPrintable(stored->failure()));
        // And it stays failed, so no entry is made of part of its bytes.
        QVERIFY(!stored->append("x"));
    }
};

MIRVANO_TEST_MAIN(TestZipWriter)
#include "tst_zipwriter.moc"
