#pragma once

#include "searchindex/postinglist.h"
#include "searchindex/wordtable.h"

#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <unordered_map>
#include <vector>

namespace mirvano {

class WordForms;

// The base-form lists of one piece of the card table while the index is built: each card's texts,
// given in rising row id order, add the card once to the list of every base form (WordForms::keyOf)
// of the words they hold, compound parts' bases included. Each word the piece meets is looked up
// in the shared form table once, and its lists are kept beside it.
class BaseFormCollector final {
public:
    explicit BaseFormCollector(const WordForms& forms) : m_forms(forms) {}

    // The texts as written: Voikko knows a name by its capital.
    void addCard(qint64 rowId, const std::array<QString, 3>& texts);
    // Visits every key with its list, in no order.
    void forEach(const std::function<void(quint64 key, const PostingList::Writer& list)>& visit) const;

    // The keys of the base forms of the texts' words, rising, without repeats.
    static std::vector<quint64> keysOf(const WordForms& forms, const std::array<QString, 3>& texts);

private:
    static constexpr qint64 kNoCard = std::numeric_limits<qint64>::min();
    // A word met: its lists are m_wordLists[first, first + count).
    struct Word {
        std::uint32_t first = 0;
        std::uint32_t count = 0;
        qint64 lastCard = kNoCard;
    };
    struct List {
        quint64 key = 0;
        qint64 lastCard = kNoCard;
        PostingList::Writer rows;
    };
    Word wordOf(QStringView word);

    const WordForms& m_forms;
    WordTable<Word> m_words;
    // The lists of each word met, as places in m_lists.
    std::vector<std::uint32_t> m_wordLists;
    std::vector<List> m_lists;
    std::unordered_map<quint64, std::uint32_t> m_listOfKey;
};

} // namespace mirvano
