#pragma once

#include <QtGlobal>

namespace mirvano {

// The wait cursor for the length of a walk over the cards.
class WaitCursor final {
public:
    WaitCursor();
    ~WaitCursor();
    Q_DISABLE_COPY_MOVE(WaitCursor)
};

} // namespace mirvano
