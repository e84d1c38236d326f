#pragma once

#include <QStringList>

namespace mirvano {

class CommandRegistry;
struct Preferences;

// The recent list: the preferences hold the entries; the "Kortisto" menu shows them.
class RecentList final {
public:
    RecentList(Preferences& preferences, CommandRegistry& commands)
        : m_preferences(preferences), m_commands(commands)
    {}

    QStringList entries() const;
    // Start-up: the menu shows the entries read from the settings that are not blank.
    void showStoredEntries();
    void push(const QString& path);
    // Drops entry index (0..3); the entries below move up and the emptied items hide.
    void remove(int index);
    void hideEmptyEntries();

private:
    void setCaptions();

    Preferences& m_preferences;
    CommandRegistry& m_commands;
};

} // namespace mirvano
