#pragma once

#include "editing/selectionformat.h"

#include <QColor>
#include <QDialog>
#include <QString>

#include <array>
#include <functional>
#include <memory>

class QAction;
class QLabel;
class QListWidget;
class QMenuBar;
class QPushButton;
class QTextCharFormat;

namespace mirvano {

class ActiveTemplate;
class NavigatorBar;
class Prompts;
class RichTextBox;
class TemplateBook;

// "Valmiit mallit": the template editor. Thin: the store, the list and the
// rules of new and delete are TemplateBook's; this window places the controls, asks the
// questions and formats the boxes' selections.
class TemplateEditor final : public QDialog {
    Q_OBJECT
public:
    // What an import of the older program's templates came to: the text says it to the user.
    struct Import {
        bool imported = false;
        QString text;
    };
    // Adds the templates of the older program's store at a path to the program's store at another.
    using ImportTemplates = std::function<Import(const QString& olderStorePath, const QString& storePath)>;

    // The chooser of "Tuo mallit..." starts in dialogFolder.
    TemplateEditor(Prompts& prompts, ActiveTemplate& active, QString dialogFolder, ImportTemplates importer,
                   QWidget* parent = nullptr);
    ~TemplateEditor() override;

    // Opens the store and shows the first template. False, with error(), when it cannot be read.
    [[nodiscard]] bool load();
    QString error() const;
    TemplateBook& book() { return *m_book; }

    // The boxes take the card boxes' background.
    void setBoxBackground(const QColor& colour);
    // The colour the font dialog proposes: black at first, then the colour last chosen in it.
    void setFontDialogColour(const QColor& colour) { m_fontDialogColour = colour; }
    QColor fontDialogColour() const { return m_fontDialogColour; }
    // The name typed for the newest template (the window-level text).
    void setNewestName(const QString& name) { m_newestName = name; }
    QString newestName() const { return m_newestName; }

    // The commands, as the buttons and menu items run them.
    void showListEntry(int row);
    void activateShown();
    void newTemplate();
    void deleteShown();
    // "Tuo mallit...": adds the templates of the older program's template store.
    void importTemplates();
    void toggleBold();
    void toggleItalic();
    void toggleUnderline();
    void chooseFont();
    void showHelp();

    // Every close stores the shown template's edits.
    void done(int result) override;
    // Asks whether to close although the edits could not be stored; true to close.
    bool closeWithoutEdits();

private:
    void createControls();
    void createMenus();
    void fillList();
    void showName();
    RichTextBox* focusedBox() const;
    void toggle(SelectionFormat::Effect effect);

    Prompts& m_prompts;
    ActiveTemplate& m_active;
    QString m_dialogFolder;
    ImportTemplates m_importer;
    QWidget* m_client = nullptr;
    QMenuBar* m_menuBar = nullptr;
    QLabel* m_name = nullptr;
    QListWidget* m_list = nullptr;
    std::array<RichTextBox*, 3> m_boxes{};
    NavigatorBar* m_navigatorBar = nullptr;
    QPushButton* m_activateButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
    QPushButton* m_newButton = nullptr;
    QPushButton* m_deleteButton = nullptr;
    std::unique_ptr<TemplateBook> m_book;
    QColor m_fontDialogColour = Qt::black;
    QString m_newestName;
    bool m_filling = false;
};

} // namespace mirvano
