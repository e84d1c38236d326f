// Exporting the generated card files of 1,000 and 100,000 cards in each format, set against the text
// walk over the same file (the search's walk over every card's text, which reads and turns the
// same RTF into plain text). Each export runs in a process of its own, so its peak memory is its own.
// Goal: memory flat in the number of cards for every format.
#include "benchtools.h"
#include "cards/recordnavigator.h"
#include "exchange/cardexport.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>
#include <cstring>

using namespace mirvano;
using namespace mirvano::bench;

namespace {

[[noreturn]] void fail(const char* what)
{
    failBench("bench_export", what);
}

// The child: one export, its exit status whether it was written.
int exportOnce(const QString& format, const QString& file, const QString& target)
{
    RecordNavigator cards;
    openCardFile(cards, file, "bench_export");
    ExportRequest request;
    request.format = *ExportFormats::fromName(format);
    request.target = target;
    const bool written = CardExport::run(cards, request).result == ExportOutcome::Result::Written;
    tellPeakMemory();
    return written ? 0 : 1;
}

// Runs this program anew for one export and waits for it.
ChildRun exportInChild(const char* self, const QString& format, const QString& file, const QString& target)
{
    const ChildRun run = runInChild(
        self, {self, "--one", format.toUtf8(), QFile::encodeName(file), QFile::encodeName(target)});
    if (!run.succeeded)
        fail("an export failed");
    return run;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc == 5 && std::strcmp(argv[1], "--one") == 0) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        const QGuiApplication app(argc, argv);
        return exportOnce(QString::fromUtf8(argv[2]), QFile::decodeName(argv[3]), QFile::decodeName(argv[4]));
    }
    const QCoreApplication app(argc, argv);
    std::printf("Processors: %d\n", QThread::idealThreadCount());
    std::printf("%-8s %7s %10s %10s %7s %10s %9s %9s\n", "format", "cards", "export ms", "walk ms", "ratio",
                "cpu ms", "peak MB", "file MB");
    QTemporaryDir out;
    if (!out.isValid())
        fail("no folder for the exported files");
    for (const int size : sizesToRun({1000, 100000})) {
        const QString file = generatedCardFile(size, "bench_export");
        RecordNavigator cards;
        openCardFile(cards, file, "bench_export");
        const Time walk = textWalkTime(cards);
        for (const ExportFormatInfo& info : ExportFormats::all()) {
            const QString target =
                out.filePath(QStringLiteral("vienti%1").arg(size) + ExportFormats::extension(info.format));
            const ChildRun run = exportInChild(argv[0], QLatin1String(info.name), file, target);
            std::printf("%-8s %7d %10.0f %10.0f %7.1f %10.0f %9.1f %9.1f\n", info.name, size, run.wallMs,
                        walk.wall, run.wallMs / std::max(1.0, walk.wall), run.cpuMs, run.peakMb,
                        double(QFile(target).size()) / (1024 * 1024));
            QFile::remove(target);
        }
    }
    return 0;
}
