#pragma once

#include <QStringView>

#include <cstdint>
#include <cstring>
#include <vector>

namespace mirvano {

// Words as written, each with a value: a table for one thread that keeps the words' characters in
// one buffer and finds a word with one hash and, nearly always, one comparison. It stands in front
// of the shared form table, which locks, for the words a piece or a query meets again and again.
template <typename Value> class WordTable final {
public:
    // The value kept for the word, null when there is none. Valid until the next add() or clear().
    Value* find(QStringView word)
    {
        if (m_slots.empty() || word.isEmpty())
            return nullptr;
        const std::uint32_t hash = hashOf(word);
        for (std::size_t at = hash & mask();; at = (at + 1) & mask()) {
            Slot& slot = m_slots[at];
            if (slot.length == 0)
                return nullptr;
            if (slot.hash == hash && matches(slot, word))
                return &slot.value;
        }
    }

    // Keeps a word not yet kept (never empty) with its value.
    Value& add(QStringView word, Value value)
    {
        if ((m_count + 1) * 4 > m_slots.size() * 3)
            grow();
        const std::uint32_t hash = hashOf(word);
        std::size_t at = hash & mask();
        while (m_slots[at].length != 0)
            at = (at + 1) & mask();
        Slot& slot = m_slots[at];
        slot.hash = hash;
        slot.start = std::uint32_t(m_chars.size());
        slot.length = std::uint32_t(word.size());
        slot.value = std::move(value);
        m_chars.insert(m_chars.end(), word.utf16(), word.utf16() + word.size());
        ++m_count;
        return slot.value;
    }

    std::size_t size() const { return m_count; }
    void clear()
    {
        m_slots.clear();
        m_chars.clear();
        m_count = 0;
    }

private:
    struct Slot {
        std::uint32_t hash = 0;
        std::uint32_t start = 0;
        // 0: the slot is free (no word is empty).
        std::uint32_t length = 0;
        Value value{};
    };

    static std::uint32_t hashOf(QStringView word)
    {
        // FNV-1a over the code units: words are short, and a few multiplications beat a general hash.
        std::uint32_t hash = 2166136261U;
        for (const QChar c : word) {
            hash ^= c.unicode();
            hash *= 16777619U;
        }
        return hash ^ (hash >> 15);
    }
    bool matches(const Slot& slot, QStringView word) const
    {
        return slot.length == std::uint32_t(word.size()) &&
               std::memcmp(m_chars.data() + slot.start, word.utf16(), word.size() * sizeof(char16_t)) == 0;
    }
    std::size_t mask() const { return m_slots.size() - 1; }
    void grow()
    {
        std::vector<Slot> old;
        old.swap(m_slots);
        m_slots.resize(old.empty() ? 64 : old.size() * 2);
        for (Slot& slot : old) {
            if (slot.length == 0)
                continue;
            std::size_t at = slot.hash & mask();
            while (m_slots[at].length != 0)
                at = (at + 1) & mask();
            m_slots[at] = std::move(slot);
        }
    }

    std::vector<Slot> m_slots;
    std::vector<char16_t> m_chars;
    std::size_t m_count = 0;
};

} // namespace mirvano
