#pragma once

class QAction;
class QMenu;

namespace mirvano {

// Pops up the menu of a toolbar command: at the pointer when the image was pressed, under the
// image when the command's key was, so a keyboard user finds it where the image stands.
void popUpForCommand(const QAction& command, QMenu& menu);

} // namespace mirvano
