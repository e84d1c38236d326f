#pragma once

#include <QColor>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace mirvano {

class CommandRegistry;
class LivePreferences;
class Prompts;
class SettingsStore;
class WorkingFolder;

// "Asetukset" (menu item and toolbar image) and "Värit": opens the settings and colours
// windows, and carries out the settings window's "Oletukset", which wipes every setting and
// ends the program.
class SettingsCommands final : public QObject {
    Q_OBJECT
public:
    struct Parts {
        Prompts& prompts;
        CommandRegistry& commands;
        LivePreferences& preferences;
        SettingsStore& settings;
        const WorkingFolder& workingFolder;
        // The colour last chosen in the main window's colour and font dialogs.
        std::function<QColor()> dialogColour;
        // Makes a colour the one the main window's colour and font dialogs open with.
        std::function<void(const QColor&)> setDialogColour;
        // Settles what ending the program asks about (a card being edited or added); false
        // when the user chose not to end.
        std::function<bool()> settleBeforeEnd;
        // Ends the program as "Lopeta" does; the close steps write their settings again.
        std::function<void()> endProgram;
        // The settings window's template chooser (see SettingsWindow::Parts).
        std::function<std::optional<QString>(QWidget* over)> chooseTemplate;
        // Why spelling cannot be checked, in one sentence; empty when it can.
        QString spellCheckUnavailable;
        // The main window, over which the windows open.
        QWidget& window;
    };

    explicit SettingsCommands(Parts parts, QObject* parent = nullptr);

    void openSettings();
    void openColours(QWidget* over);
    // "Oletukset": asks, and only once the end of the program is certain wipes every setting,
    // says so and ends the program.
    void resetEverything();

private:
    Parts m_parts;
};

} // namespace mirvano
