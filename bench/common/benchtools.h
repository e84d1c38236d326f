#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>

namespace mirvano {
class RecordNavigator;
}

namespace mirvano::bench {

// A short pass instead of the measurement, when MIRVANO_BENCH_SMOKE is set: the tests run each
// benchmark so, on its smallest input and once, so that one that no longer runs is seen. Its
// figures mean nothing and it judges no goal.
bool smokePass();
// The sizes to measure: all of them, or only the first (the smallest) in a short pass.
QList<int> sizesToRun(const QList<int>& sizes);
// The runs to take the median of: runs, or one in a short pass.
int runsToTake(int runs);

// Prints the load average as the benchmark starts and the processors it may use, so that figures
// from a busy machine are seen as such.
void printLoadAverage();
// Ends a benchmark that cannot go on, naming it and the cause.
[[noreturn]] void failBench(const char* bench, const char* what);
// The generated card file of this many cards (CardFileGenerator::cached, the other options as they
// stand), made the first time; ends the benchmark named bench when it cannot be made.
QString generatedCardFile(int cards, const char* bench);
// Processor time this process has used, in milliseconds.
double processCpuMs();
// The middle value (the upper of the two middle ones); 0 for none.
double median(QList<double> values);

// Wall-clock and processor milliseconds. On a busy machine the wall clock also counts the waits
// for a processor; the processor time is what a walk costs on an idle one.
struct Time {
    double wall = 0;
    double cpu = 0;
};

// Binds cards to the card table of file and reads it; ends the benchmark named bench when it cannot.
void openCardFile(RecordNavigator& cards, const QString& file, const char* bench);

// What one run of a child process cost: wall clock and processor milliseconds and its peak memory.
struct ChildRun {
    double wallMs = 0;
    double cpuMs = 0;
    double peakMb = 0;
    bool succeeded = false;
};
// Runs program with arguments (the first is its name) in a process of its own and waits for it;
// succeeded when it started and exited with status 0. Its peak memory is the one the child tells
// with tellPeakMemory(): the system's count for a child begins at its parent's size.
ChildRun runInChild(const char* program, const QList<QByteArray>& arguments);
// In a child of runInChild, before it ends: tells the parent this process's own peak memory.
void tellPeakMemory();

// The medians of runs runs of each walk, after one untimed run of each that warms the page cache.
// The walks take turns, so that a change in the machine's speed while they run weighs on each
// alike.
QList<Time> medianTimesInTurn(int runs, const QList<std::function<void()>>& walks);

// The median time of the text walk (the search's walk over every card's text), the yardstick the
// export and the import are set against.
Time textWalkTime(RecordNavigator& cards);

} // namespace mirvano::bench
