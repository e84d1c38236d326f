// mirvano-window: the window and the tools that need fonts; mirvano starts it in its own place.
#include "app/commandline.h"
#include "app/startup.h"

int main(int argc, char* argv[])
{
    return mirvano::runProgram(argc, argv, [argc, argv](const mirvano::CommandLine& line) {
        return line.action == mirvano::CommandLine::Action::Run
                   ? mirvano::runWindow(argc, argv, line.cardFile)
                   : mirvano::runTool(argc, argv, line);
    });
}
