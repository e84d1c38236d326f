#pragma once

#include <QString>
#include <Qt>

namespace mirvano {

// What a key pressed in a locked card box (browse mode) does. Only keys that type or delete
// text start editing; the others leave the card alone.
class BrowseKeys final {
public:
    enum class Box { Title, Text, Source };
    enum class Action { Ignore, SearchNext, StartEditing };

    // text: what the key types, as the key event gives it. searchInProgress: the search
    // stands in state 2 or 3.
    static Action decide(Box box, int key, Qt::KeyboardModifiers modifiers, const QString& text,
                         bool searchInProgress);
};

} // namespace mirvano
