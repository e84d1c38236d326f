#pragma once

#include <QString>

namespace mirvano {

struct Form1;
class CardFiles;
class PictureLayout;

// Moving through the cards: what follows every change of the shown card, and the card count.
class Browsing final {
public:
    Browsing(Form1& form, CardFiles& cardFiles, PictureLayout& pictures);

    // Runs after every change of the current card (the navigator's notification).
    void repositioned();
    // "Laske kortit".
    void CountCards();
    // The hint written over the navigator; the count is 0 while no card file is open.
    static QString navigatorHint(int cardCount);

private:
    Form1& m_form;
    CardFiles& m_cardFiles;
    PictureLayout& m_pictures;
};

} // namespace mirvano
