/*
 * Samples a word's places for its keys; a word under three units gives none.
 */
#include "searchindex/trigramkeys.h"

#include <algorithm>

namespace mirvano {

QList<quint64> TrigramKeys::ofWord(QStringView word, qsizetype most)
{
    QList<quint64> keys;
    const qsizetype count = word.size() - 2;
    const qsizetype taken = std::min(count, most);
    for (qsizetype i = 0; i < taken; ++i) {
        // Ten places with four taken give 0, 3, 6 and 9; a single one would divide by zero.
        const qsizetype at = taken == 1 ? 0 : i * (count - 1) / (taken - 1);
        const quint64 found = key(word[at].unicode(), word[at + 1].unicode(), word[at + 2].unicode());
        if (!keys.contains(found))
            keys.append(found);
    }
    return keys;
}

} // namespace mirvano
