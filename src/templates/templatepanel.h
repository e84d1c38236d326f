#pragma once

#include <QObject>

class QCheckBox;
class QLabel;
class QPushButton;
class QWidget;

namespace mirvano {

class WindowControls;

class CardSession;
enum class CardMode;

// The template controls shown while a card is edited: "Vaihda", "Lisää" and "Auto. Lis.",
// which puts the active template into every new card.
class TemplatePanel final : public QObject {
    Q_OBJECT
public:
    TemplatePanel(CardSession& session, QWidget* client);

    // Names the widget of each of its controls that the window layout places.
    void nameControls(WindowControls& controls) const;

    void setAutoAdd(bool on);
    QList<QLabel*> labels() const;

Q_SIGNALS:
    void autoAddToggled(bool on);
    void changeTemplateClicked();
    void addTemplateClicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void followMode(CardMode mode);

    QLabel* m_templatesLabel = nullptr;
    QPushButton* m_changeButton = nullptr;
    QPushButton* m_addButton = nullptr;
    QCheckBox* m_autoAddBox = nullptr;
    QLabel* m_autoAddLabel = nullptr;
};

} // namespace mirvano
