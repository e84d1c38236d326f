#pragma once

class QWidget;

namespace mirvano {

class CardSession;
class Prompts;
class TemplatePanel;
class LivePreferences;

// What happens when the main window closes, and "Lopeta".
class CloseSteps final {
public:
    struct Parts {
        CardSession& session;
        Prompts& prompts;
        LivePreferences& preferences;
        QWidget& window;
    };

    explicit CloseSteps(const Parts& parts) : m_parts(parts) {}

    // Runs the close steps; false when the user refused the close (nothing is written then).
    bool run();
    // "Lopeta": writes the exit settings, closes the secondary windows, then the main window.
    void quit();
    // Asks about a card being edited or added, as ending the program does; false when the user
    // chose to stay (nothing is changed then).
    bool settlePendingCard();

private:
    void writeWindowState();
    void closeSecondaryWindows();

    Parts m_parts;
};

} // namespace mirvano
