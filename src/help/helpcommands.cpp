/*
 * Opens the welcome, help and about windows over the main window, in answer to three commands of
 * the registry. Each window is built on the stack when asked for and run through Prompts, so
 * nothing of it is kept between two openings. The welcome window gets more: lists of the main
 * window's own actions for its pop-ups, the stored start setting, and a follow-up to its choice
 * after it closes.
 */
#include "help/helpcommands.h"

#include "cards/cardsession.h"
#include "help/aboutwindow.h"
#include "help/helpwindow.h"
#include "help/welcomewindow.h"
#include "platform/prompts.h"
#include "settings/livepreferences.h"
#include "ui/commandregistry.h"

#include <QAction>
#include <QMenu>

namespace mirvano {

// Parts holds references, so the objects behind them must outlive this one. The argument has been
// moved from by the time the body runs, which therefore uses m_parts.
HelpCommands::HelpCommands(Parts parts, QObject* parent)
    : QObject(parent), m_parts(std::move(parts)), m_favouritesEnd(new QAction(this))
{
    m_favouritesEnd->setSeparator(true);
    CommandRegistry& commands = m_parts.commands;
    connect(commands.action(Command::Help), &QAction::triggered, this, &HelpCommands::showHelp);
    connect(commands.action(Command::Welcome), &QAction::triggered, this, &HelpCommands::showWelcome);
    connect(commands.action(Command::About), &QAction::triggered, this, &HelpCommands::showAbout);
}

// The pop-ups hold the main window's own items, so a slot or an entry opens as from the main
// window, and the main window's menus stay as they are.
QList<QAction*> HelpCommands::favouriteItems() const
{
    QList<QAction*> items{m_parts.commands.action(Command::FavouritesPopupSeparator)};
    for (int slot = 0; slot < Preferences::favouriteCount; ++slot)
        items << m_parts.commands.action(openFavouriteCommand(slot));
    return items << m_favouritesEnd;
}

QList<QAction*> HelpCommands::recentFileItems() const
{
    QList<QAction*> items{m_parts.commands.action(Command::CardFileSeparator2)};
    for (int entry = 0; entry < Preferences::recentCount; ++entry)
        items << m_parts.commands.action(recentFileCommand(entry));
    return items << m_parts.commands.action(Command::RecentFilesSeparator);
}

void HelpCommands::showWelcome()
{
    WelcomeWindow welcome(favouriteItems(), recentFileItems(), &m_parts.window);
    // The stored value is put in before the signal is connected, so filling it in cannot be taken
    // for the user's choice and saved again.
    welcome.setWelcomeAtStart(m_parts.preferences.value().welcomeAtStart);
    connect(&welcome, &WelcomeWindow::welcomeSettingChosen, this, &HelpCommands::storeWelcomeSetting);
    // A card file opened from one of its pop-ups ends it.
    connect(&m_parts.session, &CardSession::cardFileChanged, &welcome, &QDialog::reject);
    m_parts.prompts.exec(welcome);
    // The window has closed but still exists here, so its choice can be read. openCardFile is
    // called without a test and must hold a function.
    switch (welcome.choice()) {
    case WelcomeWindow::Choice::OpenCardFile:
        m_parts.openCardFile();
        break;
    case WelcomeWindow::Choice::Help:
        showHelp();
        break;
    case WelcomeWindow::Choice::None:
        break;
    }
}

void HelpCommands::storeWelcomeSetting(bool welcomeAtStart)
{
    m_parts.preferences.change([welcomeAtStart](Preferences& p) { p.welcomeAtStart = welcomeAtStart; });
}

void HelpCommands::showHelp()
{
    HelpWindow help(&m_parts.window);
    m_parts.prompts.exec(help);
}

void HelpCommands::showAbout()
{
    AboutWindow about(&m_parts.window);
    m_parts.prompts.exec(about);
}

} // namespace mirvano
