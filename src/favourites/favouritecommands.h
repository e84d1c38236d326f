#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QWidget;

namespace mirvano {

class CardSession;
class CommandRegistry;
class Prompts;
class WorkingFolder;
class LivePreferences;
struct FavouriteSlot;

// The favourite slots' commands: opening a slot from the pop-up, filling a slot with the open
// card file, emptying one or all, the favourites manager, and the pop-up of the image "Suosikit".
class FavouriteCommands final : public QObject {
    Q_OBJECT
public:
    struct Parts {
        CardSession& session;
        Prompts& prompts;
        CommandRegistry& commands;
        LivePreferences& preferences;
        // Where the manager's card-file chooser starts.
        const WorkingFolder& workingFolder;
        // Opens a card file in the main window; false when it did not open.
        std::function<bool(const QString&)> openCardFile;
        // The main window, over which the manager opens.
        QWidget& window;
    };

    explicit FavouriteCommands(Parts parts, QObject* parent = nullptr);

    // Slot 0..4: opens its card file, or empties the slot when the file has gone.
    void openSlot(int slot);
    // Asks a name and puts the open card file into slot 0..4.
    void addOpenCardFile(int slot);
    void emptySlot(int slot);
    // Asks first; "Kyllä" empties all five slots.
    void emptyAll();
    void openManager();

private:
    // Puts the slot into the settings, which stores it.
    void setSlot(int slot, const FavouriteSlot& favourite);
    void popUpMenu();

    Parts m_parts;
};

} // namespace mirvano
