#pragma once

#include <QString>

namespace mirvano {

// The folders where the program keeps copies beside the card files: the recovery of an edit and
// the deleted cards (state), and the daily backups of card files (data). They follow the XDG
// variables, so tests and a second user stay apart.
class KeptFolders final {
public:
    // $XDG_STATE_HOME/Mirvano, by default ~/.local/state/Mirvano; made (mode 700) when missing.
    static QString recovery();
    // $XDG_DATA_HOME/Mirvano/varmuuskopiot, by default ~/.local/share/Mirvano/varmuuskopiot; made
    // and checked by the backups themselves.
    static QString backups();
};

} // namespace mirvano
