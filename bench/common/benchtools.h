#pragma once

#include <QList>

namespace mirvano::bench {

// Ends a benchmark that cannot go on, naming it and the cause.
[[noreturn]] void failBench(const char* bench, const char* what);
// Processor time this process has used, in milliseconds.
double processCpuMs();
// The middle value (the upper of the two middle ones); 0 for none.
double median(QList<double> values);

} // namespace mirvano::bench
