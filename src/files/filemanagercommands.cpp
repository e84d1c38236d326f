/*
 * Ties the file manager's menu command to a window that lives on the stack for one exec call.
 */
#include "files/filemanagercommands.h"

#include "cards/cardsession.h"
#include "files/filemanagerwindow.h"
#include "platform/prompts.h"
#include "platform/workingfolder.h"
#include "settings/livepreferences.h"
#include "ui/commandregistry.h"

#include <QAction>

namespace mirvano {

FileManagerCommands::FileManagerCommands(Parts parts, QObject* parent)
    : QObject(parent), m_parts(std::move(parts))
{
    connect(m_parts.commands.action(Command::FileManager), &QAction::triggered, this,
            &FileManagerCommands::openFileManager);
}

void FileManagerCommands::openFileManager()
{
    // Must come before the window is built, because its constructor fills the slot menu from these
    // preferences.
    m_parts.preferences.reread(Setting::FolderSlots);
    // The card file path and working folder are copied in, so the window keeps the values of this
    // moment.
    FileManagerWindow window(FileManagerWindow::Parts{m_parts.prompts, m_parts.preferences,
                                                      m_parts.session.cardFilePath(),
                                                      m_parts.workingFolder.path(), m_parts.openCardFile},
                             &m_parts.window);
    m_parts.prompts.exec(window);
}

} // namespace mirvano
