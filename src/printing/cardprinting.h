#pragma once

#include "printing/printstyle.h"
#include "printing/richtextprinting.h"

#include <QString>

class QTextDocument;

namespace mirvano {

class PrinterPage;
class PrintTarget;
class WalkProgress;

// What a printed card shows: the title and source as plain text, the body as rich text.
struct PrintedCard {
    QString title;
    QString source;
    const QTextDocument& body;
};

struct PrintOutcome {
    int jobsSent = 0;
    // A job could not begin or did not reach the printer; no further copy was tried.
    bool failed = false;
    // The progress asked to stop; the copy being printed was thrown away.
    bool cancelled = false;
};

// Prints a card in a style, each copy as a print job of its own: the style's plain lines at the
// top of the first page, then the body inside one-inch margins, continuing on further pages.
// A paragraph laid out or a page printed takes milliseconds, not microseconds as a card walked:
// a progress of printing looks at its clock every few steps.
constexpr int progressStepsPerLook = 4;

// The progress hears positions from 0 up to progressSpan().
PrintOutcome printCard(const PrintedCard& card, PrintStyle style, int copies, PrintTarget& target,
                       WalkProgress* progress = nullptr);
qint64 progressSpan(const PrintedCard& card, int copies);

// The two halves of printing a card on a page, for a document of many cards: the body laid out
// inside the margins (nullopt when the progress stopped it), then the style's plain lines at the
// page's current position followed by the body, continuing on further pages.
std::optional<PrintedText> layOutCardBody(PrinterPage& page, const PrintedCard& card, WalkProgress* progress);
PagesPrinted printStyledCard(PrinterPage& page, const PrintedCard& card, PrintStyle style,
                             const PrintedText& body, WalkProgress* progress);

} // namespace mirvano
