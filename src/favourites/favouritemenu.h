#pragma once

#include <QObject>

namespace mirvano {

class CardSession;
class CommandRegistry;
class LivePreferences;
enum class CardMode;

// The favourites pop-up's five slot items: a slot with a name opens its card file; an empty
// slot shows "[Paikka n]" disabled. While a card is edited, no slot opens anything.
class FavouriteMenu final : public QObject {
    Q_OBJECT
public:
    // Follows the favourite slots of the settings.
    FavouriteMenu(LivePreferences& preferences, CommandRegistry& commands, CardSession& session,
                  QObject* parent = nullptr);

    // The items from the slot names; while a card is edited they stay disabled.
    void refresh();
    void disableAll();

private:
    void followMode(CardMode mode);

    const LivePreferences& m_preferences;
    CommandRegistry& m_commands;
    CardSession& m_session;
};

} // namespace mirvano
