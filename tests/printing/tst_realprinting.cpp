#include "mainwindowfixture.h"
#include "pdfprinttarget.h"
#include "pdfreader.h"
#include "printing/printcommands.h"
#include "testmain.h"

#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <pwd.h>
#include <unistd.h>

using namespace mirvano;
using test::MainWindowFixture;

namespace {
// Where cups-pdf puts the files of this user's jobs: its "Out" setting, ${HOME}/PDF unless changed.
QString pdfFolder()
{
    QString folder = QStringLiteral("${HOME}/PDF");
    QFile config(QStringLiteral("/etc/cups/cups-pdf.conf"));
    if (config.open(QIODevice::ReadOnly)) {
        static const QRegularExpression out(QStringLiteral("^Out\\s+(.+)$"),
                                            QRegularExpression::MultilineOption);
        const QRegularExpressionMatch match = out.match(QString::fromLocal8Bit(config.readAll()));
        if (match.hasMatch())
            folder = match.captured(1).trimmed();
    }
    // The job runs as the user, with the home the system gives that user, not this process's HOME.
    const passwd* user = getpwuid(getuid());
    folder.replace(QStringLiteral("${HOME}"), QString::fromLocal8Bit(user ? user->pw_dir : ""));
    folder.replace(QStringLiteral("${USER}"), QString::fromLocal8Bit(user ? user->pw_name : ""));
    return folder;
}

QString findFile(const QString& folder, const QString& part)
{
    const QStringList found = QDir(folder).entryList({QStringLiteral("*%1*.pdf").arg(part)}, QDir::Files);
    return found.isEmpty() ? QString() : QDir(folder).filePath(found.first());
}
} // namespace

class TestRealPrinting : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { MIRVANO_VERIFY_PROMPTS_SETTLED(); }

    void printingSendsAJobThatCupsWritesAsPdf()
    {
        // The scheduler is the test's own (tests/support/withcups.sh), never the machine's.
        const QString queue = qEnvironmentVariable("MIRVANO_PDF_QUEUE");
        if (queue.isEmpty())
            QSKIP("No cups-pdf queue of the test's own: run under tests/support/withcups.sh as root "
                  "with printer-driver-cups-pdf installed.");
        QVERIFY(!qEnvironmentVariable("CUPS_SERVER").isEmpty());
        // The queue becomes this process's default printer; the system's default stays as it is.
        qputenv("PRINTER", queue.toLocal8Bit());
        QCOMPARE(QPrinterInfo::defaultPrinterName(), queue);

        const QString token =
            QStringLiteral("Koetuloste%1").arg(QRandomGenerator::global()->bounded(1000000000));
        MainWindowFixture fx;
        QVERIFY(fx.start(fx.env.makeCardFile(
            "Tulostus.crf",
            QList<test::CardRow>{{token, "Leipäteksti tulostimelle\ntoinen rivi", "Lähderivi", "", ""}})));
        QApplication::setActiveWindow(fx.window.get());
        const auto printInStyleTwo = [&fx] {
            fx.prompts.answerDialog([](QDialog& dialog) {
                dialog.findChild<QRadioButton*>("Option2")->click();
                dialog.findChild<QPushButton*>("Command3")->click();
                return dialog.result();
            });
            fx.action(Command::PrintCard)->trigger();
        };
        printInStyleTwo();
        // Only the window was shown: no printer problem was reported.
        QCOMPARE(fx.prompts.asked().size(), 1);

        // cups-pdf names the file after the job, which is named after the card's title.
        const QString folder = pdfFolder();
        QString file;
        QDeadlineTimer deadline(120000);
        while (file.isEmpty() && !deadline.hasExpired()) {
            QTest::qWait(250);
            file = findFile(folder, token);
        }
        QVERIFY2(!file.isEmpty(),
                 qPrintable(QStringLiteral("no PDF named after %1 in %2").arg(token, folder)));
        // The file may still be being written when it appears: wait until its size settles.
        qint64 size = -1;
        while (QFileInfo(file).size() != size && !deadline.hasExpired()) {
            size = QFileInfo(file).size();
            QTest::qWait(1000);
        }

        // The same card printed through the PDF seam on the queue's paper and printable area is what
        // the printed page must show. The queue passes the job through PostScript, which keeps the
        // text's shapes but not its characters, so the pages are compared as the eye sees them: the
        // same lines of ink in the same places.
        QTemporaryDir referenceFolder;
        const QPrinter queuePrinter(QPrinterInfo::printerInfo(queue), QPrinter::HighResolution);
        const QPageLayout layout = queuePrinter.pageLayout();
        fx.window->printing().setTargetFinder([&] {
            return std::make_unique<test::PdfPrintTarget>(
                referenceFolder.path(), layout.margins(QPageLayout::Millimeter), layout.pageSize());
        });
        printInStyleTwo();
        const QString reference = referenceFolder.filePath("job-1.pdf");
        QCOMPARE(test::readPdf(reference).textOf(1),
                 QStringList({token, "Lähderivi", "Leipäteksti", "tulostimelle", "toinen", "rivi"}));

        constexpr int dotsPerInch = 50;
        const QList<QRect> printed = test::inkBands(test::renderPdfPage(file, 1, dotsPerInch));
        const QList<QRect> expected = test::inkBands(test::renderPdfPage(reference, 1, dotsPerInch));
        // Title, source, rule and two lines of body text.
        QCOMPARE(expected.size(), 5);
        QCOMPARE(printed.size(), expected.size());
        for (qsizetype i = 0; i < expected.size(); ++i) {
            const QPoint corner = printed[i].topLeft() - expected[i].topLeft();
            const QPoint farCorner = printed[i].bottomRight() - expected[i].bottomRight();
            QVERIFY2(corner.manhattanLength() <= 3 && farCorner.manhattanLength() <= 3,
                     qPrintable(QStringLiteral("line %1: printed %2,%3 %4x%5, expected %6,%7 %8x%9")
                                    .arg(i)
                                    .arg(printed[i].x())
                                    .arg(printed[i].y())
                                    .arg(printed[i].width())
                                    .arg(printed[i].height())
                                    .arg(expected[i].x())
                                    .arg(expected[i].y())
                                    .arg(expected[i].width())
                                    .arg(expected[i].height())));
        }
        // Kept when the test fails, to be looked at.
        QFile::remove(file);
    }
};

MIRVANO_TEST_MAIN(TestRealPrinting)
#include "tst_realprinting.moc"
