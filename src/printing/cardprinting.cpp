#include "printing/cardprinting.h"

#include "platform/twips.h"
#include "printing/printerpage.h"
#include "printing/printtarget.h"
#include "printing/richtextprinting.h"

#include <QPagedPaintDevice>
#include <QPainter>

namespace mirvano {

namespace {
constexpr QMargins bodyMargins(Twips::perInch, Twips::perInch, Twips::perInch, Twips::perInch);

QString documentName(const QString& title)
{
    const QString firstLine = title.section(QLatin1Char('\n'), 0, 0).trimmed();
    return firstLine.isEmpty() ? QStringLiteral("Mirvano") : QStringLiteral("Mirvano - ") + firstLine;
}

bool printCopy(const PrintedCard& card, PrintStyle style, QPagedPaintDevice& device)
{
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    PrinterPage page(painter, device);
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
    const bool printed = printRichText(page, card.body, bodyMargins);
    return painter.end() && printed;
}
} // namespace

PrintOutcome printCard(const PrintedCard& card, PrintStyle style, int copies, PrintTarget& target)
{
    PrintOutcome outcome;
    const QString name = documentName(card.title);
    for (int copy = 0; copy < copies; ++copy) {
        QPagedPaintDevice* device = target.beginJob(name);
        const bool printed = device && printCopy(card, style, *device);
        // A job that began is ended whatever happened to it.
        if (!device || !target.endJob() || !printed) {
            outcome.failed = true;
            break;
        }
        ++outcome.jobsSent;
    }
    return outcome;
}

} // namespace mirvano
