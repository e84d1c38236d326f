#pragma once

#include "searchindex/postinglist.h"

#include <QString>

#include <array>
#include <cstddef>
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
    // The texts as written: the keys are those of the texts lower-cased (LowerCase).
    void addCard(qint64 rowId, const std::array<QString, 3>& texts);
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
    // Cards are collected in windows of kWindowCards: in each, every list has a bit a card (a word
    // a group of 64 cards), set by every place that gives the list's key, whether the card gave it
    // before or not. At the window's end the bits become the lists' runs.
    static constexpr std::size_t kGroupCards = 64;
    static constexpr std::size_t kWindowGroups = 16;
    static constexpr std::size_t kWindowCards = kGroupCards * kWindowGroups;

    struct List {
        quint64 key = 0;
        PostingList::Writer closed;
    };
    struct HashSlot {
        // The key plus one; 0 for an empty slot.
        quint64 keyAbove = 0;
        quint32 list = 0;
    };
    // Sets the card's bit in the list of every key of a text.
    void collectText(QStringView text, quint64 cardBit);
    // The list of the key at a place the straight table did not answer.
    quint32 listAt(QStringView text, qsizetype at);
    // Turns the window's bits into runs and empties it.
    void closeWindow();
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
    // The row id of each card added, in order.
    std::vector<qint64> m_rowIds;
    // The window's groups: each list's bits, for the lists made before the group began or in it.
    std::array<std::vector<quint64>, kWindowGroups> m_groups;
    // Per group, the cards that follow the card before by row id; the window's first card never does.
    std::array<quint64, kWindowGroups> m_follows{};
    // The cards in the window.
    std::size_t m_windowCards = 0;
};

} // namespace mirvano
