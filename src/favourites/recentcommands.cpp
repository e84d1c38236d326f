#include "favourites/recentcommands.h"

#include "favourites/recententries.h"
#include "favourites/recentlist.h"
#include "platform/systempath.h"
#include "ui/commandregistry.h"

#include <QAction>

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
    const QString path = m_list.entries()[index];
    // Through SystemPath: a name that is not UTF-8 is found by its bytes.
    if (path.trimmed().isEmpty() || !SystemPath::status(path).exists) {
        m_list.remove(index);
        return;
    }
    // The list keeps its order: reopening an entry does not move it.
    static_cast<void>(m_openCardFile(path));
}

} // namespace mirvano
