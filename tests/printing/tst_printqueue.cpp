// Printing on a real CUPS queue of the test's own (tests/support/withcups.sh): what the queue
// does with a job is what the user is told, and each print sends one job.
#include "mainwindowfixture.h"
#include "pdfreader.h"
#include "testmain.h"

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace mirvano;
using test::MainWindowFixture;

namespace {
const QString queue = QStringLiteral("Mirvano-testi");

// Gives the program's output, or its error text after "failed: " when it exits with an error or
// takes longer than 30 seconds. Comparing the result with an empty string therefore checks that a
// command succeeded and printed nothing.
QString run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return QStringLiteral("failed: ") + QString::fromLocal8Bit(process.readAllStandardError());
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

// Every job CUPS knows of on the queue, done or not.
int jobsKnown()
{
    // lpstat begins a line with the queue and the job's number, such as Mirvano-testi-12, so
    // counting the name with its hyphen counts jobs. -W all adds the finished ones.
    return int(run(QStringLiteral("lpstat"),
                   {QStringLiteral("-W"), QStringLiteral("all"), QStringLiteral("-o"), queue})
                   .count(queue + QLatin1Char('-')));
}

int jobsWaiting()
{
    return int(run(QStringLiteral("lpstat"), {QStringLiteral("-o"), queue}).count(queue + QLatin1Char('-')));
}

// The jobs the queue's backend wrote out.
QStringList printedJobs()
{
    const QDir out(qEnvironmentVariable("MIRVANO_PRINT_OUTPUT"));
    QStringList jobs = out.entryList({QStringLiteral("job-*")}, QDir::Files);
    // Names that end in .part are left out, so that a wait for a new file does not end on one of
    // them.
    jobs.removeIf([](const QString& name) { return name.endsWith(QLatin1String(".part")); });
    return jobs;
}
} // namespace

class TestPrintQueue : public QObject {
    Q_OBJECT

    std::unique_ptr<MainWindowFixture> fx;

    // With said, the print ends in a message that the test answers.
    void printCard(const QString& title, bool said = false)
    {
        QVERIFY(fx->start(fx->env.makeCardFile(
            "Tulostus.crf", QList<test::CardRow>{{title, "Leipäteksti", "Lähde", "", ""}})));
        fx->prompts.answerDialog([](QDialog& dialog) {
            dialog.findChild<QRadioButton*>("Option2")->click();
            dialog.findChild<QPushButton*>("Command3")->click();
            return dialog.result();
        });
        // The answers are queued in the order the prompts appear, first the print window and then
        // the message, and both must be there before the trigger.
        if (said)
            fx->prompts.answer(PromptAnswer::Ok);
        fx->action(Command::PrintCard)->trigger();
    }

private Q_SLOTS:
    void init()
    {
        if (qEnvironmentVariableIsEmpty("MIRVANO_PRINT_OUTPUT"))
            QSKIP("Needs a CUPS queue of its own: run under tests/support/withcups.sh.");
        // The tests share one queue, and two of them reject jobs or stop it. Both states are
        // undone here, and no job may still be waiting, or it would be counted as the next test's.
        QCOMPARE(run(QStringLiteral("cupsenable"), {queue}), QString());
        QCOMPARE(run(QStringLiteral("cupsaccept"), {queue}), QString());
        QCOMPARE(jobsWaiting(), 0);
        fx = std::make_unique<MainWindowFixture>();
    }
    void cleanup()
    {
        MIRVANO_VERIFY_PROMPTS_SETTLED();
        fx.reset();
    }

    void aReadyQueuePrintsTheCardOnce()
    {
        // Jobs and files of earlier tests may remain, so the tests compare with the counts taken
        // before printing and not with fixed numbers.
        const int before = jobsKnown();
        const qsizetype printedBefore = printedJobs().size();
        printCard(QStringLiteral("Valmis jono"));
        QCOMPARE(fx->prompts.asked().size(), 1);
        // The queue works on its own after the print returns, so the file is waited for, up to 60
        // seconds.
        QTRY_COMPARE_WITH_TIMEOUT(printedJobs().size(), printedBefore + 1, 60000);
        QCOMPARE(jobsKnown(), before + 1);
        const QString job =
            QDir(qEnvironmentVariable("MIRVANO_PRINT_OUTPUT")).filePath(printedJobs().constLast());
        const test::PdfContent pdf = test::readPdf(job);
        QCOMPARE(pdf.pageCount, 1);
        QVERIFY(pdf.textOf(1).join(' ').contains("Valmis jono"));
    }

    void aRejectingQueueIsSaidAndGetsNothing()
    {
        QCOMPARE(run(QStringLiteral("cupsreject"), {queue}), QString());
        const int before = jobsKnown();
        printCard(QStringLiteral("Hylkäävä jono"), true);
        QCOMPARE(fx->prompts.asked().size(), 2);
        QVERIFY(fx->prompts.asked().at(1).text.contains("ei ota nyt töitä vastaan"));
        QCOMPARE(fx->prompts.asked().at(1).icon, PromptIcon::Exclamation);
        QCOMPARE(jobsKnown(), before);
    }

    void aStoppedQueueIsSaidAndPrintsTheCardOnceStarted()
    {
        // A disabled queue still takes jobs but does not print them, unlike the rejecting one,
        // which takes none.
        QCOMPARE(run(QStringLiteral("cupsdisable"), {queue}), QString());
        const int before = jobsKnown();
        const qsizetype printedBefore = printedJobs().size();
        printCard(QStringLiteral("Pysäytetty jono"), true);
        QCOMPARE(fx->prompts.asked().size(), 2);
        QVERIFY(fx->prompts.asked().at(1).text.contains("on pysäytetty"));
        QCOMPARE(jobsWaiting(), 1);
        QCOMPARE(printedJobs().size(), printedBefore);
        QCOMPARE(run(QStringLiteral("cupsenable"), {queue}), QString());
        QTRY_COMPARE_WITH_TIMEOUT(printedJobs().size(), printedBefore + 1, 60000);
        // Enabling the queue prints the job that was waiting. The count is still one above the
        // start, so no second job was sent.
        QCOMPARE(jobsKnown(), before + 1);
    }
};

MIRVANO_TEST_MAIN(TestPrintQueue)
#include "tst_printqueue.moc"
