#pragma once

namespace mirvano {

struct Form1;

// How the shown card's picture shares the card area with the body text.
class PictureLayout final {
public:
    explicit PictureLayout(Form1& form) : m_form(form) {}

    // Lays out the text box, the picture and their captions by the card's division code.
    void LayOutCardPicture();
    // Shows the picture indicator exactly when the card names an existing picture file.
    void RefreshPictureIndicator();
    // Puts the card's picture into the picture window while it is open.
    void RefreshPictureWindow();

private:
    void showTextOnly();

    Form1& m_form;
};

} // namespace mirvano
