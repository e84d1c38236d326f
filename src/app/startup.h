#pragma once

#include "app/commandline.h"

namespace mirvano {

// Starts the main window with the card file named on the command line (may be empty).
int runWindow(int argc, char* argv[], const QString& commandLineFile);
// Runs a command-line tool that needs fonts (no window).
int runTool(int argc, char* argv[], const CommandLine& line);

} // namespace mirvano
