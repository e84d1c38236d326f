/*
 * Ties the favourite commands' actions to the slots and carries them out: opening, filling,
 * emptying and managing them. The slots live in the preferences; they are read there when needed
 * and changed through change(), and no copy is kept between commands. Slots count from 0 in the
 * code and from 1 in what the user sees.
 */
#include "favourites/favouritecommands.h"

#include "cards/cardfiletitle.h"
#include "cards/cardsession.h"
#include "favourites/favouritesmanager.h"
#include "platform/prompts.h"
#include "platform/systempath.h"
#include "platform/workingfolder.h"
#include "settings/livepreferences.h"
#include "ui/commandregistry.h"
#include "ui/toolbarpopup.h"

#include <QAction>
#include <QMenu>

namespace mirvano {

namespace {
// Slot 2 gives the value two after AddFavourite1, so these commands must stand one after another
// in Command, in slot order. The same holds for the RemoveFavourite ones below.
constexpr Command addCommand(int slot)
{
    return Command(int(Command::AddFavourite1) + slot);
}
constexpr Command emptyCommand(int slot)
{
    return Command(int(Command::RemoveFavourite1) + slot);
}
} // namespace

FavouriteCommands::FavouriteCommands(Parts parts, QObject* parent)
    : QObject(parent), m_parts(std::move(parts))
{
    CommandRegistry& commands = m_parts.commands;
    for (int i = 0; i < Preferences::favouriteCount; ++i) {
        connect(commands.action(openFavouriteCommand(i)), &QAction::triggered, this,
                [this, i] { openSlot(i); });
        connect(commands.action(addCommand(i)), &QAction::triggered, this, [this, i] { addOpenCardFile(i); });
        connect(commands.action(emptyCommand(i)), &QAction::triggered, this, [this, i] { emptySlot(i); });
    }
    connect(commands.action(Command::RemoveAllFavourites), &QAction::triggered, this,
            &FavouriteCommands::emptyAll);
    for (const Command command : {Command::FavouritesManager, Command::FavouritesPopupManager})
        connect(commands.action(command), &QAction::triggered, this, &FavouriteCommands::openManager);
    connect(commands.action(Command::ShowFavourites), &QAction::triggered, this,
            &FavouriteCommands::popUpMenu);
}

void FavouriteCommands::popUpMenu()
{
    popUpForCommand(*m_parts.commands.action(Command::ShowFavourites),
                    *m_parts.commands.menu(Command::FavouritesPopup));
}

void FavouriteCommands::setSlot(int slot, const FavouriteSlot& favourite)
{
    // The slot is not checked here, so callers must keep it within the array. The lambda holds
    // favourite by reference and must not be kept after this call.
    m_parts.preferences.change(
        [slot, &favourite](Preferences& p) { p.favourites[std::size_t(slot)] = favourite; });
}

void FavouriteCommands::openSlot(int slot)
{
    if (slot < 0 || slot >= Preferences::favouriteCount)
        return;
    // A copy, so the name and the file stay the same through the opening or the message even if
    // the settings change meanwhile.
    const FavouriteSlot favourite = m_parts.preferences.value().favourites[slot];
    // Through SystemPath: a name that is not UTF-8 is found by its bytes.
    const bool exists = !favourite.file.isEmpty() && SystemPath::status(favourite.file).exists;
    if (!favourite.name.isEmpty() && exists) {
        // A file that is there but is not a card file is said by the opening and keeps the slot.
        static_cast<void>(m_parts.openCardFile(favourite.file));
        return;
    }
    // Here the slot cannot be opened and is emptied in any case. A missing file, or a slot with
    // nothing in it, is told to the user first; a slot that has lost only its name, while its file
    // "/a/b.crf" is there, is emptied without a word.
    if (favourite.file.trimmed().isEmpty() || !exists)
        m_parts.prompts.message(QStringLiteral("Korttitiedostoa ei löytynyt.\nSuosikki poistetaan."),
                                QString(), PromptIcon::None, PromptButtons::Ok);
    setSlot(slot, FavouriteSlot{});
}

void FavouriteCommands::addOpenCardFile(int slot)
{
    if (slot < 0 || slot >= Preferences::favouriteCount || !m_parts.session.hasCardFile())
        return;
    const QString path = m_parts.session.cardFilePath();
    const std::optional<QString> name = m_parts.prompts.input(
        QStringLiteral("Pikanäppäin korttistolle: ") + path,
        QStringLiteral("Anna nimi suosikkien paikalle %1:").arg(slot + 1), CardFileTitle::baseName(path));
    // A cancelled prompt and an empty name both leave the slot as it was; a slot without a name
    // would show as empty in the menu and could not be opened.
    if (!name || name->isEmpty())
        return;
    setSlot(slot, FavouriteSlot{*name, path});
}

void FavouriteCommands::emptySlot(int slot)
{
    if (slot < 0 || slot >= Preferences::favouriteCount)
        return;
    setSlot(slot, FavouriteSlot{});
}

void FavouriteCommands::emptyAll()
{
    const PromptAnswer answer = m_parts.prompts.message(
        QStringLiteral("Poistetaanko kaikki suosikit (huom! tämä ei poista tiedostoja levyltä.)"),
        QStringLiteral("Varoitus"), PromptIcon::None, PromptButtons::YesNo, PromptDefault::Harmless);
    // An answer other than Yes changes nothing.
    if (answer != PromptAnswer::Yes)
        return;
    m_parts.preferences.change([](Preferences& p) { p.favourites.fill(FavouriteSlot{}); });
}

void FavouriteCommands::openManager()
{
    // The manager reads the slots when it is made and stores its changes through the preferences
    // itself, so there is nothing to fetch from it after exec(). The working folder's path is
    // taken afresh each time it opens.
    FavouritesManager manager(m_parts.prompts, m_parts.preferences, m_parts.workingFolder.path(),
                              &m_parts.window);
    m_parts.prompts.exec(manager);
}

} // namespace mirvano
