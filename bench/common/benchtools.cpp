/*
 * Decides how much a benchmark runs, times it and ends it on failure. One environment variable,
 * read afresh by smokePass() on each call, cuts both the list of sizes and the number of runs.
 * Timings are gathered as lists of milliseconds and reduced by median(), which medianTimesInTurn()
 * applies to wall clock and processor time alike.
 */
#include "benchtools.h"

#include "cardfilegenerator.h"

#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include <time.h>

namespace mirvano::bench {

bool smokePass()
{
    return !qEnvironmentVariableIsEmpty("MIRVANO_BENCH_SMOKE");
}

QList<int> sizesToRun(const QList<int>& sizes)
{
    return smokePass() ? sizes.first(1) : sizes;
}

int runsToTake(int runs)
{
    return smokePass() ? 1 : runs;
}

void failBench(const char* bench, const char* what)
{
    std::fprintf(stderr, "%s: %s\n", bench, what);
    std::exit(1);
}

QString generatedCardFile(int cards, const char* bench)
{
    CardFileGenerator::Options options;
    options.cards = cards;
    QString error;
    const QString path = CardFileGenerator::cached(options, &error);
    if (path.isEmpty())
        failBench(bench, qPrintable(error));
    return path;
}

double processCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

double median(QList<double> values)
{
    // Sorts its own copy; of four values, index 4 / 2 = 2 then picks the third smallest.
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values[values.size() / 2];
}

QList<Time> medianTimesInTurn(int runs, const QList<std::function<void()>>& walks)
{
    for (const std::function<void()>& walk : walks)
        walk();
    QList<QList<double>> walls(walks.size());
    QList<QList<double>> cpus(walks.size());
    for (int i = 0; i < runs; ++i) {
        for (qsizetype w = 0; w < walks.size(); ++w) {
            QElapsedTimer timer;
            // Processor time is read before the wall clock starts and after it is read, so neither
            // call counts in the wall figure.
            const double cpuStart = processCpuMs();
            timer.start();
            walks[w]();
            walls[w] << double(timer.nsecsElapsed()) / 1e6;
            cpus[w] << processCpuMs() - cpuStart;
        }
    }
    QList<Time> times;
    for (qsizetype w = 0; w < walks.size(); ++w)
        times << Time{median(walls[w]), median(cpus[w])};
    return times;
}

} // namespace mirvano::bench
