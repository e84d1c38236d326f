#pragma once

#include "printing/printstyle.h"

#include <QString>

class QTextDocument;

namespace mirvano {

class PrintTarget;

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
};

// Prints a card in a style, each copy as a print job of its own: the style's plain lines at the
// top of the first page, then the body inside one-inch margins, continuing on further pages.
PrintOutcome printCard(const PrintedCard& card, PrintStyle style, int copies, PrintTarget& target);

} // namespace mirvano
