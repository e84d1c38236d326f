#include "searchindex/trigramcollector.h"

#include "searchindex/lowercase.h"
#include "searchindex/trigramkeys.h"

#include <algorithm>

namespace mirvano {

namespace {

constexpr int kCodeBits = 6;
constexpr int kHashFirstBits = 8;

std::size_t hashSlotOf(quint64 key, int shift)
{
    return std::size_t((key * 0x9E3779B97F4A7C15ULL) >> shift);
}

const std::array<quint8, 256> codes = TrigramCollector::commonCodes();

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
    m_openFirsts.push_back(0);
    m_lastCards.push_back(0);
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

void TrigramCollector::addCard(qint64 rowId, std::array<QString, 3>& texts)
{
    m_follows = m_rowIds.size() > 1 && rowId == m_rowIds.back() + 1;
    m_rowIds.push_back(rowId);
    const auto card = quint32(m_rowIds.size() - 1);
    qsizetype places = 0;
    for (const QString& text : texts)
        places += text.size();
    m_fresh.resize(std::size_t(places));
    std::size_t fresh = 0;
    for (QString& text : texts)
        fresh = collectText(text, card, fresh);
    extendLists(rowId, card, fresh);
}

std::size_t TrigramCollector::collectText(QString& text, quint32 card, std::size_t fresh)
{
    if (text.size() < 3)
        return fresh;
    LowerCase::inPlace(text);
    const auto* chars = reinterpret_cast<const char16_t*>(text.constData());
    constexpr quint32 directMask = (quint32{1} << (3 * kCodeBits)) - 1;
    const quint32* directLists = m_direct.data();
    quint32* lastCards = m_lastCards.data();
    // Held here: the stores through lastCards would otherwise make the compiler fetch it again at
    // every character.
    Fresh* const freshKeys = m_fresh.data();
    // The codes of the last three characters, and which of them were not common.
    quint32 direct = 0;
    quint32 uncommon = 0;
    const auto take = [&](char16_t c) {
        const quint8 code = c < 0x100 ? codes[c] : 0;
        direct = ((direct << kCodeBits) | code) & directMask;
        uncommon = ((uncommon << 1) | (code == 0 ? 1 : 0)) & 7;
    };
    take(chars[0]);
    take(chars[1]);
    for (qsizetype i = 0; i + 2 < text.size(); ++i) {
        take(chars[i + 2]);
        quint32 number = uncommon == 0 ? directLists[direct] : 0;
        if (number == 0) {
            const quint64 key = TrigramKeys::key(chars[i], chars[i + 1], chars[i + 2]);
            number = (uncommon == 0 ? listOf(key, direct) : hashedListOf(key)) + 1;
            lastCards = m_lastCards.data();
        }
        quint32& lastCard = lastCards[number - 1];
        // Without a branch: most places repeat a key the card already gave, in no order a
        // processor could foresee.
        freshKeys[fresh] = {number - 1, lastCard};
        fresh += lastCard != card ? 1 : 0;
        lastCard = card;
    }
    return fresh;
}

void TrigramCollector::extendLists(qint64 rowId, quint32 card, std::size_t fresh)
{
    for (std::size_t i = 0; i < fresh; ++i) {
        const Fresh& key = m_fresh[i];
        qint64& openFirst = m_openFirsts[key.list];
        if (key.lastCard == 0) {
            openFirst = rowId;
        } else if (key.lastCard + 1 != card || !m_follows) {
            m_lists[key.list].closed.appendRun({openFirst, m_rowIds[key.lastCard]});
            openFirst = rowId;
        }
    }
}

std::span<const qint64> TrigramCollector::rowIds() const
{
    return std::span<const qint64>(m_rowIds).subspan(1);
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
    // The look-up tables are not needed past here, and a build keeps the lists of every piece.
    m_direct = {};
    m_hashed = {};
    m_fresh = {};
    for (std::size_t i = 0; i < m_lists.size(); ++i)
        m_lists[i].closed.appendRun({m_openFirsts[i], m_rowIds[m_lastCards[i]]});
    m_openFirsts = {};
}

void TrigramCollector::forEach(
    const std::function<void(quint64 key, const PostingList::Writer& list)>& visit) const
{
    for (const List& list : m_lists)
        visit(list.key, list.closed);
}

} // namespace mirvano
