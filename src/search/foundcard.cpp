/*
 * Turns a hit in a card's field into the short texts of a list row. It cuts a window around the
 * hit, moves the edges to nearby spaces, and marks each shortened side with an ellipsis.
 */
#include "search/foundcard.h"

#include "search/searchtext.h"

#include <algorithm>

namespace mirvano {

namespace {

// Characters of context before and after the hit, and of the title.
constexpr qsizetype kBefore = 30;
constexpr qsizetype kAfter = 50;
constexpr qsizetype kLongestTitle = 200;

} // namespace

QString FoundCard::oneLineTitle(const QString& title)
{
    QString line = SearchText::oneLine(title);
    if (line.size() <= kLongestTitle)
        return line;
    qsizetype length = kLongestTitle;
    // A pair split at the cut would leave half a character, so the title then keeps 199 units.
    if (line.at(length - 1).isHighSurrogate())
        --length;
    return line.left(length) + QChar(0x2026);
}

FoundCard FoundCard::describe(qint64 rowId, CardField field, qsizetype position, qsizetype length,
                              const QString& title, const QString& text)
{
    qsizetype start = std::max<qsizetype>(0, position - kBefore);
    // The context begins and ends at whole words where a space lies near.
    if (start > 0) {
        const qsizetype space = text.indexOf(u' ', start);
        // A space inside or after the hit would cut the hit off.
        if (space >= 0 && space < position)
            start = space + 1;
    }
    qsizetype end = std::min(text.size(), position + length + kAfter);
    if (end < text.size()) {
        const qsizetype space = text.lastIndexOf(u' ', end);
        if (space > position + length)
            end = space;
    }
    // Edges move off split surrogate pairs, but never into the hit.
    if (start > 0 && start < position && text.at(start).isLowSurrogate())
        ++start;
    if (end < text.size() && end > position + length && text.at(end - 1).isHighSurrogate())
        --end;
    FoundCard card{rowId, field, position, length, oneLineTitle(title), {}, 0};
    if (start > 0)
        card.context = QChar(0x2026);
    // The leading ellipsis counts: position 100 with start 75 gives 1 + 25 = 26.
    card.contextHit = card.context.size() + position - start;
    card.context += SearchText::oneLine(text.mid(start, end - start));
    if (end < text.size())
        card.context += QChar(0x2026);
    return card;
}

} // namespace mirvano
