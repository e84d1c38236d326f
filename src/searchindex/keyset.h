#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

#include <optional>
#include <vector>

namespace mirvano {

// The keys (TrigramKeys) of one card changed since the index's lists were made, as the index
// stores them beside the lists: rising, each a varint of its distance from the one before.
class KeySet final {
public:
    static QByteArray encode(const std::vector<quint64>& sortedKeys);
    // nullopt when the bytes are damaged.
    static std::optional<std::vector<quint64>> decode(QByteArrayView stored);
    static bool containsAll(const std::vector<quint64>& sortedKeys, const QList<quint64>& wanted);
};

} // namespace mirvano
