#pragma once

#include "templates/templateeditor.h"

#include <QColor>
#include <QObject>
#include <QString>

class QWidget;

namespace mirvano {

class ActiveTemplate;
class CardEditing;
class CardSession;
class CommandRegistry;
class Prompts;
class SpellChecking;
class TemplatePanel;
class WorkingFolder;
struct Preferences;

// The template commands of the main window: "Vaihda mallia", the image
// "Valmiit mallit" and the button "Vaihda" open the editor; "Lisää malli" and the button
// "Lisää" put the active template into the shown card. It also says, once per run, when a
// look-up finds the template store unreadable.
class TemplateCommands final : public QObject {
    Q_OBJECT
public:
    struct Parts {
        CardSession& session;
        Prompts& prompts;
        CommandRegistry& commands;
        TemplatePanel& panel;
        CardEditing& editing;
        ActiveTemplate& activeTemplate;
        // The card boxes' colour, which the editor's boxes take.
        const Preferences& preferences;
        // Where the editor's import chooser starts.
        const WorkingFolder& workingFolder;
        // The editor's "Tuo mallit...".
        TemplateEditor::ImportTemplates importTemplates;
        // Underlines the misspelt words of the editor's boxes.
        SpellChecking& spelling;
        // The main window, over which the editor opens.
        QWidget& window;
    };

    explicit TemplateCommands(const Parts& parts);
    ~TemplateCommands() override;
    Q_DISABLE_COPY_MOVE(TemplateCommands)

    // Opens the template editor modally.
    void openEditor();
    // "Lisää malli": asks for edit mode first (a card file without cards starts a new card instead).
    void addTemplate();
    // The button "Lisää": the non-blank parts replace the shown card's boxes.
    void applyActiveTemplate();
    // A look-up found the store unreadable: said once per run.
    void reportStoreProblem();

private:
    bool refuseUnactivated();

    Parts m_parts;
    // The editor's font dialog keeps the colour last chosen in it for the run.
    QColor m_fontDialogColour = Qt::black;
    QString m_newestName;
    bool m_storeProblemReported = false;
};

} // namespace mirvano
