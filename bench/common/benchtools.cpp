/*
 * Measures work in two ways: as walks timed inside this process, and as whole runs of a child
 * process. In-process figures come from medianTimesInTurn, which textWalkTime uses on cards that
 * openCardFile has bound before. For a child, runInChild hands over the path of a temporary file
 * in an environment variable, the child writes its peak memory there through tellPeakMemory, and
 * the parent reads it once the child has ended.
 */
#include "benchtools.h"

#include "cardfilegenerator.h"
#include "cards/recordnavigator.h"
#include "search/cardtextwalk.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryFile>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>

extern char** environ;

namespace mirvano::bench {

bool smokePass()
{
    // A variable that is set but empty counts as not set.
    return !qEnvironmentVariableIsEmpty("MIRVANO_BENCH_SMOKE");
}

QList<int> sizesToRun(const QList<int>& sizes)
{
    // A short pass needs at least one size in the list, with the smallest first: {1000, 100000}
    // becomes {1000}.
    return smokePass() ? sizes.first(1) : sizes;
}

int runsToTake(int runs)
{
    return smokePass() ? 1 : runs;
}

void printLoadAverage()
{
    double load[3] = {};
    if (getloadavg(load, 3) > 0)
        std::printf("Load average at start: %.2f (processors: %d)\n", load[0], QThread::idealThreadCount());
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
    // This clock adds up the time of all threads in the process, so the figure can grow faster
    // than the wall clock.
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    // Sorted, 5 1 9 7 becomes 1 5 7 9, and index 4 / 2 = 2 gives 7. The list is a copy, so the
    // caller's order stays as it was.
    return values.isEmpty() ? 0 : values[values.size() / 2];
}

QList<Time> medianTimesInTurn(int runs, const QList<std::function<void()>>& walks)
{
    for (const std::function<void()>& walk : walks)
        walk();
    QList<QList<double>> walls(walks.size());
    QList<QList<double>> cpus(walks.size());
    for (int i = 0; i < runs; ++i) {
        // With walks A and B and three runs the order is A B A B A B.
        for (qsizetype w = 0; w < walks.size(); ++w) {
            QElapsedTimer timer;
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

void openCardFile(RecordNavigator& cards, const QString& file, const char* bench)
{
    cards.bind(file, QStringLiteral("tietoa"));
    if (!cards.reload())
        failBench(bench, "cannot open the generated card file");
}

Time textWalkTime(RecordNavigator& cards)
{
    const auto walk = [&cards] {
        // The visitor ignores the text and returns true for each card, so the time is that of the
        // walk itself.
        CardTextWalk::walk(cards, CardField::Text, 0, [](qint64, QStringView) { return true; });
    };
    return medianTimesInTurn(runsToTake(3), {walk}).constFirst();
}

namespace {
const char* const peakFileVariable = "MIRVANO_BENCH_PEAK_FILE";

// This process's peak resident memory in kilobytes (VmHWM counts the program since it started,
// not the process it was spawned from); 0 when unknown.
qint64 ownPeakKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    // The file says it is empty until read: read it whole.
    const QList<QByteArray> lines = status.readAll().split('\n');
    for (const QByteArray& line : lines) {
        // From "VmHWM:   51200 kB", dropping six characters and trimming leaves "51200 kB", whose
        // first part is the number.
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').constFirst().toLongLong();
    }
    return 0;
}
} // namespace

void tellPeakMemory()
{
    const QByteArray path = qgetenv(peakFileVariable);
    QFile file(QFile::decodeName(path));
    // Without the variable, as in a run not started by runInChild, nothing is written.
    if (!path.isEmpty() && file.open(QIODevice::WriteOnly))
        file.write(QByteArray::number(ownPeakKb()));
}

ChildRun runInChild(const char* program, const QList<QByteArray>& arguments)
{
    QTemporaryFile peakFile;
    if (!peakFile.open())
        return {};
    // Must be set before the spawn, which passes on environ as it then stands. The variable
    // belongs to the whole process, so two threads must not be in here at once.
    qputenv(peakFileVariable, QFile::encodeName(peakFile.fileName()));
    std::vector<char*> argv;
    argv.reserve(size_t(arguments.size()) + 1);
    for (const QByteArray& argument : arguments)
        argv.push_back(const_cast<char*>(argument.constData()));
    // The array holds pointers into arguments, not copies, and has to end with a null pointer.
    argv.push_back(nullptr);
    ChildRun run;
    QElapsedTimer clock;
    clock.start();
    pid_t child = 0;
    // The child has its own copy of the environment once it is started.
    const int spawned = posix_spawn(&child, program, nullptr, nullptr, argv.data(), environ);
    qunsetenv(peakFileVariable);
    int status = 0;
    rusage usage{};
    if (spawned != 0 || wait4(child, &status, 0, &usage) != child)
        return run;
    run.wallMs = double(clock.nsecsElapsed()) / 1e6;
    // User and system time together: 1 s and 250000 µs make 1250 ms.
    run.cpuMs = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
                double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
    const qint64 peakKb = peakFile.readAll().toLongLong();
    // Both counts are in kilobytes, so 51200 gives 50 MB. The system's count stands in when the
    // child told nothing.
    run.peakMb = double(peakKb > 0 ? peakKb : usage.ru_maxrss) / 1024;
    // A child ended by a signal has not succeeded, though its times are filled in.
    run.succeeded = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

} // namespace mirvano::bench
