#pragma once

#include "cards/cardfiles.h"
#include "platform/windowcontrols.h"
#include "platform/workingfolder.h"
#include "settings/livepreferences.h"
#include "settings/preferencesstore.h"
#include "templates/templateeditor.h"
#include "ui/command.h"

#include <QMainWindow>

#include <memory>

namespace mirvano {

class ActiveTemplate;
class BackupCommands;
class DeletedCardCommand;
class DeletedCards;
class EditRecovery;
class RecoverySlot;
class BrowsePanel;
class Browsing;
class CardEditing;
class CardListCommand;
class FindAllCommand;
class CardSession;
class CardView;
class ClipboardCommands;
class CloseSteps;
class CommandAvailability;
class CommandRegistry;
class ControlHints;
class FavouriteCommands;
class FavouriteMenu;
class FileManagerCommands;
class Formatting;
class HelpCommands;
class HintBar;
class PicturePanel;
class PrintCommands;
class ExportCommands;
class Prompts;
class RecentCommands;
class RecentList;
class SearchController;
class SearchPanel;
class SettingsCommands;
class SettingsStore;
class SpellChecking;
class TemplateCommands;
class TemplatePanel;
class Toolbar;

// The main window: creates the card session, the panels, the commands and the controllers
// and connects them.
class MainWindow final : public QMainWindow {
    Q_OBJECT
public:
    MainWindow(Prompts& prompts, SettingsStore& settings, QWidget* parent = nullptr);
    ~MainWindow() override;

    Prompts& prompts() { return m_prompts; }
    LivePreferences& preferences() { return m_preferences; }
    WorkingFolder& workingFolder() { return m_workingFolder; }
    CardSession& session() { return *m_session; }
    CommandRegistry& commands() { return *m_commands; }
    CardView& cardView() { return *m_cardView; }
    BrowsePanel& browsePanel() { return *m_browsePanel; }
    SearchPanel& searchPanel() { return *m_searchPanel; }
    TemplatePanel& templatePanel() { return *m_templatePanel; }
    PicturePanel& picturePanel() { return *m_picturePanel; }
    HintBar& hintBar() { return *m_hintBar; }
    Toolbar& toolbar() { return *m_toolbar; }
    ActiveTemplate& activeTemplate() { return *m_activeTemplate; }
    RecentList& recentList() { return *m_recentList; }
    FavouriteMenu& favouriteMenu() { return *m_favouriteMenu; }
    CardFiles& cardFiles() { return *m_cardFiles; }
    Browsing& browsing() { return *m_browsing; }
    CardEditing& editing() { return *m_editing; }
    Formatting& formatting() { return *m_formatting; }
    SearchController& search() { return *m_search; }
    CardListCommand& cardList() { return *m_cardList; }
    FindAllCommand& findAll() { return *m_findAll; }
    CloseSteps& closeSteps() { return *m_closeSteps; }
    TemplateCommands& templates() { return *m_templates; }
    PrintCommands& printing() { return *m_printing; }
    ExportCommands& exports() { return *m_exports; }
    ClipboardCommands& clipboard() { return *m_clipboard; }
    FavouriteCommands& favourites() { return *m_favourites; }
    RecentCommands& recentCommands() { return *m_recentCommands; }
    FileManagerCommands& fileManager() { return *m_fileManager; }
    SettingsCommands& settingsCommands() { return *m_settingsCommands; }
    HelpCommands& helpCommands() { return *m_helpCommands; }
    SpellChecking& spelling() { return *m_spelling; }
    // What keeps edits, deleted cards and card files from being lost.
    RecoverySlot& recoverySlot() { return *m_recoverySlot; }
    EditRecovery& editRecovery() { return *m_editRecovery; }
    DeletedCards& deletedCards() { return *m_deletedCards; }
    BackupCommands& backups() { return *m_backups; }
    // The widgets the window layout places, as the panels named them.
    const WindowControls& controls() const { return m_controls; }
    // The window's background widget, on which the panels place their controls.
    QWidget* client() const { return m_client; }

    // Height of the window in twips, as the layout rules count it (client area and frame).
    int heightTwips() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void createPanels();
    void createControllers();
    void createFileCommands();
    // The card files' step for a file of the older program: offered for conversion.
    CardFiles::Conversion convertOlderFile(const QString& path, const QString& title);
    // The template editor's "Tuo mallit...": the older program's templates join the store.
    static TemplateEditor::Import importOlderTemplates(const QString& olderStorePath,
                                                       const QString& storePath);
    void createSettingsCommands(SettingsStore& settings);
    void createHelpCommands();
    void createKeepers();
    void createSpellChecking();
    template <class Slot> void onTriggered(Command command, Slot slot);
    void connectCardFileCommands();
    void connectBrowsing();
    void connectHintBar();
    // The panels and the window follow the settings that change what they show.
    void followPreferences();
    void showHintBar(bool visible);
    void applyColours();
    void updateClientSize();
    // The client area at the design size of the normal window (with or without the hint bar).
    QSize designClientSize() const;
    // A normal window the user made bigger than its design size.
    bool isEnlarged() const;
    // Places the controls for the window's state: fixed in the normal window, filling the maximised one.
    void layOutForWindowState();

    Prompts& m_prompts;
    PreferencesStore m_preferencesStore;
    LivePreferences m_preferences;
    WorkingFolder m_workingFolder;
    QWidget* m_client = nullptr;
    WindowControls m_controls;
    int m_clientHeightTwips = 0;
    std::unique_ptr<CardSession> m_session;
    std::unique_ptr<CommandRegistry> m_commands;
    std::unique_ptr<ActiveTemplate> m_activeTemplate;
    // Outlives the card boxes, which the destructor deletes first.
    std::unique_ptr<SpellChecking> m_spelling;
    Toolbar* m_toolbar = nullptr;
    CardView* m_cardView = nullptr;
    PicturePanel* m_picturePanel = nullptr;
    BrowsePanel* m_browsePanel = nullptr;
    SearchPanel* m_searchPanel = nullptr;
    TemplatePanel* m_templatePanel = nullptr;
    HintBar* m_hintBar = nullptr;
    ControlHints* m_controlHints = nullptr;
    CommandAvailability* m_availability = nullptr;
    std::unique_ptr<RecentList> m_recentList;
    FavouriteMenu* m_favouriteMenu = nullptr;
    CardFiles* m_cardFiles = nullptr;
    Browsing* m_browsing = nullptr;
    CardEditing* m_editing = nullptr;
    Formatting* m_formatting = nullptr;
    SearchController* m_search = nullptr;
    CardListCommand* m_cardList = nullptr;
    FindAllCommand* m_findAll = nullptr;
    std::unique_ptr<CloseSteps> m_closeSteps;
    TemplateCommands* m_templates = nullptr;
    PrintCommands* m_printing = nullptr;
    ExportCommands* m_exports = nullptr;
    ClipboardCommands* m_clipboard = nullptr;
    FavouriteCommands* m_favourites = nullptr;
    RecentCommands* m_recentCommands = nullptr;
    FileManagerCommands* m_fileManager = nullptr;
    SettingsCommands* m_settingsCommands = nullptr;
    HelpCommands* m_helpCommands = nullptr;
    // Declared last: they write beside the card file until the session is done with it.
    std::unique_ptr<RecoverySlot> m_recoverySlot;
    std::unique_ptr<EditRecovery> m_editRecovery;
    std::unique_ptr<DeletedCards> m_deletedCards;
    BackupCommands* m_backups = nullptr;
    DeletedCardCommand* m_deletedCardCommand = nullptr;
};

} // namespace mirvano
