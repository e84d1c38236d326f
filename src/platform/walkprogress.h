#pragma once

#include <QtGlobal>

namespace mirvano {

// Watches a long walk over the cards of a card file, which visits them in row-id order.
class WalkProgress {
public:
    virtual ~WalkProgress();

    // The walk has read the card rowId. False asks the walk to stop: the user cancelled it.
    virtual bool reached(qint64 rowId) = 0;
    // Asked once the walk has ended, before what it made is kept or sent: whether the user
    // cancelled after its last look, as its last steps ran.
    virtual bool cancelledAtEnd() { return false; }
};

} // namespace mirvano
