/*
 * Runs exports that are refused, fail or are cancelled and checks the folder afterwards. Each test
 * starts from a fresh card file and a list of the names in its folder; after the export the names
 * are listed again, so a stray temporary file shows up as well as a damaged target. Most tests run
 * once for each export format. The last one goes through the command line's entry and checks its
 * exit codes and messages.
 */
#include "diskroom.h"
#include "exchange/exportcommand.h"
#include "exchangefixtures.h"
#include "platform/walkprogress.h"
#include "readonlyfile.h"
#include "testenvironment.h"
#include "testmain.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <QTextStream>

using namespace mirvano;
using namespace mirvano::test;

namespace {
// Asks the export to stop at a step; at a step below 0, once the export has written its last card.
class StopAt final : public WalkProgress {
public:
    // True from reached lets the export go on. With step 1, step 0 passes (0 < 1) and step 1 stops
    // it. With -1 each step passes, and only cancelledAtEnd, asked when the cards are done, says
    // stop.
    explicit StopAt(qint64 step) : m_step(step) {}
    bool reached(qint64 step) override { return m_step < 0 || step < m_step; }
    bool cancelledAtEnd() override { return m_step < 0; }

private:
    qint64 m_step;
};

void addFormats()
{
    // The rows come from the program's own list of formats, so a format added there is tested here
    // without a change.
    QTest::addColumn<ExportFormat>("format");
    for (const ExportFormatInfo& info : ExportFormats::all())
        QTest::newRow(info.name) << info.format;
}

const QByteArray oldContents = "vanha tiedosto\n";

// Expected lists are made by appending to m_before, which breaks their order, while namesIn is
// compared as it comes. The argument is a copy, so m_before itself stays as it was.
QStringList sorted(QStringList names)
{
    names.sort();
    return names;
}
} // namespace

// However an export ends, the target folder holds a whole new file or what it held before.
class TestExportFailures : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        // Qt Test calls init before each test function and again for each data row, so files left
        // by one row cannot reach the next.
        m_files = std::make_unique<ExchangeFiles>();
        QVERIFY(!m_files->cardFile.isEmpty());
        // Taken after the card file is made, so the card file counts as something that was there
        // before.
        m_before = namesIn(m_files->env.path(QString()));
    }

    void anExistingFileIsReplacedOnlyWhenAllowed_data() { addFormats(); }
    void anExistingFileIsReplacedOnlyWhenAllowed()
    {
        QFETCH(ExportFormat, format);
        const QString target =
            m_files->env.makeFile(QStringLiteral("vienti") + ExportFormats::extension(format), oldContents);
        // Replacing is not asked for here, so the file in the way must be enough to refuse the
        // export.
        const ExportOutcome refused = exportCards(m_files->cardFile, format, target);
        QCOMPARE(refused.result, ExportOutcome::Result::Failed);
        QVERIFY2(refused.reason.contains(QStringLiteral("on jo olemassa")), qPrintable(refused.reason));
        QCOMPARE(contentsOf(target), oldContents);
        // The whole folder is compared, not just the target, to catch a temporary file left beside
        // it.
        QCOMPARE(namesIn(m_files->env.path(QString())),
                 sorted(m_before + QStringList{QFileInfo(target).fileName()}));

        // The same call with replacing allowed, which shows that only the permission made the
        // difference.
        QCOMPARE(exportCards(m_files->cardFile, format, target, std::nullopt, true).result,
                 ExportOutcome::Result::Written);
        QVERIFY(contentsOf(target) != oldContents);
    }

    // An HTML export owns two names: sivu.html and, for its pictures, sivu_kuvat. Here just the
    // folder is in the way, and that alone must stop the export before the page is written.
    void anExistingPicturesFolderIsKeptUnlessReplaced()
    {
        const QString folder = m_files->env.path(QStringLiteral("sivu_kuvat"));
        QVERIFY(QDir().mkdir(folder));
        const QString kept = m_files->env.makeFile(QStringLiteral("sivu_kuvat/oma.txt"), oldContents);
        const QString target = m_files->env.path(QStringLiteral("sivu.html"));
        QCOMPARE(exportCards(m_files->cardFile, ExportFormat::Html, target).result,
                 ExportOutcome::Result::Failed);
        QVERIFY(!QFile::exists(target));
        QCOMPARE(contentsOf(kept), oldContents);

        QCOMPARE(exportCards(m_files->cardFile, ExportFormat::Html, target, std::nullopt, true).result,
                 ExportOutcome::Result::Written);
        // Replacing swaps the folder as a whole: oma.txt is gone and only the exported picture of
        // card 2 is left, not a mix of old and new.
        QCOMPARE(namesIn(folder), QStringList{QStringLiteral("2_talo kuva.png")});
        QCOMPARE(namesIn(m_files->env.path(QString())),
                 sorted(m_before + QStringList{"sivu.html", "sivu_kuvat"}));
    }

    void theCardFileItselfIsNeverTheTarget()
    {
        // Replacing is allowed in this call, so the refusal must come from comparing the target
        // with the source and not from the file being there. Otherwise the cards would be
        // overwritten by their own export.
        const QByteArray before = contentsOf(m_files->cardFile);
        const ExportOutcome outcome =
            exportCards(m_files->cardFile, ExportFormat::Csv, m_files->cardFile, std::nullopt, true);
        QCOMPARE(outcome.result, ExportOutcome::Result::Failed);
        QVERIFY(outcome.reason.contains(QStringLiteral("itsensä päälle")));
        QCOMPARE(contentsOf(m_files->cardFile), before);
    }

    void aReadOnlyFolderSaysWhyAndLeavesNothing_data() { addFormats(); }
    void aReadOnlyFolderSaysWhyAndLeavesNothing()
    {
        QFETCH(ExportFormat, format);
        const QString folder = m_files->env.path(QStringLiteral("suojattu"));
        QVERIFY(QDir().mkdir(folder));
        // Declared outside the block so that the result outlives the guard, which covers the
        // export call alone.
        ExportOutcome outcome;
        {
            const ReadOnlyFile readOnly(folder);
            // Where the folder can still be written to, the export would succeed; the test then
            // stops here with the reason instead of failing later on a misleading result.
            QVERIFY2(readOnly.isEnforced(), qPrintable(readOnly.whyNot()));
            outcome = exportCards(m_files->cardFile, format,
                                  folder + QStringLiteral("/vienti") + ExportFormats::extension(format));
        }
        QCOMPARE(outcome.result, ExportOutcome::Result::Failed);
        QVERIFY2(outcome.reason.startsWith(QStringLiteral("Kortteja ei voitu viedä tiedostoon")),
                 qPrintable(outcome.reason));
        QVERIFY2(outcome.reason.contains(QStringLiteral("ei voitu luoda")), qPrintable(outcome.reason));
        QVERIFY(namesIn(folder).isEmpty());
    }

    // A disk that fills up part way: the file is not left half written.
    void aFullDiskSaysWhyAndLeavesNothing_data() { addFormats(); }
    void aFullDiskSaysWhyAndLeavesNothing()
    {
        QFETCH(ExportFormat, format);
        QStringList titles;
        // Each title has at least 41 characters, so the titles alone come to more than 16 000,
        // meant to outgrow the room given below in each format.
        for (int i = 0; i < 400; ++i)
            titles << QStringLiteral("Kortti numero %1 jonka otsikko on pitkähkö").arg(i);
        const QString cardFile = m_files->env.makeCardFile(QStringLiteral("iso.crf"), titles);
        // m_before will not do here, as it was taken before iso.crf was made.
        const QStringList before = namesIn(m_files->env.path(QString()));
        const QString target = m_files->env.path(QStringLiteral("vienti") + ExportFormats::extension(format));
        ExportOutcome outcome;
        {
            // The limit holds for the export only. The card file is written before it begins, and
            // the folder is listed after it ends.
            const DiskRoom room(1024);
            outcome = exportCards(cardFile, format, target);
        }
        QCOMPARE(outcome.result, ExportOutcome::Result::Failed);
        QVERIFY2(outcome.reason.contains(QStringLiteral("ei voitu kirjoittaa")), qPrintable(outcome.reason));
        QCOMPARE(namesIn(m_files->env.path(QString())), before);
    }

    // Stopped part way, through the list of titles or the cards, or as the last card was written,
    // the export leaves what was there.
    void aCancelLeavesWhatWasThere_data()
    {
        QTest::addColumn<ExportFormat>("format");
        QTest::addColumn<int>("step");
        for (const ExportFormatInfo& info : ExportFormats::all())
            QTest::addRow("%s at the first card", info.name) << info.format << 1;
        // HTML also takes steps for its list of titles, so a step past exchangeCards falls among
        // the cards themselves: with three cards this is step 5.
        QTest::newRow("html in the cards") << ExportFormat::Html << exchangeCards + 2;
        // At -1 all the cards have been written when the cancel comes, the latest moment at which
        // the old file can still be kept.
        for (const ExportFormatInfo& info : ExportFormats::all())
            QTest::addRow("%s after the last card", info.name) << info.format << -1;
    }
    void aCancelLeavesWhatWasThere()
    {
        QFETCH(ExportFormat, format);
        QFETCH(int, step);
        const QString target =
            m_files->env.makeFile(QStringLiteral("vienti") + ExportFormats::extension(format), oldContents);
        StopAt stop(step);
        // Replacing is allowed, so it is the cancel alone that has to save the old contents.
        const ExportOutcome outcome =
            exportCards(m_files->cardFile, format, target, std::nullopt, true, &stop);
        QCOMPARE(outcome.result, ExportOutcome::Result::Cancelled);
        QCOMPARE(contentsOf(target), oldContents);
        QCOMPARE(namesIn(m_files->env.path(QString())),
                 sorted(m_before + QStringList{QFileInfo(target).fileName()}));
    }

    // Exit code 2 answers a request that cannot be begun, such as an unknown format or a file that
    // is no card file; 1 answers an export that was refused, and 0 one that was written.
    void theCommandLineTellsWhatHappened()
    {
        QString messages;
        QTextStream err(&messages);
        const QString target = m_files->env.path(QStringLiteral("komento.md"));
        QCOMPARE(exportCommand(QStringLiteral("kuva"), m_files->cardFile, target, err), 2);
        QVERIFY(messages.contains(QStringLiteral("Tuntematon muoto: kuva")));
        QCOMPARE(exportCommand(QStringLiteral("MARKDOWN"),
                               m_files->env.makeFile(QStringLiteral("x.crf"), "ei kortisto"), target, err),
                 2);
        QVERIFY(!QFile::exists(target));
        QCOMPARE(exportCommand(QStringLiteral("markdown"), m_files->cardFile, target, err), 0);
        const QByteArray written = contentsOf(target);
        QVERIFY(written.startsWith("## Ensimm"));
        // Emptied so that the next check cannot be met by words from an earlier command.
        messages.clear();
        QCOMPARE(exportCommand(QStringLiteral("txt"), m_files->cardFile, target, err), 1);
        QVERIFY(messages.contains(QStringLiteral("on jo olemassa")));
        QCOMPARE(contentsOf(target), written);
    }

private:
    std::unique_ptr<ExchangeFiles> m_files;
    QStringList m_before;
};

MIRVANO_TEST_MAIN(TestExportFailures)
#include "tst_exportfailures.moc"
