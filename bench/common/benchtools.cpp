#include "benchtools.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include <time.h>

namespace mirvano::bench {

void failBench(const char* bench, const char* what)
{
    std::fprintf(stderr, "%s: %s\n", bench, what);
    std::exit(1);
}

double processCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values[values.size() / 2];
}

} // namespace mirvano::bench
