#pragma once

#include <QObject>

class QWidget;

namespace mirvano {

class CardFiles;
class CommandRegistry;
class Prompts;
class WorkingFolder;

// "Tuo...": asks what to import, makes the new card file beside the source with the walks'
// progress and "Peruuta", says what came and what was left out, and opens the new card file.
class ImportCommands final : public QObject {
    Q_OBJECT
public:
    struct Parts {
        Prompts& prompts;
        CommandRegistry& commands;
        CardFiles& cardFiles;
        const WorkingFolder& workingFolder;
        QWidget& window;
    };

    explicit ImportCommands(const Parts& parts, QObject* parent = nullptr);

    // Runs "Tuo...".
    void importCards();

private:
    void notImported(const QString& why);

    Parts m_parts;
};

} // namespace mirvano
