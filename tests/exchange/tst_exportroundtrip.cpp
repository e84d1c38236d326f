/*
 * Exports the cards and lets other programs read the documents back as plain text, so the check
 * does not lean on this program's own idea of its output. HTML and ODT go through LibreOffice, PDF
 * through pdftotext, each as a separate process whose failure comes back as an empty result. The
 * tests then look for the cards' words, their order and, for PDF, the page each card is on.
 */
#include "cards/recordnavigator.h"
#include "exchangefixtures.h"
#include "testenvironment.h"
#include "testmain.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

using namespace mirvano;
using namespace mirvano::test;

namespace {
// The text LibreOffice reads from a document, or a failed test.
QString textByLibreOffice(const QString& document, const QString& outFolder)
{
    QProcess soffice;
    soffice.start(QStringLiteral("soffice"), {QStringLiteral("--headless"), QStringLiteral("--convert-to"),
                                              QStringLiteral("txt:Text (encoded):UTF8"),
                                              QStringLiteral("--outdir"), outFolder, document});
    // A program that did not start, ran out of its three minutes or ended with an error gives an
    // empty text, which the caller reports.
    if (!soffice.waitForFinished(180000) || soffice.exitCode() != 0)
        return QString();
    // The converter names its output after the document, so vienti.odt is looked for as vienti.txt
    // in the output folder.
    return QString::fromUtf8(contentsOf(outFolder + QLatin1Char('/') +
                                        QFileInfo(document).completeBaseName() + QStringLiteral(".txt")));
}

// The lone dash sends the text to standard output, so no file is needed. A missing or failing
// program gives no pages, and the caller's count of pages then fails.
QStringList pdfPages(const QString& pdf)
{
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!pdftotext.waitForFinished(60000) || pdftotext.exitCode() != 0)
        return {};
    // A form feed follows each page, so three pages split into four parts, the last one blank. It
    // is dropped, or the count would be one too high.
    QStringList pages = QString::fromUtf8(pdftotext.readAllStandardOutput()).split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.back().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}
} // namespace

// Other programs read every card's words back from the exported documents.
class TestExportRoundTrip : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        m_files = std::make_unique<ExchangeFiles>();
        QVERIFY(!m_files->cardFile.isEmpty());
    }

    void libreOfficeReadsEveryCardsWords_data()
    {
        QTest::addColumn<ExportFormat>("format");
        QTest::newRow("html") << ExportFormat::Html;
        QTest::newRow("odt") << ExportFormat::Odt;
    }
    void libreOfficeReadsEveryCardsWords()
    {
        // Asked before anything is exported, so a machine without the program skips the test
        // instead of failing it.
        if (QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty())
            QSKIP("LibreOffice (soffice) is not installed");
        QFETCH(ExportFormat, format);
        const QString target = m_files->env.path(QStringLiteral("vienti") + ExportFormats::extension(format));
        QCOMPARE(exportCards(m_files->cardFile, format, target).result, ExportOutcome::Result::Written);
        const QString out = m_files->env.path(QStringLiteral("luettu"));
        QVERIFY(QDir().mkpath(out));
        const QString text = textByLibreOffice(target, out);
        QVERIFY2(!text.isEmpty(), "soffice read nothing");
        for (int card = 0; card < exchangeCards; ++card) {
            for (const QString& word : exchangeCardWords(card))
                QVERIFY2(text.contains(word), qPrintable(word));
        }
        // In the order of the cards.
        QVERIFY(text.indexOf(QStringLiteral("Ensimmäinen")) < text.indexOf(QStringLiteral("Kuvallinen")));
        // Titles can stand in the document twice, since HTML lists them before the cards. The
        // first places are compared for one pair and the last places for the other, so both the
        // list and the cards have a check on their order.
        QVERIFY(text.lastIndexOf(QStringLiteral("Kuvallinen")) <
                text.lastIndexOf(QStringLiteral("Erikoinen")));
    }

    // Each card begins a page with its title, in every style but the one of the text alone.
    void thePdfHasACardAPage_data()
    {
        QTest::addColumn<PrintStyle>("style");
        QTest::addColumn<bool>("titled");
        QTest::newRow("style 1") << PrintStyle::TitleRuleText << true;
        QTest::newRow("style 2") << PrintStyle::TitleSourceRuleText << true;
        QTest::newRow("style 3") << PrintStyle::TitleText << true;
        QTest::newRow("style 4") << PrintStyle::TextOnly << false;
    }
    void thePdfHasACardAPage()
    {
        QFETCH(PrintStyle, style);
        QFETCH(bool, titled);
        const QString target = m_files->env.path(QStringLiteral("vienti.pdf"));
        RecordNavigator cards;
        // The print style travels in the request, so this test binds the cards itself and calls
        // CardExport::run. The navigator has to be loaded before it is handed over.
        cards.bind(m_files->cardFile, QStringLiteral("tietoa"));
        QVERIFY(cards.reload());
        ExportRequest request;
        request.format = ExportFormat::Pdf;
        request.style = style;
        request.target = target;
        QCOMPARE(CardExport::run(cards, request).result, ExportOutcome::Result::Written);
        const QStringList pages = pdfPages(target);
        // Equal counts mean that no card runs over to a second page and that no blank page is
        // added.
        QCOMPARE(pages.size(), exchangeCards);
        // The third title holds markup characters that must be printed as they are, not taken as
        // bold.
        const QStringList firstWords{QStringLiteral("Ensimmäinen"), QStringLiteral("Kuvallinen"),
                                     QStringLiteral("<b>Erikoinen</b>")};
        const QStringList textWords{QStringLiteral("alku"), QStringLiteral("talo"),
                                    QStringLiteral("#otsake")};
        for (int page = 0; page < exchangeCards; ++page) {
            // The first word of the page, up to the first white space. With a title it comes from
            // the title; in the style of text alone the page must open with the card's text.
            const QString first =
                pages[page].trimmed().section(QRegularExpression(QStringLiteral("\\s+")), 0, 0);
            QCOMPARE(first, titled ? firstWords[page] : textWords[page]);
            QVERIFY(pages[page].contains(textWords[page]));
        }
        // An equality, so it checks both ways: the source is printed in the one style that has it
        // and is absent from the other three.
        QCOMPARE(pages[0].contains(QStringLiteral("Lähdeteos")), style == PrintStyle::TitleSourceRuleText);
    }

private:
    std::unique_ptr<ExchangeFiles> m_files;
};

MIRVANO_TEST_MAIN(TestExportRoundTrip)
#include "tst_exportroundtrip.moc"
