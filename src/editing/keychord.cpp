#include "editing/keychord.h"

namespace mirvano {

namespace {
bool isPrintable(const QString& text)
{
    return !text.isEmpty() && text.front().isPrint();
}

bool isAltGr(Qt::KeyboardModifiers modifiers)
{
    const Qt::KeyboardModifiers ctrlAlt = Qt::ControlModifier | Qt::AltModifier;
    return (modifiers & Qt::GroupSwitchModifier) || (modifiers & ctrlAlt) == ctrlAlt;
}
} // namespace

bool KeyChord::typesCharacter(Qt::KeyboardModifiers modifiers, const QString& text)
{
    if (!isPrintable(text))
        return false;
    // Ctrl+Alt with a control character is a chord; with a printable one it is AltGr.
    if (isAltGr(modifiers))
        return true;
    // Ctrl, Alt and Meta chords are commands (copy, undo, menu mnemonics), never typing.
    return !(modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

bool KeyChord::isAltChordWithCharacter(Qt::KeyboardModifiers modifiers, const QString& text)
{
    return (modifiers & Qt::AltModifier) && !isAltGr(modifiers) && isPrintable(text);
}

} // namespace mirvano
