// mirvano-jet: the limited child that reads a Jet file for the program (JetChild starts it with
// the job as its one argument) and reports on its standard output.
#include "jet/jetjob.h"
#include "jet/jetjobwork.h"

#include <optional>
#include <unistd.h>

int main(int argc, char* argv[])
{
    using namespace mirvano;
    const std::optional<JetJob> job = argc == 2 ? JetJob::decoded(argv[1]) : std::nullopt;
    if (!job)
        return 3;
    JetJobWork::run(*job, STDOUT_FILENO);
    return 0;
}
