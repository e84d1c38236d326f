#pragma once

#include <QStringList>

namespace mirvano {

// The four entries of the recent list, newest first; an empty text is no entry.
class RecentEntries final {
public:
    static constexpr int size = 4;
    // Puts path at the head, filling the first empty place or dropping the oldest entry.
    // A path already listed is added once more; nothing is searched or shortened.
    static QStringList push(QStringList entries, const QString& path);
    // Entry index (0-based) removed; the entries below move up and the last becomes empty.
    static QStringList remove(QStringList entries, int index);
};

} // namespace mirvano
