#pragma once

#include "searchindex/postinglist.h"

#include <QString>

#include <array>
#include <functional>
#include <unordered_map>
#include <vector>

namespace mirvano {

class WordForms;

// The base-form lists of one piece of the card table while the index is built: each card's texts,
// given in rising row id order, add the card once to the list of every base form (WordForms::keyOf)
// of the words they hold, compound parts' bases included.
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
    const WordForms& m_forms;
    std::unordered_map<quint64, PostingList::Writer> m_lists;
};

} // namespace mirvano
