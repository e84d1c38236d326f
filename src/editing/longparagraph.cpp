/*
 * Finds the longest paragraph in one pass: "ab\ncde" gives 3, empty text gives 0, and a last
 * paragraph without a break still counts.
 */
#include "editing/longparagraph.h"

#include <QString>

#include <algorithm>

namespace mirvano::LongParagraph {

qsizetype longestIn(const QString& text)
{
    qsizetype longest = 0;
    qsizetype run = 0;
    for (const QChar c : text) {
        if (c == u'\n' || c == QChar::ParagraphSeparator) {
            run = 0;
            continue;
        }
        longest = std::max(longest, ++run);
    }
    return longest;
}

} // namespace mirvano::LongParagraph
