#pragma once

#include <QObject>

class QPushButton;
class QWidget;

namespace mirvano {

class WindowControls;

class CardSession;
class NavigatorBar;
enum class CardMode;

// The record navigator and the buttons of the card life cycle: "Uusi kortti" that saves
// while a card is edited, and "Poista kortti" that cancels. Captions and enabled states
// render the card session's mode.
class BrowsePanel final : public QObject {
    Q_OBJECT
public:
    BrowsePanel(CardSession& session, QWidget* client);

    // Names the widget of each of its controls that the window layout places.
    void nameControls(WindowControls& controls) const;

    // The navigator in its big form (taller buttons) or its normal one.
    void setBigNavigator(bool big);

Q_SIGNALS:
    void newOrSaveClicked();
    void deleteOrCancelClicked();
    void navigatorPointerMoved();

private:
    void followMode(CardMode mode);

    NavigatorBar* m_navigatorBar = nullptr;
    QPushButton* m_newOrSaveButton = nullptr;
    QPushButton* m_deleteOrCancelButton = nullptr;
    QPushButton* m_unusedNewButton = nullptr;
    QPushButton* m_unusedDeleteButton = nullptr;
};

} // namespace mirvano
