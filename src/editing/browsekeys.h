#pragma once

#include <Qt>

namespace mirvano {

// What a key pressed in a locked card box (browse mode) does.
class BrowseKeys final {
public:
    enum class Box { Title, Text, Source };
    enum class Action { Ignore, SearchNext, StartEditing };

    // searchInProgress: the search stands in state 2 or 3.
    static Action decide(Box box, int key, Qt::KeyboardModifiers modifiers, bool searchInProgress);
};

} // namespace mirvano
