#pragma once

namespace mirvano::bench {

// Ends a benchmark that cannot go on, naming it and the cause.
[[noreturn]] void failBench(const char* bench, const char* what);
// Processor time this process has used, in milliseconds.
double processCpuMs();

} // namespace mirvano::bench
