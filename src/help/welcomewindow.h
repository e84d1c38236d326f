#pragma once

#include <QDialog>

#include <array>
#include <optional>

class QCheckBox;
class QLabel;
class QAction;
class QMenu;

namespace mirvano {

class LinkButton;

// The welcome window: the first things to do after start. "Avaa kortisto -tiedosto" and
// "Ohje" end it with their choice, which the main window carries out; the two pop-ups of
// card files open at the pointer over it, or under their action when it was pressed from the
// keyboard. The actions are buttons, and each pop-up is its action's child, so screen readers
// find both. Every action first says whether the window is to open at the next start
// (welcomeSettingChosen).
class WelcomeWindow final : public QDialog {
    Q_OBJECT
public:
    enum class Choice { None, OpenCardFile, Help };
    // The four actions with a picture, in the order of their pictures' object names.
    enum class Action { OpenCardFile, Favourites, Help, RecentFiles };

    // The items of its two pop-ups: the favourite slots and the recent entries.
    WelcomeWindow(const QList<QAction*>& favourites, const QList<QAction*>& recentFiles,
                  QWidget* parent = nullptr);

    void setWelcomeAtStart(bool on);
    Choice choice() const { return m_choice; }
    // Whether the action's picture shows highlighted.
    bool isHighlighted(Action action) const;
    QMenu* favouritesPopup() const { return m_favourites; }
    QMenu* recentFilesPopup() const { return m_recentFiles; }

Q_SIGNALS:
    void welcomeSettingChosen(bool welcomeAtStart);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void addAction(Action action, const char* iconName, const char* labelName, const QString& caption,
                   int top);
    void addPopups(const QList<QAction*>& favourites, const QList<QAction*>& recentFiles);
    void run(Action action);
    // Stores the setting for "Sulje"; the other actions have stored it already.
    void finish(Choice choice);
    void highlight(std::optional<Action> action);

    struct ActionControls {
        QLabel* icon = nullptr;
        LinkButton* label = nullptr;
        QPixmap normal;
        QPixmap highlighted;
    };
    std::array<ActionControls, 4> m_actions;
    LinkButton* m_closeLabel = nullptr;
    QCheckBox* m_atStartBox = nullptr;
    QMenu* m_favourites = nullptr;
    QMenu* m_recentFiles = nullptr;
    Choice m_choice = Choice::None;
};

} // namespace mirvano
