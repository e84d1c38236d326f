#pragma once

class QAction;
class QMenu;

namespace mirvano {

// Pops up the menu of a toolbar command: at the pointer when the image was pressed, under the
// image when the command's key was, so a keyboard user finds it where the image stands.
// From the keyboard its first item that can run is highlighted, so Enter runs it.
void popUpForCommand(const QAction& command, QMenu& menu);
// Highlights the menu's first item that can run.
void highlightFirstItem(QMenu& menu);

} // namespace mirvano
