// `mirvano --convert` as a user runs it, a whole process from its start to its end, against
// `mdb-export` reading the same table (MDB Tools, the reader's own command-line tool): for each
// table the two take turns, and the ratio is taken pair by pair, so that a change in the machine's
// speed weighs on both alike. Prints the medians of each and of the ratio.
#include "benchtools.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>

using namespace mirvano;

namespace {
constexpr int runs = 41;

struct Table {
    const char* file;
    const char* table;
    QStringList mapping;
};

// Milliseconds from the start of the process to its end; negative when it failed.
double timed(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    QElapsedTimer clock;
    clock.start();
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return -1;
    return double(clock.nsecsElapsed()) / 1e6;
}
} // namespace

int main(int argc, char* argv[])
{
    const QCoreApplication app(argc, argv);
    const QString exporter = QStandardPaths::findExecutable(QStringLiteral("mdb-export"));
    if (exporter.isEmpty())
        bench::failBench("bench_convertcommand", "mdb-export (Debian package mdbtools) is not installed");
    QTemporaryDir folder;
    if (!folder.isValid())
        bench::failBench("bench_convertcommand", "no temporary folder");
    const QList<Table> tables = {
        {"tietoa-jet3.mdb", "tietoa", {"--title", "A", "--text", "B"}},
        {"northwind-jet3.mdb",
         "Customers",
         {"--title", "CompanyName", "--text", "Address", "--source", "City"}},
        {"northwind-jet3.mdb",
         "Order Details",
         {"--title", "OrderID", "--text", "ProductID", "--source", "UnitPrice"}},
        {"northwind-jet3.mdb",
         "Orders",
         {"--title", "ShipName", "--text", "ShipAddress", "--source", "ShipCity"}},
    };
    std::printf(
        "bench_convertcommand: mirvano --convert against mdb-export of the same table, whole processes\n");
    int converted = 0;
    for (const Table& table : bench::smokePass() ? tables.first(1) : tables) {
        const QString jet = QStringLiteral(MIRVANO_BENCH_JET_DATA "/") + QLatin1String(table.file);
        QList<double> convert;
        QList<double> exported;
        QList<double> ratios;
        // One untimed pair warms the page cache.
        for (int run = -1; run < bench::runsToTake(runs); ++run) {
            const QString target = QDir(folder.path()).filePath(QStringLiteral("%1.crf").arg(++converted));
            const double a =
                timed(QStringLiteral(MIRVANO_BENCH_PROGRAM),
                      QStringList{"--convert", jet, target, "--table", table.table} + table.mapping);
            const double b = timed(exporter, {jet, QLatin1String(table.table)});
            if (a < 0 || b < 0)
                bench::failBench("bench_convertcommand", "a conversion or an export failed");
            if (run < 0)
                continue;
            convert << a;
            exported << b;
            ratios << a / b;
        }
        std::printf("  %-20s %-14s median of %d: --convert %.1f ms, mdb-export %.1f ms, ratio %.2f\n",
                    table.file, table.table, int(ratios.size()), bench::median(convert),
                    bench::median(exported), bench::median(ratios));
    }
    return 0;
}
