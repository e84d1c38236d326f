#pragma once

#include "cards/cardfield.h"

namespace mirvano {

// The search panel's options: Option1/option2 (titles or texts) and Curr ("Nyk.K.").
struct SearchOptions {
    CardField field = CardField::Title;
    bool currentCardOnly = false;
};

} // namespace mirvano
