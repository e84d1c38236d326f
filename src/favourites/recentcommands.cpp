/*
 * Opens the card file behind a clicked recent-file item. The path is looked up in the list at the
 * click and not kept with the connection, so the items need no reconnecting when the list changes.
 */
#include "favourites/recentcommands.h"

#include "favourites/recententries.h"
#include "favourites/recentlist.h"
#include "ui/commandregistry.h"

#include <QAction>
#include <QFileInfo>

namespace mirvano {

RecentCommands::RecentCommands(RecentList& list, CommandRegistry& commands,
                               std::function<bool(const QString&)> openCardFile, QObject* parent)
    : QObject(parent), m_list(list), m_openCardFile(std::move(openCardFile))
{
    for (int i = 0; i < RecentEntries::size; ++i)
        connect(commands.action(recentFileCommand(i)), &QAction::triggered, this,
                [this, i] { openEntry(i); });
}

void RecentCommands::openEntry(int index)
{
    if (index < 0 || index >= RecentEntries::size)
        return;
    // entries() pads the list to its full size, so an index that passed the check above has an
    // element.
    const QString path = m_list.entries()[index];
    if (path.trimmed().isEmpty() || !QFileInfo::exists(path)) {
        m_list.remove(index);
        return;
    }
    // The list keeps its order: reopening an entry does not move it.
    static_cast<void>(m_openCardFile(path));
}

} // namespace mirvano
