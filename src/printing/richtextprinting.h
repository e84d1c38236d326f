#pragma once

#include <QMargins>
#include <QRectF>

#include <memory>
#include <optional>
#include <vector>

class QTextDocument;

namespace mirvano {

class PrinterPage;
class WalkProgress;

// A rich text laid out with a printer's own metrics inside margins, ready to print.
struct PrintedText {
    struct Line {
        qreal top = 0;
        qreal bottom = 0;
        // Position of its first character in the plain text.
        int start = 0;
    };
    std::unique_ptr<QTextDocument> document;
    // Where the text goes on each page, in device pixels from the printable area's origin.
    QRectF target;
    std::vector<Line> lines;
    int length = 0;
};

// Lays the text out for the page's printer inside margins measured in twips from the paper's
// edges; the painter need not have begun. The progress hears each paragraph's position; nullopt
// when it asked to stop.
std::optional<PrintedText> layOutForPrinting(PrinterPage& page, const QTextDocument& text,
                                             const QMargins& marginsTwips, WalkProgress* progress);

enum class PagesPrinted { All, PrinterRefused, Cancelled };

// Prints the laid-out text page by page. The first page continues the one the job is on; each
// further page holds the rich text alone. A page ends before the first line that does not fit
// whole; a line taller than a page is printed alone on its page, cut at the page's foot. The
// progress hears the position of each page's first character, after the text's length.
PagesPrinted printLaidOut(PrinterPage& page, const PrintedText& text, WalkProgress* progress);

} // namespace mirvano
