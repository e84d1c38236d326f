#pragma once

#include "cards/fieldbinding.h"

#include <QObject>

class QLabel;
class QPushButton;
class QWidget;

namespace mirvano {

class CardSession;
class CommandRegistry;
enum class CardMode;

// The card's picture: shown beside or instead of the text by the card's division code, the
// indicator that the card has a picture, and the "Kuva" button. The picture reference and
// the division code are card fields bound to the record.
class PicturePanel final : public QObject {
    Q_OBJECT
public:
    PicturePanel(CardSession& session, CommandRegistry& commands, QWidget* client);
    ~PicturePanel() override;

    QString pictureReference() const { return m_reference.value(); }
    QString divisionCode() const { return m_division.value(); }

    // Lays out the text box and the picture by the card's division code.
    void layOut();
    // Shows the indicator exactly when the card names an existing picture file.
    void refreshIndicator();
    QList<QLabel*> labels() const { return {m_pictureCaption}; }
    // Checks the division item of the shown card; an empty code or "-" checks "Ei jaotusta".
    void markDivisionMenu();

Q_SIGNALS:
    // The text box beside the picture: shown at this width (twips), or hidden.
    void textBoxLaidOut(bool shown, int widthTwips);

private:
    void followMode(CardMode mode);
    void cardChanged();
    void walkingChanged(bool walking);
    void showTextOnly();
    void setPictureShown(bool shown);
    void checkDivisionItems(const QString& code);

    CardSession& m_session;
    CommandRegistry& m_commands;
    TextFieldBinding m_reference;
    TextFieldBinding m_division;
    QLabel* m_picture = nullptr;
    QLabel* m_pictureCaption = nullptr;
    QLabel* m_indicator = nullptr;
    QPushButton* m_showButton = nullptr;
    bool m_pictureShown = false;
};

} // namespace mirvano
