/*
 * Scans /proc/self/status afresh on each call, so two figures taken one after the other may belong
 * to slightly different moments.
 */
#include "processmemory.h"

#include <fstream>
#include <string>

namespace mirvano::bench {

namespace {

double statusMegabytes(const std::string& field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        // The field must start the line; its number is in kB, so 20480 becomes 20.0.
        if (line.rfind(field, 0) == 0)
            return std::stod(line.substr(field.size())) / 1024.0;
    }
    return 0;
}

} // namespace

double ProcessMemory::residentMb()
{
    return statusMegabytes("VmRSS:");
}

double ProcessMemory::peakMb()
{
    return statusMegabytes("VmHWM:");
}

void ProcessMemory::resetPeak()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

} // namespace mirvano::bench
