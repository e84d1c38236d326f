#include "favourites/recententries.h"

namespace mirvano {

QStringList RecentEntries::push(QStringList entries, const QString& path)
{
    while (entries.size() < size)
        entries << QString();
    // Only entries up to the first empty one move down; the empty place takes the old last.
    int shifted = size - 1;
    for (int i = 0; i < size; ++i) {
        if (entries[i].isEmpty()) {
            shifted = i;
            break;
        }
    }
    for (int i = shifted; i > 0; --i)
        entries[i] = entries[i - 1];
    entries[0] = path;
    return entries.mid(0, size);
}

QStringList RecentEntries::remove(QStringList entries, int index)
{
    while (entries.size() < size)
        entries << QString();
    if (index < 0 || index >= size)
        return entries.mid(0, size);
    entries.removeAt(index);
    entries << QString();
    return entries;
}

} // namespace mirvano
