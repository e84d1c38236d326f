#pragma once

#include "app/form1.h"

#include <QMainWindow>

class QKeyEvent;

#include <memory>

namespace mirvano {

class Browsing;
class CardFiles;
class CloseSteps;
class EditMode;
class Formatting;
class Search;
class CardListCommand;
class FavouriteMenu;
class PictureLayout;
class RecentList;
class ActiveTemplate;

// Form1: owns the controls and the state of the user's work and wires each control to
// the subsystem that acts on it.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    MainWindow(Prompts& prompts, SettingsStore& settings, QWidget* parent = nullptr);
    ~MainWindow() override;

    Form1& form() { return m_form; }
    CardFiles& cardFiles() { return *m_cardFiles; }
    Browsing& browsing() { return *m_browsing; }
    RecentList& recentList() { return *m_recent; }
    FavouriteMenu& favouriteMenu() { return *m_favourites; }
    ActiveTemplate& activeTemplate() { return *m_template; }
    PictureLayout& pictureLayout() { return *m_pictures; }
    CloseSteps& closeSteps() { return *m_closeSteps; }
    EditMode& editMode() { return *m_editMode; }
    Formatting& formatting() { return *m_formatting; }
    Search& search() { return *m_search; }
    CardListCommand& cardList() { return *m_cardList; }

    // Height of the window in twips, as the layout rules count it (client area and frame).
    int heightTwips() const;
    void setHintBarVisible(bool visible);
    void setBigBrowseButtons(bool big);
    // Places a control at its design rectangle (twips, client coordinates).
    void place(QWidget* widget, int left, int top, int width = -1, int height = -1);

Q_SIGNALS:
    // Enter in the title box (or the text box during a search) in browse mode.
    void searchRequested();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setupCardArea();
    void setupBrowseControls();
    void setupSearchControls();
    void setupTemplateControls();
    void setupToolbar();
    void setupHintBar();
    void setupMenus();
    void connectActions();
    void connectEditing();
    void connectFormatting();
    bool browseKeyPressed(RichTextBox* box, QKeyEvent* event);
    void writeHint(const QString& text, const QString& title);
    void updateClientSize();

    Form1 m_form;
    int m_clientHeightTwips = 0;
    std::unique_ptr<PictureLayout> m_pictures;
    std::unique_ptr<ActiveTemplate> m_template;
    std::unique_ptr<RecentList> m_recent;
    std::unique_ptr<FavouriteMenu> m_favourites;
    std::unique_ptr<CardFiles> m_cardFiles;
    std::unique_ptr<Browsing> m_browsing;
    std::unique_ptr<CloseSteps> m_closeSteps;
    std::unique_ptr<EditMode> m_editMode;
    std::unique_ptr<Formatting> m_formatting;
    std::unique_ptr<Search> m_search;
    std::unique_ptr<CardListCommand> m_cardList;
};

} // namespace mirvano
