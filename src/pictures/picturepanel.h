#pragma once

#include "pictures/divisionlayout.h"
#include "pictures/picturedivision.h"

#include "cards/fieldbinding.h"

#include <QObject>

class QLabel;
class QPushButton;
class QWidget;

namespace mirvano {

class WindowControls;

class CardSession;
class CommandRegistry;
class PictureWindow;
enum class CardMode;
class WorkingFolder;

// The card's picture: shown beside or instead of the text by the card's division code, the
// indicator that the card has a picture, the "Kuva" button and the picture window it opens.
// The picture reference and the division code are card fields bound to the record.
class PicturePanel final : public QObject {
    Q_OBJECT
public:
    // A relative picture reference is read against the working folder.
    PicturePanel(CardSession& session, CommandRegistry& commands, const WorkingFolder& workingFolder,
                 QWidget* client);
    ~PicturePanel() override;

    // Names the widget of each of its controls that the window layout places.
    void nameControls(WindowControls& controls) const;

    QString pictureReference() const { return m_reference.value(); }
    // The division code as stored, and the division it names (nullopt for an unknown code).
    QString divisionCode() const { return m_division.value(); }
    std::optional<PictureDivision> division() const;
    // Changes the card's picture reference or division through the session (written with the
    // card); the panel lays out as for any change of those fields.
    void changePicture(const QString& reference);
    void changeDivision(PictureDivision division);

    // Lays out the text box and the picture by the card's division code.
    void layOut();
    // The window gives the text box another place (maximised, made bigger, back to normal): the
    // card is laid out in it, now and from now on.
    void setCardArea(const CardArea& area);
    // Shows the indicator exactly when the card names an existing picture file.
    void refreshIndicator();
    // Puts the shown card's picture into the picture window, or shrinks it for a card without one.
    void refreshPictureWindow();
    QList<QLabel*> labels() const { return {m_pictureCaption}; }
    // The small indicator that the card has a picture is showing.
    bool indicatorShown() const;
    // Checks the division item of the shown card; an empty code or "-" checks "Ei jaotusta".
    void markDivisionMenu();
    // The "Kuva" button: opens or closes the picture window.
    void togglePictureWindow();
    bool isPictureWindowOpen() const { return m_windowOpen; }
    PictureWindow* pictureWindow() const { return m_window; }

Q_SIGNALS:
    // The text box beside the picture: shown at this width (twips), or hidden.
    void textBoxLaidOut(bool shown, int widthTwips);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void followMode(CardMode mode);
    void cardChanged();
    void fieldChanged(const QString& field);
    void walkingChanged(bool walking);
    void showTextOnly();
    void apply(const CardPictureLayout& layout, const QString& path);
    void layOutFor(bool normalWindowOnly);
    void setPictureShown(bool shown);
    void checkDivisionItems(std::optional<PictureDivision> division);
    void indicatorClicked();
    void pictureWindowClosed(bool bySulje);
    // The file a reference names, with or without the capitals of the picture folder counting.
    QString pictureFile(const QString& reference) const;
    QString pictureFileExact(const QString& reference) const;

    CardSession& m_session;
    CommandRegistry& m_commands;
    const WorkingFolder& m_workingFolder;
    TextFieldBinding m_reference;
    TextFieldBinding m_division;
    QWidget* m_mainWindow = nullptr;
    QLabel* m_picture = nullptr;
    QLabel* m_pictureCaption = nullptr;
    QLabel* m_indicator = nullptr;
    QPushButton* m_showButton = nullptr;
    PictureWindow* m_window = nullptr;
    CardArea m_cardArea;
    bool m_pictureShown = false;
    bool m_windowOpen = false;
    bool m_windowPlaced = false;
};

} // namespace mirvano
