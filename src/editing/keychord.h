#pragma once

#include <QString>
#include <Qt>

namespace mirvano {

// Whether a key pressed in a card box is typing or a chord. AltGr, which types "@", "{" or "€"
// on a Finnish keyboard, reaches the program as a group switch or, on some setups, as Ctrl+Alt;
// a character typed with it is typing, not a chord.
class KeyChord final {
public:
    // text: what the key types, as the key event gives it.
    static bool typesCharacter(Qt::KeyboardModifiers modifiers, const QString& text);
    // An Alt chord (a menu's or button's letter) would put its letter into the text.
    static bool isAltChordWithCharacter(Qt::KeyboardModifiers modifiers, const QString& text);
};

} // namespace mirvano
