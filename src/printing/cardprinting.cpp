/*
 * Prints a card as one job per copy. printCard() opens each job on the target, and printCopy()
 * lays the body out, begins painting, then draws the style's lines and the body. Progress counts
 * on from copy to copy, and a cancel or failure ends the loop with the jobs already sent still
 * counted.
 */
#include "printing/cardprinting.h"

#include "platform/twips.h"
#include "platform/walkprogress.h"
#include "printing/printerpage.h"
#include "printing/printtarget.h"
#include "printing/richtextprinting.h"

#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextDocument>

namespace mirvano {

namespace {
constexpr QMargins bodyMargins(Twips::perInch, Twips::perInch, Twips::perInch, Twips::perInch);

QString documentName(const QString& title)
{
    // "Trees\nOak" gives "Mirvano - Trees"; a first line of spaces alone gives plain "Mirvano".
    const QString firstLine = title.section(QLatin1Char('\n'), 0, 0).trimmed();
    return firstLine.isEmpty() ? QStringLiteral("Mirvano") : QStringLiteral("Mirvano - ") + firstLine;
}

// Tells the progress of one copy where it stands among all the copies.
class CopyProgress final : public WalkProgress {
public:
    // With no outer progress the copy runs to its end: a null whole reads as "go on" and as "not
    // cancelled".
    CopyProgress(WalkProgress* whole, qint64 offset) : m_whole(whole), m_offset(offset) {}
    bool reached(qint64 position) override { return !m_whole || m_whole->reached(m_offset + position); }
    bool cancelledAtEnd() override { return m_whole && m_whole->cancelledAtEnd(); }

private:
    WalkProgress* m_whole;
    qint64 m_offset;
};

enum class CopyPrinted { Printed, Failed, Cancelled };

CopyPrinted printCopy(const PrintedCard& card, PrintStyle style, QPagedPaintDevice& device,
                      WalkProgress& progress)
{
    // The page refers to this painter, so it is declared first; it is begun only after the layout.
    QPainter painter;
    PrinterPage page(painter, device);
    // The long part comes before the job begins, so that stopping there leaves nothing to throw away.
    const std::optional<PrintedText> body = layOutCardBody(page, card, &progress);
    if (!body)
        return CopyPrinted::Cancelled;
    if (!painter.begin(&device))
        return CopyPrinted::Failed;
    const PagesPrinted pages = printStyledCard(page, card, style, *body, &progress);
    // Painting ends before the result is looked at, so the painter has let go of the device when
    // printCard() ends or aborts the job.
    const bool ended = painter.end();
    if (pages == PagesPrinted::Cancelled)
        return CopyPrinted::Cancelled;
    return ended && pages == PagesPrinted::All ? CopyPrinted::Printed : CopyPrinted::Failed;
}
} // namespace

std::optional<PrintedText> layOutCardBody(PrinterPage& page, const PrintedCard& card, WalkProgress* progress)
{
    return layOutForPrinting(page, card.body, bodyMargins, progress);
}

PagesPrinted printStyledCard(PrinterPage& page, const PrintedCard& card, PrintStyle style,
                             const PrintedText& body, WalkProgress* progress)
{
    for (const PrintItem item : itemsAboveBody(style)) {
        switch (item) {
        case PrintItem::TitleLine:
            page.printLine(card.title);
            break;
        case PrintItem::SourceLine:
            page.printLine(card.source);
            break;
        case PrintItem::Rule:
            page.drawRule();
            break;
        case PrintItem::BlankLine:
            page.printLine(QStringLiteral(" "));
            break;
        }
    }
    return printLaidOut(page, body, progress);
}

// The 64-bit 2 comes first so that the whole product is worked out in 64 bits.
qint64 progressSpan(const PrintedCard& card, int copies)
{
    // Each copy is laid out, then printed: twice its characters.
    return qint64{2} * card.body.characterCount() * copies;
}

PrintOutcome printCard(const PrintedCard& card, PrintStyle style, int copies, PrintTarget& target,
                       WalkProgress* progress)
{
    PrintOutcome outcome;
    const QString name = documentName(card.title);
    // With copies at zero or below nothing is begun and the outcome stays empty.
    for (int copy = 0; copy < copies; ++copy) {
        QPagedPaintDevice* device = target.beginJob(name);
        if (!device) {
            outcome.failed = true;
            break;
        }
        // The span of the copies before this one is its offset: with 500 characters in the body,
        // copy 0 starts at 0 and copy 2 at 2000.
        CopyProgress copyProgress(progress, progressSpan(card, copy));
        CopyPrinted printed = printCopy(card, style, *device, copyProgress);
        // A cancel as the copy's last page was drawn still throws the copy away unsent.
        if (printed == CopyPrinted::Printed && copyProgress.cancelledAtEnd())
            printed = CopyPrinted::Cancelled;
        // A cancelled job is aborted and leaves the loop here, so endJob() is not called for it as
        // well.
        if (printed == CopyPrinted::Cancelled) {
            target.abortJob();
            outcome.cancelled = true;
            break;
        }
        // A job that began is ended whatever happened to it.
        if (!target.endJob() || printed == CopyPrinted::Failed) {
            outcome.failed = true;
            break;
        }
        // Reached only when the copy printed and endJob() succeeded: if the third of five fails,
        // jobsSent stays 2.
        ++outcome.jobsSent;
    }
    return outcome;
}

} // namespace mirvano
