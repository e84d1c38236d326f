/*
 * Keeps the captions and enabled states of the pop-up's slot items in step with the favourite
 * slots and the card session's mode. A change of either leads to refresh(), which sets the items
 * from the slots' names, or to disableAll(). Editing has the last word: refresh() ends by
 * disabling the items while a card is edited.
 */
#include "favourites/favouritemenu.h"

#include "cards/cardsession.h"
#include "favourites/menucaption.h"
#include "settings/livepreferences.h"
#include "ui/commandregistry.h"

#include <QAction>

namespace mirvano {

FavouriteMenu::FavouriteMenu(LivePreferences& preferences, CommandRegistry& commands, CardSession& session,
                             QObject* parent)
    : QObject(parent), m_preferences(preferences), m_commands(commands), m_session(session)
{
    connect(&session, &CardSession::modeChanged, this, [this](CardMode mode) { followMode(mode); });
    preferences.follow(Setting::Favourites, this, [this] { refresh(); });
}

void FavouriteMenu::followMode(CardMode mode)
{
    // disableAll() does not remember which items were enabled, so leaving an edit works them out
    // again from the names.
    if (isEditingMode(mode))
        disableAll();
    else
        refresh();
}

void FavouriteMenu::refresh()
{
    for (int i = 0; i < Preferences::favouriteCount; ++i) {
        QAction* item = m_commands.action(openFavouriteCommand(i));
        const QString name = m_preferences.value().favourites[i].name;
        if (!name.isEmpty()) {
            // The caption goes through menuCaption(), while the tool tip gets the name as the user
            // gave it.
            item->setText(menuCaption(name));
            item->setToolTip(name);
            item->setEnabled(true);
        } else {
            item->setText(QStringLiteral("[Paikka %1]").arg(i + 1));
            item->setEnabled(false);
        }
    }
    // A slot changed from the settings menu during an edit must not open another card file.
    if (m_session.isEditing())
        disableAll();
}

void FavouriteMenu::disableAll()
{
    for (int i = 0; i < Preferences::favouriteCount; ++i)
        m_commands.action(openFavouriteCommand(i))->setEnabled(false);
}

} // namespace mirvano
