#pragma once

namespace mirvano {

// What assistive technology hears of a menu item: its caption as one line (the tab that puts
// a second column at the right reads as a space, the mnemonic mark not at all), and for an item
// that opens a submenu that it does (has a pop-up, expanded while the submenu shows). Installed
// once for every menu of the program.
class MenuItemAccessible final {
public:
    static void install();
};

} // namespace mirvano
