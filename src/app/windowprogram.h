#pragma once

namespace mirvano {

// The program with the window, mirvano-window: it links Qt Gui and Widgets and their libraries,
// which take most of a start, so the small program mirvano the user runs links Qt Core alone and
// hands it the window and the tools that need fonts. It lies in the program's libexec folder, or
// beside mirvano in the build tree.
class WindowProgram final {
public:
    // Replaces this process with the window program, given the same arguments (argv[0] too, so
    // the window keeps the name the user started it by) and environment. Returns only when it
    // cannot: after a Finnish message on standard error, with the status a shell gives a program
    // it cannot find or run.
    static int exec(char* argv[]);
};

} // namespace mirvano
