/*
 * Packs a rising set of keys into a mark byte followed by varint distances, unpacks it with
 * checks, and tests whether such a set holds all the wanted keys. An empty set is the mark alone
 * and decodes to an empty vector, not to nullopt.
 */
#include "searchindex/keyset.h"

#include "searchindex/varint.h"

#include <algorithm>

namespace mirvano {

namespace {

constexpr char kMark = 'K';
// Three 16-bit code units.
constexpr quint64 kKeysBelow = quint64{1} << 48;

} // namespace

QByteArray KeySet::encode(const std::vector<quint64>& sortedKeys)
{
    QByteArray stored(1, kMark);
    // The first key's distance is from one below 0, so that every distance is at least 1.
    quint64 before = ~quint64{0};
    for (const quint64 key : sortedKeys) {
        // Unsigned wrap-around makes the first step work: keys 0 and 5 are stored as the distances
        // 1 and 5.
        Varint::append(stored, key - before);
        before = key;
    }
    return stored;
}

std::optional<std::vector<quint64>> KeySet::decode(QByteArrayView stored)
{
    if (stored.isEmpty() || stored.front() != kMark)
        return std::nullopt;
    std::vector<quint64> keys;
    quint64 before = ~quint64{0};
    for (qsizetype at = 1; at < stored.size();) {
        quint64 distance = 0;
        // A zero distance would repeat a key. The limit itself is allowed, since a first key of
        // 2^48 - 1 lies 2^48 from the start value; the sum is checked below.
        if (!Varint::read(stored, at, distance) || distance == 0 || distance > kKeysBelow)
            return std::nullopt;
        const quint64 key = before + distance;
        if (key >= kKeysBelow)
            return std::nullopt;
        keys.push_back(key);
        before = key;
    }
    return keys;
}

bool KeySet::containsAll(const std::vector<quint64>& sortedKeys, const QList<quint64>& wanted)
{
    // An empty wanted list gives true.
    return std::all_of(wanted.begin(), wanted.end(), [&sortedKeys](quint64 key) {
        return std::binary_search(sortedKeys.begin(), sortedKeys.end(), key);
    });
}

} // namespace mirvano
