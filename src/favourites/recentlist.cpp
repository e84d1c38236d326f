/*
 * Keeps the recent card files in the preferences and mirrors them in the menu. A change takes the
 * padded entries, lets RecentEntries work out the new list, stores it and then renews the
 * captions, which are read back from the store. Captions and visibility are separate steps:
 * setCaptions leaves visibility alone, so push shows the newly filled item and remove hides the
 * emptied ones.
 */
#include "favourites/recentlist.h"

#include "favourites/menucaption.h"
#include "favourites/recententries.h"
#include "settings/livepreferences.h"
#include "ui/commandregistry.h"

#include <QAction>

namespace mirvano {

QStringList RecentList::entries() const
{
    QStringList list = m_preferences.value().recentFiles;
    // Padding here and the cut below give exactly four entries, so callers index 0 to 3 without a
    // check.
    while (list.size() < RecentEntries::size)
        list << QString();
    return list.mid(0, RecentEntries::size);
}

void RecentList::setCaptions()
{
    const QStringList list = entries();
    for (int i = 0; i < RecentEntries::size; ++i) {
        QAction* item = m_commands.action(recentFileCommand(i));
        item->setText(menuCaption(list[i]));
        // The tooltip keeps the full path, which the caption may shorten.
        item->setToolTip(list[i]);
    }
}

void RecentList::showStoredEntries()
{
    setCaptions();
    const QStringList list = entries();
    for (int i = 0; i < RecentEntries::size; ++i) {
        if (!list[i].trimmed().isEmpty())
            m_commands.action(recentFileCommand(i))->setVisible(true);
    }
    if (m_commands.action(recentFileCommand(0))->isVisible())
        m_commands.action(Command::RecentFilesSeparator)->setVisible(true);
}

void RecentList::push(const QString& path)
{
    const QStringList before = entries();
    const QStringList after = RecentEntries::push(before, path);
    m_preferences.change([&after](Preferences& p) { p.recentFiles = after; });
    setCaptions();
    // Taken from the list before the push: with two entries the first empty place is 2, so the
    // third item appears. A full list gives -1 and stands for the last item.
    const int filled = int(before.indexOf(QString()));
    m_commands.action(recentFileCommand(filled < 0 ? RecentEntries::size - 1 : filled))->setVisible(true);
    m_commands.action(Command::RecentFilesSeparator)->setVisible(true);
}

void RecentList::remove(int index)
{
    const QStringList after = RecentEntries::remove(entries(), index);
    m_preferences.change([&after](Preferences& p) { p.recentFiles = after; });
    setCaptions();
    hideEmptyEntries();
}

void RecentList::hideEmptyEntries()
{
    const QStringList list = entries();
    for (int i = 0; i < RecentEntries::size; ++i) {
        if (list[i].isEmpty())
            m_commands.action(recentFileCommand(i))->setVisible(false);
    }
    if (list[0].isEmpty())
        m_commands.action(Command::RecentFilesSeparator)->setVisible(false);
}

} // namespace mirvano
