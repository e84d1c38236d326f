/*
 * Turns the words of card texts into base-form keys, either as one sorted key set (keysOf) or as
 * posting lists gathered over many cards (addCard, then forEach). addCard finds a word in m_words,
 * whose range of m_wordLists leads to places in m_lists, so the forms of a repeated word are
 * worked out once. The lastCard marks on words and lists keep a card from entering one list twice.
 */
#include "searchindex/baseformcollector.h"

#include "searchindex/textwords.h"
#include "searchindex/wordforms.h"

#include <algorithm>

namespace mirvano {

std::vector<quint64> BaseFormCollector::keysOf(const WordForms& forms, const std::array<QString, 3>& texts)
{
    std::vector<quint64> keys;
    for (const QString& text : texts) {
        const QStringView view(text);
        TextWords::forEach(view, [&](qsizetype at, qsizetype length) {
            const std::vector<quint64> found = forms.of(view.sliced(at, length)).keys;
            keys.insert(keys.end(), found.begin(), found.end());
            return true;
        });
    }
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    return keys;
}

BaseFormCollector::Word BaseFormCollector::wordOf(QStringView word)
{
    Word met;
    met.first = std::uint32_t(m_wordLists.size());
    for (const quint64 key : m_forms.of(word).keys) {
        // The proposed place is the size of m_lists before the push below, so a new key's place is
        // exactly where its list lands.
        const auto [place, added] = m_listOfKey.try_emplace(key, std::uint32_t(m_lists.size()));
        if (added)
            m_lists.push_back({key, kNoCard, {}});
        m_wordLists.push_back(place->second);
    }
    met.count = std::uint32_t(m_wordLists.size()) - met.first;
    return met;
}

void BaseFormCollector::addCard(qint64 rowId, const std::array<QString, 3>& texts)
{
    // Each word and each list once a card, so no keys are gathered and sorted.
    for (const QString& text : texts) {
        const QStringView view(text);
        TextWords::forEach(view, [&](qsizetype at, qsizetype length) {
            const QStringView written = view.sliced(at, length);
            Word* word = m_words.find(written);
            if (!word)
                word = &m_words.add(written, wordOf(written));
            // The word's lists already have this card; a second meeting in the same card ends
            // here.
            if (word->lastCard == rowId)
                return true;
            word->lastCard = rowId;
            for (std::uint32_t i = word->first; i < word->first + word->count; ++i) {
                List& list = m_lists[m_wordLists[i]];
                // Two different words can share a base form, so the list needs a mark of its own
                // besides the word's.
                if (list.lastCard != rowId) {
                    list.lastCard = rowId;
                    list.rows.append(rowId);
                }
            }
            return true;
        });
    }
}

void BaseFormCollector::forEach(const std::function<void(quint64, const PostingList::Writer&)>& visit) const
{
    for (const List& list : m_lists)
        visit(list.key, list.rows);
}

} // namespace mirvano
