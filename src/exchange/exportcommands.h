#pragma once

#include <QList>
#include <QObject>

#include <optional>

class QWidget;

namespace mirvano {

class CardSession;
class CommandRegistry;
class Prompts;
struct ExportRequest;

// "Vie..." in the menu and in "Etsi kaikki": the export window, the question before an existing
// file is replaced, the export with the walks' progress and "Peruuta", and what came of it.
class ExportCommands final : public QObject {
    Q_OBJECT
public:
    struct Parts {
        CardSession& session;
        CommandRegistry& commands;
        Prompts& prompts;
        // The main window, over which the windows open.
        QWidget& window;
    };
    explicit ExportCommands(const Parts& parts);

    // The export window for the whole card file, or also for the cards the search window lists.
    void exportCards(const std::optional<QList<qint64>>& listed = std::nullopt);
    // Runs one export and tells the user how it went; false when it did not write the file.
    bool run(const ExportRequest& request);

private:
    Parts m_parts;
};

} // namespace mirvano
