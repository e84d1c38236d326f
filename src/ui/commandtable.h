#pragma once

#include "ui/command.h"

#include <span>

namespace mirvano {

// ToolbarOnly: a command with a toolbar image and no menu item.
enum class CommandKind { Item, Submenu, Separator, ToolbarOnly };

enum CommandFlag : unsigned {
    NoFlags = 0,
    StartsDisabled = 1,
    StartsHidden = 2,
    Checkable = 4,
    // A menu that only pops up and never stands in the menu bar.
    PopupOnly = 8,
    // The toolbar image has a disabled picture that shows while its action is disabled.
    HasDisabledPicture = 16,
    // The toolbar image runs its command when the mouse button goes down on it.
    TriggersOnPress = 32,
};

// A toolbar image's name, place, tag tip and hint (Vihje sentence, vihje2 short name); a
// command without an image has an empty name. The key also names its artwork
// (data/icons/toolbar/<key>.svg).
struct ToolbarSpec {
    const char* objectName = "";
    int left = 0;
    int top = 0;
    const char* key = "";
    const char* tag = "";
    const char* hint = "";
    const char* hintTitle = "";
};

struct CommandSpec {
    Command command;
    // The name tests and accessibility tools know the menu item (or the toolbar-only image) by.
    const char* objectName;
    CommandKind kind;
    // The menu it stands in; Command::Count for the menu bar or the toolbar.
    Command parent;
    const char* caption;
    // A menu item's or toolbar image's key; for a menu in the menu bar, the letter of its
    // Alt+letter mnemonic.
    const char* shortcut;
    unsigned flags;
    ToolbarSpec toolbar;

    bool hasToolbarImage() const { return *toolbar.objectName != '\0'; }
};

// The whole table, in the order of Command.
std::span<const CommandSpec> commandTable();
const CommandSpec& commandSpec(Command command);

} // namespace mirvano
