#include "searchindex/trigramcollector.h"

#include "searchindex/lowercase.h"
#include "searchindex/trigramkeys.h"

#include <algorithm>
#include <bit>

namespace mirvano {

namespace {

constexpr int kCodeBits = 6;
constexpr int kHashFirstBits = 8;

std::size_t hashSlotOf(quint64 key, int shift)
{
    return std::size_t((key * 0x9E3779B97F4A7C15ULL) >> shift);
}

// The code of every character below 0x100 lower-cased, so that the texts need not be lowered first;
// one more entry, 0, stands for every character above.
const std::array<quint8, 257> codesOfAnyCase = [] {
    const std::array<quint8, 256> common = TrigramCollector::commonCodes();
    std::array<quint8, 257> table{};
    for (char16_t c = 0; c < 0x100; ++c)
        table[c] = common[LowerCase::latin1(c)];
    return table;
}();

quint32 directOf(quint8 a, quint8 b, quint8 c)
{
    return (quint32(a) << (2 * kCodeBits)) | (quint32(b) << kCodeBits) | c;
}

} // namespace

std::array<quint8, 256> TrigramCollector::commonCodes()
{
    std::array<quint8, 256> table{};
    const QString common =
        QStringLiteral("abcdefghijklmnopqrstuvwxyzåäö0123456789 .,-:;!?'\"()/\n\t%&+*=_éü");
    quint8 code = 0;
    for (const QChar c : common)
        table[c.unicode()] = ++code;
    return table;
}

TrigramCollector::TrigramCollector()
    : m_direct(std::size_t{1} << (3 * kCodeBits)), m_hashed(std::size_t{1} << kHashFirstBits),
      m_hashShift(64 - kHashFirstBits)
{}

quint32 TrigramCollector::newList(quint64 key)
{
    m_lists.push_back({key, {}});
    // Only the group now collected can hold the new list's bits; the ones before end short of it.
    m_groups[(m_windowCards - 1) / kGroupCards].push_back(0);
    return quint32(m_lists.size() - 1);
}

quint32 TrigramCollector::listOf(quint64 key, quint32 direct)
{
    quint32& entry = m_direct[direct];
    if (entry == 0)
        entry = newList(key) + 1;
    return entry - 1;
}

quint32 TrigramCollector::hashedListOf(quint64 key)
{
    const std::size_t mask = m_hashed.size() - 1;
    for (std::size_t at = hashSlotOf(key, m_hashShift);; at = (at + 1) & mask) {
        HashSlot& slot = m_hashed[at];
        if (slot.keyAbove == key + 1)
            return slot.list;
        if (slot.keyAbove == 0) {
            slot = {key + 1, newList(key)};
            const quint32 list = slot.list;
            // At most half full, so that a probe ends soon.
            if (++m_hashedUsed * 2 > m_hashed.size())
                growHash();
            return list;
        }
    }
}

void TrigramCollector::growHash()
{
    std::vector<HashSlot> old(m_hashed.size() * 2);
    old.swap(m_hashed);
    --m_hashShift;
    const std::size_t mask = m_hashed.size() - 1;
    for (const HashSlot& slot : old) {
        if (slot.keyAbove == 0)
            continue;
        std::size_t at = hashSlotOf(slot.keyAbove - 1, m_hashShift);
        while (m_hashed[at].keyAbove != 0)
            at = (at + 1) & mask;
        m_hashed[at] = slot;
    }
}

void TrigramCollector::addCard(qint64 rowId, const std::array<QString, 3>& texts)
{
    if (m_windowCards == kWindowCards)
        closeWindow();
    const std::size_t inWindow = m_windowCards++;
    const std::size_t group = inWindow / kGroupCards;
    const quint64 cardBit = quint64{1} << (inWindow % kGroupCards);
    if (cardBit == 1)
        m_groups[group].assign(m_lists.size(), 0);
    if (inWindow > 0 && rowId == m_rowIds.back() + 1)
        m_follows[group] |= cardBit;
    m_rowIds.push_back(rowId);
    for (const QString& text : texts)
        collectText(text, cardBit);
}

quint32 TrigramCollector::listAt(QStringView text, qsizetype at)
{
    const char16_t a = LowerCase::at(text, at);
    const char16_t b = LowerCase::at(text, at + 1);
    const char16_t c = LowerCase::at(text, at + 2);
    const quint64 key = TrigramKeys::key(a, b, c);
    const auto codeOf = [](char16_t lowered) { return codesOfAnyCase[std::min<char16_t>(lowered, 0x100)]; };
    const quint8 codeA = codeOf(a);
    const quint8 codeB = codeOf(b);
    const quint8 codeC = codeOf(c);
    // A key of common characters has its list in the straight table, wherever its place was
    // looked up from (a character above 0x100 may lower to a common one).
    if (codeA != 0 && codeB != 0 && codeC != 0)
        return listOf(key, directOf(codeA, codeB, codeC));
    return hashedListOf(key);
}

void TrigramCollector::collectText(QStringView text, quint64 cardBit)
{
    const qsizetype size = text.size();
    if (size < 3)
        return;
    const char16_t* chars = text.utf16();
    constexpr quint32 directMask = (quint32{1} << (3 * kCodeBits)) - 1;
    const quint32* directLists = m_direct.data();
    std::vector<quint64>& groupBits = m_groups[(m_windowCards - 1) / kGroupCards];
    quint64* bits = groupBits.data();
    // The codes of the last three characters. A key with an uncommon character has a code 0 in
    // it, whose entry in the straight table is never set: it goes the slow way.
    quint32 direct = 0;
    const auto take = [&](char16_t c) {
        direct = ((direct << kCodeBits) | codesOfAnyCase[std::min<char16_t>(c, 0x100)]) & directMask;
    };
    take(chars[0]);
    take(chars[1]);
    for (qsizetype i = 0; i + 2 < size; ++i) {
        take(chars[i + 2]);
        quint32 number = directLists[direct];
        if (number == 0) {
            number = listAt(text, i) + 1;
            bits = groupBits.data();
        }
        // Without a branch: most places repeat a key the card already gave, in no order a
        // processor could foresee.
        bits[number - 1] |= cardBit;
    }
}

void TrigramCollector::closeWindow()
{
    const std::size_t groups = (m_windowCards + kGroupCards - 1) / kGroupCards;
    const qint64* rowIds = m_rowIds.data() + (m_rowIds.size() - m_windowCards);
    std::array<quint64, kWindowGroups + 1> held{};
    std::array<quint64, kWindowGroups + 1> continued{};
    for (std::size_t list = 0; list < m_lists.size(); ++list) {
        // A card continues a run when it holds the key, and so does the card before, which its row
        // id follows.
        quint64 carry = 0;
        for (std::size_t g = 0; g < groups; ++g) {
            held[g] = list < m_groups[g].size() ? m_groups[g][list] : 0;
            continued[g] = held[g] & ((held[g] << 1) | carry) & m_follows[g];
            carry = held[g] >> 63;
        }
        continued[groups] = 0;
        PostingList::Writer& writer = m_lists[list].closed;
        qint64 first = 0;
        bool open = false;
        for (std::size_t g = 0; g < groups; ++g) {
            quint64 starts = held[g] & ~continued[g];
            quint64 ends = held[g] & ~((continued[g] >> 1) | (continued[g + 1] << 63));
            const qint64* groupRowIds = rowIds + g * kGroupCards;
            // Starts and ends alternate, a card that is both counting as its start first.
            for (;;) {
                if (!open) {
                    if (starts == 0)
                        break;
                    first = groupRowIds[std::countr_zero(starts)];
                    starts &= starts - 1;
                    open = true;
                }
                if (ends == 0)
                    break;
                writer.appendRun({first, groupRowIds[std::countr_zero(ends)]});
                ends &= ends - 1;
                open = false;
            }
        }
    }
    m_follows = {};
    m_windowCards = 0;
}

std::span<const qint64> TrigramCollector::rowIds() const
{
    return m_rowIds;
}

std::vector<quint64> TrigramCollector::keys() const
{
    std::vector<quint64> keys;
    keys.reserve(m_lists.size());
    for (const List& list : m_lists)
        keys.push_back(list.key);
    std::sort(keys.begin(), keys.end());
    return keys;
}

void TrigramCollector::finish()
{
    closeWindow();
    // The look-up tables are not needed past here, and a build keeps the lists of every piece.
    m_direct = {};
    m_hashed = {};
    m_groups = {};
}

void TrigramCollector::forEach(
    const std::function<void(quint64 key, const PostingList::Writer& list)>& visit) const
{
    for (const List& list : m_lists)
        visit(list.key, list.closed);
}

} // namespace mirvano
