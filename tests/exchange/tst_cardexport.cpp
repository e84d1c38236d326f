/*
 * Exports the three-card file in each format and checks the result as text, as parsed CSV rows, or
 * by its permission bits. Every test starts with a new environment from init, exports through
 * exportCards and reads the target back from the disk. The expected strings repeat words, titles
 * and formatting set in the fixtures, so a change there has to be made here too.
 */
#include "exchange/exportfile.h"
#include "exchangefixtures.h"
#include "import/csvreader.h"
#include "rtf/rtf.h"
#include "testenvironment.h"
#include "testmain.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTest>
#include <QUrl>

#include <sys/stat.h>

using namespace mirvano;
using namespace mirvano::test;

namespace {
// The rows the program's own CSV reader (the import's) finds in the file.
QList<QStringList> csvRows(const QString& path)
{
    QString error;
    // A file that does not open gives no reader, and the list stays empty.
    const std::unique_ptr<CsvReader> reader = CsvReader::open(path, &error);
    QList<QStringList> rows;
    QStringList fields;
    while (reader && reader->next(fields))
        rows << fields;
    return rows;
}

mode_t modeOf(const QString& path)
{
    // The mask drops the file type bits and keeps the permissions.
    struct stat status {};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mode & 07777 : 0;
}
} // namespace

// Each format's file as a reader of that format sees it.
class TestCardExport : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // QTest runs this before each test function and again before each data row, so no test sees
    // another's exports. The check stops a test whose card file could not be made.
    void init()
    {
        m_files = std::make_unique<ExchangeFiles>();
        QVERIFY(!m_files->cardFile.isEmpty());
    }

    void plainTextSeparatesTheCards()
    {
        const QString target = m_files->env.path(QStringLiteral("kortit.txt"));
        const ExportOutcome outcome = exportCards(m_files->cardFile, ExportFormat::PlainText, target);
        QCOMPARE(outcome.result, ExportOutcome::Result::Written);
        QCOMPARE(outcome.cards, exchangeCards);
        const QString dashes(40, QLatin1Char('-'));
        // A line of 40 dashes stands between cards, not after the last. The source and picture
        // lines appear just for the cards that have them: the first has a source, the second a
        // picture, the third neither.
        const QString expected =
            QStringLiteral(
                "Ensimmäinen\nalku lihava kursiivi alleviivattu punainen courier\ntoinen rivi\n"
                "Tietolähde: Lähdeteos\n\n%1\nKuvallinen\ntalo vahva vino viiva väri kirjasin\n"
                "toinen rivi\nKuva: %2\n\n%1\n<b>Erikoinen</b> & *tähti*\n#otsake [linkki] 1. <i>\ntoinen\n")
                .arg(dashes, m_files->env.path(QStringLiteral("talo kuva.png")));
        QCOMPARE(QString::fromUtf8(contentsOf(target)), expected);
    }

    // The plain texts come back from the table as the card boxes show them.
    void csvReadsBackAsTheCardsPlainTexts()
    {
        const QString target = m_files->env.path(QStringLiteral("kortit.csv"));
        QCOMPARE(exportCards(m_files->cardFile, ExportFormat::Csv, target).result,
                 ExportOutcome::Result::Written);
        const QByteArray bytes = contentsOf(target);
        // The byte order mark comes first, then the header with semicolons and a CRLF. In the
        // literal, \xBF and \xA4 end where they should because the letters after them, O and h,
        // are not hexadecimal digits.
        QVERIFY(bytes.startsWith("\xEF\xBB\xBFOtsikko;Teksti;L\xC3\xA4hde;Kuva\r\n"));
        const QList<QStringList> rows = csvRows(target);
        QCOMPARE(rows.size(), exchangeCards + 1);
        QCOMPARE(rows[0], (QStringList{"Otsikko", "Teksti", "Lähde", "Kuva"}));
        // The expected fields are worked out from what the card file stores: title, text and
        // source go through rtf::plainText, the picture path is compared as it is. Row 0 of the
        // table is the header, so card 0 is in row 1.
        const QList<QStringList> stored = TestEnvironment::rowsOf(m_files->cardFile);
        for (int card = 0; card < exchangeCards; ++card) {
            const QStringList& fields = stored[card];
            const QStringList expected{rtf::plainText(fields[0].toUtf8()), rtf::plainText(fields[1].toUtf8()),
                                       rtf::plainText(fields[2].toUtf8()), fields[3]};
            QCOMPARE(rows[card + 1], expected);
        }
        // Two empty picture fields would also compare equal above; this makes sure the second
        // card's path really is there.
        QVERIFY(rows[2][3].endsWith(QStringLiteral("talo kuva.png")));
    }

    void markdownKeepsBoldAndItalicAndNothingElseReadsAsMarks()
    {
        const QString target = m_files->env.path(QStringLiteral("kortit.md"));
        QCOMPARE(exportCards(m_files->cardFile, ExportFormat::Markdown, target).result,
                 ExportOutcome::Result::Written);
        const QString markdown = QString::fromUtf8(contentsOf(target));
        // With MultilineOption ^ matches at the start of every line; without it, at most the first
        // heading would be counted.
        QCOMPARE(
            markdown.count(QRegularExpression(QStringLiteral("^## "), QRegularExpression::MultilineOption)),
            exchangeCards);
        // Underline, colour and font leave no marks in Markdown. The paragraph break inside the
        // text becomes a backslash before the line break, which Markdown reads as a hard break.
        QVERIFY(
            markdown.contains(QStringLiteral("## Ensimmäinen\n\nalku **lihava** *kursiivi* alleviivattu "
                                             "punainen courier\\\ntoinen rivi\n\nTietolähde: Lähdeteos\n")));
        QVERIFY(markdown.contains(QStringLiteral("## \\<b\\>Erikoinen\\</b\\> \\& \\*tähti\\*\n")));
        // The 1. stays unescaped: it starts a list only at the beginning of a line, and here it is
        // in the middle.
        QVERIFY(markdown.contains(QStringLiteral("\n\\#otsake \\[linkki\\] 1. \\<i\\>\\\ntoinen\n")));
        // The slash is excluded from the encoding so that the folders stay separated, while a
        // space in the path becomes %20.
        QVERIFY(markdown.contains(
            QStringLiteral("[Kuva: talo kuva.png](<file://") +
            QString::fromLatin1(QUrl::toPercentEncoding(m_files->env.path(QString()), "/")) +
            QStringLiteral("/talo%20kuva.png>)\n")));
    }

    void htmlKeepsTheFormattingAndCopiesThePicture()
    {
        const QString target = m_files->env.path(QStringLiteral("kortit.html"));
        QCOMPARE(exportCards(m_files->cardFile, ExportFormat::Html, target).result,
                 ExportOutcome::Result::Written);
        const QString html = QString::fromUtf8(contentsOf(target));
        QVERIFY(html.startsWith(
            QStringLiteral("<!DOCTYPE html>\n<html lang=\"fi\">\n<head>\n<meta charset=\"utf-8\">")));
        QVERIFY(html.contains(
            QStringLiteral("<li><a href=\"#kortti-1\">Ensimmäinen</a></li>\n"
                           "<li><a href=\"#kortti-2\">Kuvallinen</a></li>\n"
                           "<li><a href=\"#kortti-3\">&lt;b&gt;Erikoinen&lt;/b&gt; &amp; *tähti*</a>")));
        // The list comes before the cards, each card once.
        QVERIFY(html.indexOf(QStringLiteral("</nav>")) < html.indexOf(QStringLiteral("<article")));
        QCOMPARE(html.count(QStringLiteral("<article id=\"kortti-")), exchangeCards);
        // The sizes come from the fixture's half points: \fs20 shows as 10pt and \fs32 as 16pt.
        // Each piece runs from the last style to the tag after the word, so it also fails if the
        // style covers more than that word. QVERIFY2 prints the piece that was not found.
        for (const char* styled :
             {"font-family:'Arial';font-size:10pt;font-weight:bold\">lihava<",
              "font-style:italic\">kursiivi<", "text-decoration:underline\">alleviivattu<",
              "color:#ff0000\">punainen<", "font-family:'Courier New';font-size:16pt\">courier<"})
            QVERIFY2(html.contains(QLatin1String(styled)), styled);
        QVERIFY(html.contains(QStringLiteral("&lt;b&gt;Erikoinen&lt;/b&gt; &amp; *tähti*</h2>")));
        QVERIFY(html.contains(QStringLiteral("#otsake [linkki] 1. &lt;i&gt;")));
        // Half the card beside the text, in the shares of the card's own window.
        QVERIFY(html.contains(QStringLiteral("<div class=\"teksti\" style=\"width:52.3%\">")));
        // The address is relative to the HTML file and has the space as %20; on the disk the
        // copy's name keeps the space. With the text's 52.3% this leaves one percent of the width
        // free.
        QVERIFY(html.contains(
            QStringLiteral("<figure class=\"kuva\" style=\"width:46.7%\"><img "
                           "src=\"kortit_kuvat/2_talo%20kuva.png\" alt=\"talo kuva.png\"></figure>")));
        // The copy has the same bytes as the original; the picture is not encoded again.
        QCOMPARE(contentsOf(m_files->env.path(QStringLiteral("kortit_kuvat/2_talo kuva.png"))),
                 contentsOf(m_files->env.path(QStringLiteral("talo kuva.png"))));
        QVERIFY(html.endsWith(QStringLiteral("</body>\n</html>\n")));
    }

    void listedCardsComeInTableOrder_data()
    {
        QTest::addColumn<ExportFormat>("format");
        QTest::newRow("text") << ExportFormat::PlainText;
        QTest::newRow("csv") << ExportFormat::Csv;
        QTest::newRow("markdown") << ExportFormat::Markdown;
        QTest::newRow("html") << ExportFormat::Html;
    }

    // Asks for 3, 1, 3 and 99 and gets cards 1 and 3, in that order. The title is searched by the
    // bare word Erikoinen, since the marks around it are escaped differently in Markdown and HTML.
    void listedCardsComeInTableOrder()
    {
        QFETCH(ExportFormat, format);
        const QString target =
            m_files->env.path(QStringLiteral("valitut") + ExportFormats::extension(format));
        // A row id twice, and one no card has, are taken once and not at all.
        const ExportOutcome outcome =
            exportCards(m_files->cardFile, format, target, QList<qint64>{3, 1, 3, 99});
        QCOMPARE(outcome.result, ExportOutcome::Result::Written);
        QCOMPARE(outcome.cards, 2);
        const QString text = QString::fromUtf8(contentsOf(target));
        const qsizetype first = text.indexOf(QStringLiteral("Ensimmäinen"));
        const qsizetype third = text.indexOf(QStringLiteral("Erikoinen"));
        QVERIFY(first >= 0 && third > first);
        QVERIFY(!text.contains(QStringLiteral("Kuvallinen")));
    }

    // An empty list means no cards, unlike a missing list, which means all of them. The single row
    // left is the header.
    void anEmptySelectionWritesAFileWithoutCards()
    {
        const QString target = m_files->env.path(QStringLiteral("tyhja.csv"));
        const ExportOutcome outcome =
            exportCards(m_files->cardFile, ExportFormat::Csv, target, QList<qint64>{});
        QCOMPARE(outcome.result, ExportOutcome::Result::Written);
        QCOMPARE(csvRows(target).size(), 1);
    }

    // Whoever may not read the card file may not read what is made of it.
    void theFilesAreNoMoreReadableThanTheCardFile()
    {
        // With 0600 the group and others have no rights to the card file; 077 picks out just their
        // bits. The picture folder is held to the same rule as the HTML file.
        QVERIFY(::chmod(QFile::encodeName(m_files->cardFile).constData(), 0600) == 0);
        const QString target = m_files->env.path(QStringLiteral("yksityinen.html"));
        QCOMPARE(exportCards(m_files->cardFile, ExportFormat::Html, target).result,
                 ExportOutcome::Result::Written);
        QCOMPARE(modeOf(target) & 077, mode_t(0));
        QCOMPARE(modeOf(m_files->env.path(QStringLiteral("yksityinen_kuvat"))) & 077, mode_t(0));
    }

private:
    // Owns the environment as well as the card file's path; init replaces both together.
    std::unique_ptr<ExchangeFiles> m_files;
};

MIRVANO_TEST_MAIN(TestCardExport)
#include "tst_cardexport.moc"
