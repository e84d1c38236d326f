// mirvano: answers the help, the version and a conversion with Qt Core alone and hands the window
// and the other tools to the window program, so a command-line conversion starts in milliseconds.
#include "app/commandline.h"
#include "app/windowprogram.h"

int main(int argc, char* argv[])
{
    return mirvano::runProgram(
        argc, argv, [argv](const mirvano::CommandLine&) { return mirvano::WindowProgram::exec(argv); });
}
