#pragma once

#include <QStringList>

namespace mirvano {

class CommandRegistry;
class LivePreferences;

// The recent list: the preferences hold the entries; the "Kortisto" menu shows them.
class RecentList final {
public:
    RecentList(LivePreferences& preferences, CommandRegistry& commands)
        : m_preferences(preferences), m_commands(commands)
    {}

    QStringList entries() const;
    // After the settings are read: the menu shows the stored entries that are not blank.
    void showStoredEntries();
    void push(const QString& path);
    // Drops entry index (0..3); the entries below move up and the emptied items hide.
    void remove(int index);
    void hideEmptyEntries();

private:
    void setCaptions();

    LivePreferences& m_preferences;
    CommandRegistry& m_commands;
};

} // namespace mirvano
