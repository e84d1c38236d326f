/*
 * Hands the arguments to runProgram and returns its exit code.
 */
#include "app/commandline.h"

int main(int argc, char* argv[])
{
    return mirvano::runProgram(argc, argv);
}
