// Opening a card file: reload and the first card shown in the three card boxes, for files of
// 100, 10,000 and 100,000 cards. Goal: the same cost whatever the size (within 2x), under 50 ms.
#include "benchtools.h"
#include "cardfilegenerator.h"
#include "cards/fieldbinding.h"
#include "cards/recordnavigator.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <functional>

#include <fcntl.h>
#include <unistd.h>

using namespace mirvano;
using namespace mirvano::bench;

namespace {

// A fresh navigator with the three card boxes bound, as the main window opens a card file.
struct OpenedCards {
    explicit OpenedCards(const QString& path)
    {
        navigator.bindField(QStringLiteral("Sana"), &title);
        navigator.bindField(QStringLiteral("Tietoa"), &text);
        navigator.bindField(QStringLiteral("Tietolähde"), &source);
        navigator.bind(path, QStringLiteral("tietoa"));
    }
    TextFieldBinding title;
    TextFieldBinding text;
    TextFieldBinding source;
    RecordNavigator navigator;
};

// Asks the kernel to forget the file's cached pages, so the next open reads from the disk.
void dropFromPageCache(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    if (fd < 0)
        return;
    ::fdatasync(fd);
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
    ::close(fd);
}

void check(bool ok, const char* what)
{
    if (!ok) {
        std::fprintf(stderr, "bench_open: %s failed\n", what);
        std::exit(1);
    }
}

// Median milliseconds of `runs` runs of measured(); prepare() runs before each, untimed.
double medianMs(int runs, const std::function<void(OpenedCards&)>& prepare,
                const std::function<void(OpenedCards&)>& measured, const QString& path)
{
    QList<double> times;
    for (int i = 0; i < runs; ++i) {
        OpenedCards cards(path);
        prepare(cards);
        QElapsedTimer timer;
        timer.start();
        measured(cards);
        times << double(timer.nsecsElapsed()) / 1e6;
    }
    return median(times);
}

// Median milliseconds of opening: a fresh navigator, reload, first card in the boxes.
double openMs(const QString& path, int runs, bool cold)
{
    QList<double> times;
    for (int i = 0; i < runs; ++i) {
        if (cold)
            dropFromPageCache(path);
        QElapsedTimer timer;
        timer.start();
        OpenedCards cards(path);
        check(cards.navigator.reload() && !cards.title.value().isEmpty() && !cards.text.value().isEmpty(),
              "reload");
        times << double(timer.nsecsElapsed()) / 1e6;
    }
    return median(times);
}

} // namespace

int main()
{
    const QList<int> sizes = sizesToRun({100, 10000, 100000});
    std::printf("Opening a card file (median; warm: file in the page cache, cold: dropped from it first)\n");
    std::printf("cache: %s\n", qPrintable(CardFileGenerator::cacheFolder()));
    // Generated (or found in the cache) before any figure is taken.
    QStringList paths;
    for (const int size : sizes) {
        CardFileGenerator::Options options;
        options.cards = size;
        QString error;
        QElapsedTimer generation;
        generation.start();
        paths << CardFileGenerator::cached(options, &error);
        if (paths.last().isEmpty()) {
            std::fprintf(stderr, "bench_open: cannot generate %d cards: %s\n", size, qPrintable(error));
            return 1;
        }
        if (generation.elapsed() > 1000)
            std::printf("(generated %d cards in %.1f s)\n", size, double(generation.elapsed()) / 1000);
    }
    std::printf("\n%8s %9s %11s %11s %11s %11s %11s\n", "cards", "file MB", "open warm", "open cold", "count",
                "moveLast", "moveNext");
    std::printf("%8s %9s %11s %11s %11s %11s %11s\n", "", "", "ms", "ms", "ms", "ms", "us/move");
    QList<double> warm;
    QList<double> cold;
    for (int s = 0; s < paths.size(); ++s) {
        const int size = sizes[s];
        const QString& path = paths[s];
        openMs(path, 3, false); // the first open pays for loading SQLite's code, not for the file
        warm << openMs(path, 25, false);
        cold << openMs(path, 21, true);
        const auto reload = [](OpenedCards& cards) { check(cards.navigator.reload(), "reload"); };
        const double count = medianMs(
            5, reload, [size](OpenedCards& cards) { check(cards.navigator.recordCount() == size, "count"); },
            path);
        const double last = medianMs(
            25, reload, [](OpenedCards& cards) { check(cards.navigator.moveLast(), "moveLast"); }, path);
        const int moves = std::min(size - 1, 1000);
        const double next = medianMs(
                                5, reload,
                                [moves](OpenedCards& cards) {
                                    for (int i = 0; i < moves; ++i)
                                        check(cards.navigator.moveNext(), "moveNext");
                                },
                                path) *
                            1000 / moves;
        std::printf("%8d %9.1f %11.2f %11.2f %11.2f %11.3f %11.1f\n", size,
                    double(QFileInfo(path).size()) / (1024 * 1024), warm.last(), cold.last(), count, last,
                    next);
    }
    if (smokePass())
        return 0;
    // The goal is for a fresh navigator on a file the system has read before (the usual case);
    // with the page cache dropped, the few B-tree pages of a deeper table are read from the disk.
    const double ratio = warm.last() / warm.first();
    std::printf("\nopen %d vs %d cards: %.2fx, %.2f ms (goal: within 2x and under 50 ms): %s\n", sizes[2],
                sizes[0], ratio, warm.last(), ratio <= 2 && warm.last() < 50 ? "met" : "NOT MET");
    std::printf("page cache dropped: %.2f ms vs %.2f ms\n", cold.last(), cold.first());
    return 0;
}
