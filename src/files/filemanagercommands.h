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

// "Tiedostonhallinta": opens the file manager with its folder slots read afresh.
class FileManagerCommands final : public QObject {
    Q_OBJECT
public:
    struct Parts {
        CardSession& session;
        Prompts& prompts;
        CommandRegistry& commands;
        LivePreferences& preferences;
        const WorkingFolder& workingFolder;
        // Opens a card file in the main window and puts it at the head of the recent list.
        std::function<bool(const QString&)> openCardFile;
        QWidget& window;
    };

    explicit FileManagerCommands(Parts parts, QObject* parent = nullptr);

    void openFileManager();

private:
    Parts m_parts;
};

} // namespace mirvano
