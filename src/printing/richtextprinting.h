#pragma once

#include <QMargins>

class QTextDocument;

namespace mirvano {

class PrinterPage;

// Prints a rich text page by page inside margins measured in twips from the paper's edges,
// laid out with the printer's own metrics. The first page continues the one the job is on; each
// further page holds the rich text alone. A page ends before the first line that does not fit
// whole; a line taller than a page is printed alone on its page, cut at the page's foot.
// False when the printer refused a new page.
bool printRichText(PrinterPage& page, const QTextDocument& text, const QMargins& marginsTwips);

} // namespace mirvano
