#pragma once

#include <QList>
#include <QObject>

#include <functional>

class QAction;
class QWidget;

namespace mirvano {

class CardSession;
class CommandRegistry;
class LivePreferences;
class Prompts;

// The menu "Ohje" and the image "Ohje": the welcome, help and about windows. The welcome
// window's choice is carried out here once it has gone.
class HelpCommands final : public QObject {
    Q_OBJECT
public:
    struct Parts {
        CardSession& session;
        Prompts& prompts;
        CommandRegistry& commands;
        LivePreferences& preferences;
        // "Avaa...", which the welcome window's first action runs even while a card is edited.
        std::function<void()> openCardFile;
        // The main window, over which the windows open.
        QWidget& window;
    };

    explicit HelpCommands(Parts parts, QObject* parent = nullptr);

    // Shows the welcome window and then does what it was asked.
    void showWelcome();
    void showHelp();
    void showAbout();

private:
    // The items of the welcome window's pop-ups: the favourite slots, the recent entries.
    QList<QAction*> favouriteItems() const;
    QList<QAction*> recentFileItems() const;
    void storeWelcomeSetting(bool welcomeAtStart);

    Parts m_parts;
    // Closes the favourite slots in the welcome window's pop-up, where the manager is not offered.
    QAction* m_favouritesEnd;
};

} // namespace mirvano
