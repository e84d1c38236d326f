// Printing a long card to a PDF file on A4: the whole job's time, and the longest the window
// goes without a look at the progress (while it looks, it repaints and reads Escape).
// Goal: no stretch without a look longer than 250 ms.
#include "benchtools.h"
#include "platform/walkprogress.h"
#include "printing/cardprinting.h"
#include "printing/printtarget.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPageLayout>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTextDocument>

#include <algorithm>
#include <cstdio>
#include <memory>

using namespace mirvano;

namespace {

// Prints two plain-text cards, one short and one long, into a PDF file and watches how evenly the
// job reports its progress. For each size main builds the document first, then makes a new target
// and a new watch and hands both to printCard. The target owns the printer from beginJob until
// endJob or abortJob; the watch turns the calls to reached into the longest stretch between looks.
// The worse of the two sizes is held against the goal.
class PdfFileTarget final : public PrintTarget {
public:
    explicit PdfFileTarget(QString file) : m_file(std::move(file)) {}
    // The returned device still belongs to this target: the pointer is good until endJob, abortJob
    // or the next beginJob destroys the printer.
    QPagedPaintDevice* beginJob(const QString& documentName) override
    {
        m_job = std::make_unique<QPrinter>(QPrinter::HighResolution);
        m_job->setOutputFormat(QPrinter::PdfFormat);
        m_job->setOutputFileName(m_file);
        m_job->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                         QMarginsF(5, 5, 5, 5), QPageLayout::Millimeter));
        m_job->setDocName(documentName);
        return m_job.get();
    }
    bool endJob() override
    {
        m_job.reset();
        return true;
    }
    void abortJob() override { m_job.reset(); }
    QString name() const override { return QStringLiteral("PDF"); }
    QueueState queueState() const override { return QueueState::Ready; }

private:
    QString m_file;
    std::unique_ptr<QPrinter> m_job;
};

// Times the stretches between looks, as the progress dialog looks.
class GapWatch final : public WalkProgress {
public:
    // The first stretch counts from here, as m_last starts at 0, so the watch has to be made just
    // before the job.
    GapWatch() { m_clock.start(); }
    bool reached(qint64 /*position*/) override
    {
        // One step in progressStepsPerLook counts as a look; the steps between only raise the
        // counter, and the time since the last look keeps growing.
        if (++m_steps % progressStepsPerLook == 0) {
            const qint64 now = m_clock.nsecsElapsed();
            m_longest = std::max(m_longest, now - m_last);
            m_last = now;
        }
        return true;
    }
    double longestMs() const { return double(m_longest) / 1e6; }

private:
    QElapsedTimer m_clock;
    qint64 m_steps = 0;
    qint64 m_last = 0;
    qint64 m_longest = 0;
};

// Adds whole paragraphs until the length is reached, so the text may run over by less than one. A
// paragraph is 45 times 43 characters and a line end, 1936 in all: 100,000 characters asked for
// become 52 paragraphs, 100,672 characters.
QString prose(qsizetype chars)
{
    const QString paragraph =
        QStringLiteral("kortisto ja tietokanta ovat hyv\u00e4 p\u00e4iv\u00e4 ty\u00f6 ").repeated(45) +
        QLatin1Char('\n');
    QString text;
    while (text.size() < chars)
        text += paragraph;
    return text;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QTemporaryDir folder;
    if (!folder.isValid())
        bench::failBench("bench_print", "no temporary folder");
    // A smoke pass asks for 1,562 and 65,536 characters.
    const int scale = bench::smokePass() ? 64 : 1;
    std::printf("Printing a card to a PDF file (ms)\n");
    std::printf("%-24s %12s %16s\n", "body", "whole job", "longest stretch");
    double worst = 0;
    for (const qsizetype chars : {qsizetype{100'000}, qsizetype{4 * 1024 * 1024}}) {
        QTextDocument body;
        body.setPlainText(prose(chars / scale));
        PdfFileTarget target(folder.filePath(QStringLiteral("kortti.pdf")));
        GapWatch watch;
        QElapsedTimer timer;
        timer.start();
        const PrintOutcome outcome = printCard(PrintedCard{QStringLiteral("Otsikko"), QString(), body},
                                               PrintStyle::TitleText, 1, target, &watch);
        const double ms = double(timer.nsecsElapsed()) / 1e6;
        // Without exactly one job sent, the times would not be those of a printed card.
        if (outcome.jobsSent != 1)
            bench::failBench("bench_print", "the job was not printed");
        // The size shown is the document's own count, not the one asked for. The UTF-8 temporary
        // lives until printf returns, so its pointer holds.
        std::printf("%-24s %12.0f %16.1f\n",
                    QStringLiteral("%1 characters").arg(body.characterCount()).toUtf8().constData(), ms,
                    watch.longestMs());
        worst = std::max(worst, watch.longestMs());
    }
    std::printf("goal: no stretch without a look longer than 250 ms: %s\n", worst <= 250 ? "met" : "NOT MET");
    return 0;
}
