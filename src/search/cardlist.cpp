/*
 * Builds the card list in one walk over the titles, then orders it. The walk fills the entries in
 * table order and counts the blank titles it leaves out; sorting arranges a separate list of
 * indexes, so the entries themselves never move.
 */
#include "search/cardlist.h"

#include "search/cardtextwalk.h"
#include "search/searchtext.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>
#include <numeric>
#include <vector>

namespace mirvano {

CardList CardList::build(RecordNavigator& cards, WalkProgress* progress)
{
    CardList list;
    list.m_report.progress = progress;
    list.m_complete = CardTextWalk::walk(
        cards, CardField::Title, 0,
        [&list](qint64 rowId, QStringView title) {
            // Taken before the blank test, so the first card counts even when its title is not
            // listed.
            if (list.m_cardCount++ == 0)
                list.m_firstRowId = rowId;
            if (!SearchText::isBlank(title))
                list.m_entries.append({rowId, SearchText::oneLine(title.toString())});
            return true;
        },
        &list.m_report);
    // A cancelled list keeps its entries, but alphabetical() stays empty.
    if (list.m_report.cancelled)
        return list;
    list.sortAlphabetically();
    return list;
}

void CardList::sortAlphabetically()
{
    QCollator collator(QLocale(QLocale::Finnish, QLocale::Finland));
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // One sort key per title: comparing keys is a byte comparison, far cheaper than collating
    // the same titles again at every step of the sort.
    std::vector<QCollatorSortKey> keys;
    keys.reserve(m_entries.size());
    for (const CardListEntry& entry : std::as_const(m_entries))
        keys.push_back(collator.sortKey(entry.title));
    m_alphabetical.resize(m_entries.size());
    std::iota(m_alphabetical.begin(), m_alphabetical.end(), 0);
    // Titles "b", "a", "A" start as 0, 1, 2 and end as 1, 2, 0.
    std::stable_sort(m_alphabetical.begin(), m_alphabetical.end(),
                     [&keys](int a, int b) { return keys[size_t(a)].compare(keys[size_t(b)]) < 0; });
}

} // namespace mirvano
