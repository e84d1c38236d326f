/*
 * Puts each added word at the front of the list.
 */
#include "search/searchhistory.h"

namespace mirvano {

void SearchHistory::add(const QString& word)
{
    // Must come before the prepend, or it would remove the new entry too.
    m_words.removeAll(word);
    m_words.prepend(word);
}

} // namespace mirvano
