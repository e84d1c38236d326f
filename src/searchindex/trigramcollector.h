#pragma once

#include "searchindex/postinglist.h"

#include <QString>

#include <array>
#include <functional>
#include <span>
#include <vector>

namespace mirvano {

// The lists of one piece of the card table while the index is built: each card's texts, given in
// rising row id order, add the card once to the list of every key (TrigramKeys) they hold.
// Building reads every character of every card, and this is what it does with each: a key of three
// common characters (letters, digits, usual punctuation) finds its list straight from a table of
// every such key; any other key goes through a hash table.
class TrigramCollector final {
public:
    TrigramCollector();
    // Lower-cases the texts in place.
    void addCard(qint64 rowId, std::array<QString, 3>& texts);
    // The row ids of the cards added, in order.
    std::span<const qint64> rowIds() const;
    // The keys of every card added, sorted.
    std::vector<quint64> keys() const;
    // Ends the lists and lets go of the look-up tables; after it no card is added.
    void finish();
    // Visits every key with its list, in no order, after finish().
    void forEach(const std::function<void(quint64 key, const PostingList::Writer& list)>& visit) const;

    // The code of a lower-cased common character, 1 to 63; 0 for any other.
    static std::array<quint8, 256> commonCodes();

private:
    // A key's list, its last run still open. The run ends at the card that last added the key, so
    // a card next to the one before lengthens it without touching anything but its last card.
    struct List {
        quint64 key = 0;
        PostingList::Writer closed;
    };
    struct HashSlot {
        // The key plus one; 0 for an empty slot.
        quint64 keyAbove = 0;
        quint32 list = 0;
    };
    // Notes the keys of a text in m_fresh from `fresh` on; returns where they end.
    std::size_t collectText(QString& text, quint32 card, std::size_t fresh);
    // Adds the card to the lists of the keys it gave first.
    void extendLists(qint64 rowId, quint32 card, std::size_t fresh);
    // The number of the key's list, made when new.
    quint32 listOf(quint64 key, quint32 direct);
    quint32 hashedListOf(quint64 key);
    quint32 newList(quint64 key);
    void growHash();

    // Each key of three common characters' list number plus one, 0 while it has none.
    std::vector<quint32> m_direct;
    std::vector<HashSlot> m_hashed;
    int m_hashShift = 0;
    std::size_t m_hashedUsed = 0;
    std::vector<List> m_lists;
    // Where each list's open run begins: apart from the lists, as each card looks at it for every
    // key it gives first and seldom goes on to the list itself.
    std::vector<qint64> m_openFirsts;
    // The card that last added each list's key, counted from 1; apart from the lists, so that the
    // look at every character stays within a small piece of memory.
    std::vector<quint32> m_lastCards;
    // The row id of each card added, by its count; whether the card now added follows the one
    // before by row id.
    std::vector<qint64> m_rowIds{0};
    bool m_follows = false;
    // The keys the card now added gave first, with the card that gave each before.
    struct Fresh {
        quint32 list = 0;
        quint32 lastCard = 0;
    };
    std::vector<Fresh> m_fresh;
};

} // namespace mirvano
