#pragma once

namespace mirvano {

// How the desktop knows the program: its names, its icon on every window, and the desktop
// entry (mirvano.desktop) its windows belong to.
class ApplicationIdentity final {
public:
    static void apply();
};

} // namespace mirvano
