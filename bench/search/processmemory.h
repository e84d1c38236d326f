#pragma once

namespace mirvano::bench {

// This process's memory as /proc/self/status tells it, in MB.
class ProcessMemory final {
public:
    // What the process holds now (VmRSS).
    static double residentMb();
    // The most it has held since the count was last started afresh (VmHWM).
    static double peakMb();
    // Starts the peak count afresh from what the process holds now.
    static void resetPeak();
};

} // namespace mirvano::bench
