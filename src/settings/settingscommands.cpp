/*
 * Opens the settings and colours windows from the menu actions, each built as a local object from
 * m_parts and run through Prompts. Signals from an open window come back here: the settings window
 * asks for the colours window or a reset, and the colours window hands over its chosen colour. A
 * reset runs while the settings window is still open and keeps a strict order: confirm, settle,
 * wipe, report, end.
 */
#include "settings/settingscommands.h"

#include "platform/prompts.h"
#include "platform/workingfolder.h"
#include "settings/colourswindow.h"
#include "settings/settingsstore.h"
#include "settings/settingswindow.h"
#include "ui/commandregistry.h"

#include <QAction>

namespace mirvano {

namespace {
const QString resetTitle = QStringLiteral("Oletus asetuksiin palauttaminen");
}

SettingsCommands::SettingsCommands(Parts parts, QObject* parent) : QObject(parent), m_parts(std::move(parts))
{
    connect(m_parts.commands.action(Command::Settings), &QAction::triggered, this,
            &SettingsCommands::openSettings);
    connect(m_parts.commands.action(Command::Colours), &QAction::triggered, this,
            [this] { openColours(&m_parts.window); });
}

void SettingsCommands::openSettings()
{
    // The working folder is read at each opening, so the file dialogs start from the folder in use
    // then.
    SettingsWindow window(SettingsWindow::Parts{m_parts.prompts, m_parts.preferences,
                                                m_parts.workingFolder.path(), m_parts.chooseTemplate,
                                                m_parts.spellCheckUnavailable},
                          &m_parts.window);
    // The captured reference stays valid because the connection ends with its sender, the window
    // itself.
    connect(&window, &SettingsWindow::coloursRequested, this, [this, &window] { openColours(&window); });
    connect(&window, &SettingsWindow::resetRequested, this, &SettingsCommands::resetEverything);
    m_parts.prompts.exec(window);
}

void SettingsCommands::openColours(QWidget* over)
{
    ColoursWindow window(ColoursWindow::Parts{m_parts.prompts, m_parts.preferences}, m_parts.dialogColour(),
                         over);
    connect(&window, &ColoursWindow::labelColourChosen, this,
            [this](const QColor& colour) { m_parts.setDialogColour(colour); });
    m_parts.prompts.exec(window);
}

void SettingsCommands::resetEverything()
{
    const PromptAnswer answer = m_parts.prompts.message(
        QStringLiteral(
            "Haluatko varmasti poistaa kaikki Mirvano:n tekemät merkinnät järjestelmäregisteristä? "
            "Jos vastaat kyllä, kaikki asetukset on asetettava uudelleen."),
        resetTitle, PromptIcon::Question, PromptButtons::YesNo, PromptDefault::Harmless);
    // Any answer but Yes leaves the store as it was.
    if (answer != PromptAnswer::Yes)
        return;
    // A card being written could still keep the program open: nothing is wiped until the end is sure.
    if (!m_parts.settleBeforeEnd())
        return;
    // Only the store is emptied here, not the preferences in memory; the sync comes before the
    // final message and the end.
    m_parts.settings.deleteAll();
    m_parts.settings.sync();
    m_parts.prompts.message(
        QStringLiteral("Kaikki merkinnät on poistettu. Mirvano lopettaa itsensä, kun painat ok."), resetTitle,
        PromptIcon::Information, PromptButtons::Ok);
    m_parts.endProgram();
}

} // namespace mirvano
