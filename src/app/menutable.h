#pragma once

#include <QString>

class QMenu;
class QMenuBar;

namespace mirvano {

struct Form1;

// The main window's menu tree, built from one table.
class MenuTable final {
public:
    // Builds every menu and item of the main window into the menu bar (and the two
    // pop-up-only menus), registering each by its name in form.actions / form.menus.
    static void build(Form1& form, QMenuBar* bar);
};

} // namespace mirvano
