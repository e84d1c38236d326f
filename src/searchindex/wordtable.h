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
        // At most half full: a word is found at its first place nearly always.
        if ((m_count + 1) * 2 > m_slots.size())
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
    // The code units of the words kept.
    std::size_t units() const { return m_chars.size(); }
    // Lets go of the words and of their storage.
    void clear()
    {
        m_slots = {};
        m_chars = {};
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

    // Four code units from at, as one number.
    static std::uint64_t unitsAt(const char16_t* at)
    {
        std::uint64_t units = 0;
        std::memcpy(&units, at, sizeof units);
        return units;
    }

    static std::uint32_t hashOf(QStringView word)
    {
        // Words are short: a word of four units or more is hashed by its first eight and last four
        // (overlapping in a short word), so that no loop runs over its length; the comparison that
        // follows reads every unit.
        constexpr std::uint64_t kMix = 0x9E3779B97F4A7C15ULL;
        const char16_t* at = word.utf16();
        const std::size_t length = std::size_t(word.size());
        std::uint64_t hash = length * kMix;
        if (length >= 4) {
            hash = (hash ^ unitsAt(at)) * kMix;
            hash ^= hash >> 29;
            if (length > 8) {
                hash = (hash ^ unitsAt(at + 4)) * kMix;
                hash ^= hash >> 29;
            }
            hash = (hash ^ unitsAt(at + length - 4)) * kMix;
        } else {
            std::uint64_t units = 0;
            for (std::size_t i = 0; i < length; ++i)
                units |= std::uint64_t(at[i]) << (16 * i);
            hash = (hash ^ units) * kMix;
        }
        // The high half: every unit has reached it, while the low bits of a product see only the
        // low bits of what was multiplied.
        return std::uint32_t(hash >> 32);
    }
    bool matches(const Slot& slot, QStringView word) const
    {
        const std::size_t length = std::size_t(word.size());
        if (slot.length != length)
            return false;
        const char16_t* kept = m_chars.data() + slot.start;
        const char16_t* given = word.utf16();
        if (length < 4) {
            for (std::size_t i = 0; i < length; ++i) {
                if (kept[i] != given[i])
                    return false;
            }
            return true;
        }
        // Four units at a time, the last four overlapping those before.
        for (std::size_t i = 0; i + 4 < length; i += 4) {
            if (unitsAt(kept + i) != unitsAt(given + i))
                return false;
        }
        return unitsAt(kept + length - 4) == unitsAt(given + length - 4);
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
