#pragma once

#include "search/searchhistory.h"
#include "search/searchoptions.h"

#include <QColor>
#include <QObject>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QWidget;

namespace mirvano {

class WindowControls;

class CardSession;
enum class CardMode;

// The search controls of the main window: the word box with its history, ">" that
// searches, "X" that starts over, and the options (titles or texts, the shown card only).
// Shown while browsing, hidden while a card is edited.
class SearchPanel final : public QObject {
    Q_OBJECT
public:
    SearchPanel(CardSession& session, QWidget* client);

    // Names the widget of each of its controls that the window layout places.
    void nameControls(WindowControls& controls) const;

    QString typedWord() const;
    SearchOptions options() const;
    void addToHistory(const QString& word);
    void clearWord();
    void setStartOverEnabled(bool enabled);
    // Gives the word box the keyboard focus when it takes input.
    void focusWordBox();
    void setColours(const QColor& background, const QColor& text);
    QList<QLabel*> labels() const;

Q_SIGNALS:
    void searchRequested();
    void startOverRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void followMode(CardMode mode, CardMode previous);
    void cardFileOpened(const QString& path);
    void optionClicked(QObject* control);
    void setOptionsVisible(bool visible);

    const CardSession& m_session;
    QLabel* m_searchLabel = nullptr;
    QCheckBox* m_titlesBox = nullptr;
    QLabel* m_titlesLabel = nullptr;
    QCheckBox* m_textsBox = nullptr;
    QLabel* m_textsLabel = nullptr;
    QCheckBox* m_shownCardBox = nullptr;
    QLabel* m_shownCardLabel = nullptr;
    QLabel* m_wordLabel = nullptr;
    QComboBox* m_wordBox = nullptr;
    QPushButton* m_searchButton = nullptr;
    QPushButton* m_startOverButton = nullptr;
    SearchHistory m_history;
};

} // namespace mirvano
