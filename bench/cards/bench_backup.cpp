// Starting on a card file with its daily backup: the opening of a generated 1,000,000-card file
// that changed since its last backup (the copy runs on its own thread; the window goes on at once)
// and of one that did not (nothing is copied, the backup folder is only looked at).
//
// The disk is given as roomy, so the figures do not depend on how full the machine's disk is; the
// bound itself is tested in tst_cardfilebackup.
//
// Release build, 1,000,000 cards (870 MB), median ms:       15 cores   2 cores (taskset -c 0,1)
//   unchanged since its last copy: opened, nothing copied      0.12       0.12
//   changed: opened, copy begun on its thread                  0.52       0.44
//   changed: until the copy is whole and renamed             1053.0     1014.3
// Before, every first opening of a day copied the whole file, changed or not.
#include "benchtools.h"
#include "cardfilegenerator.h"
#include "cards/cardfilebackup.h"
#include "cards/dailybackup.h"
#include "cards/fieldbinding.h"
#include "cards/recordnavigator.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>

using namespace mirvano;
using namespace mirvano::bench;

namespace {
constexpr const char* benchName = "bench_backup";

struct Start {
    double opened = 0; // until the first card shows and the backup is decided (the window goes on)
    double copied = 0; // until the copy, when one was taken, has its final name
    bool tookCopy = false;
};

// Opens the card file as the window does and tells the daily backup, as the session's signal would.
Start startOn(const QString& cardFile, DailyBackup& daily)
{
    Start start;
    QElapsedTimer timer;
    timer.start();
    TextFieldBinding title;
    TextFieldBinding text;
    TextFieldBinding source;
    RecordNavigator navigator;
    navigator.bindField(QStringLiteral("Sana"), &title);
    navigator.bindField(QStringLiteral("Tietoa"), &text);
    navigator.bindField(QStringLiteral("Tietolähde"), &source);
    navigator.bind(cardFile, QStringLiteral("tietoa"));
    if (!navigator.reload())
        failBench(benchName, "the card file did not open");
    daily.cardFileOpened(cardFile);
    start.opened = double(timer.nsecsElapsed()) / 1e6;
    start.tookCopy = daily.isRunning();
    if (start.tookCopy) {
        QEventLoop loop;
        bool ok = false;
        QObject::connect(&daily, &DailyBackup::finished, &loop,
                         [&](const QString&, bool copied, const QString&) {
                             ok = copied;
                             loop.quit();
                         });
        loop.exec();
        if (!ok)
            failBench(benchName, "the copy failed");
    }
    start.copied = double(timer.nsecsElapsed()) / 1e6;
    return start;
}

// A change as a save makes it, seen by the time the file was last written.
void touch(const QString& path)
{
    if (::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), nullptr, 0) != 0)
        failBench(benchName, "cannot touch the card file");
}
} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const int cards = smokePass() ? 1000 : 1000000;
    CardFileGenerator::Options options;
    options.cards = cards;
    // Short bodies keep the file at about 1 GB; the check costs the same at any size, the copy
    // grows with it.
    options.bodyBytes = 512;
    QString error;
    const QString cardFile = CardFileGenerator::cached(options, &error);
    if (cardFile.isEmpty())
        failBench(benchName, qPrintable(error));
    QTemporaryDir work(
        QDir(CardFileGenerator::cacheFolder()).filePath(QStringLiteral("varmuuskopiot-XXXXXX")));
    const QString folder = work.filePath(QStringLiteral("varmuuskopiot"));

    DailyBackup daily(folder);
    daily.setSpaceProbe([](const QString&) { return DiskSpace{qint64(1) << 50, qint64(1) << 51}; });
    QDate today(2026, 12, 1);
    daily.setToday([&today] { return today; });
    // The copy the unchanged starts find.
    touch(cardFile);
    if (!startOn(cardFile, daily).tookCopy)
        failBench(benchName, "the first start took no copy");

    QList<double> unchanged;
    QList<double> changedOpened;
    QList<double> changedCopied;
    for (int run = 0; run < runsToTake(5); ++run) {
        today = today.addDays(1);
        const Start start = startOn(cardFile, daily);
        if (start.tookCopy)
            failBench(benchName, "an unchanged card file was copied");
        unchanged << start.opened;
    }
    for (int run = 0; run < runsToTake(3); ++run) {
        today = today.addDays(1);
        touch(cardFile);
        const Start start = startOn(cardFile, daily);
        if (!start.tookCopy)
            failBench(benchName, "a changed card file was not copied");
        changedOpened << start.opened;
        changedCopied << start.copied;
        // Only the newest copy stays, so the runs keep no more than two copies on the disk.
        const QStringList copies = CardFileBackup::copiesOf(folder, cardFile);
        for (qsizetype i = 1; i < copies.size(); ++i)
            QFile::remove(copies[i]);
    }
    const double megabytes = double(QFileInfo(cardFile).size()) / (1024 * 1024);
    std::printf("Starting on %d cards (%.0f MB) with the daily backup, median ms\n", cards, megabytes);
    std::printf("%-58s %10.2f\n", "unchanged since its last copy: opened, nothing copied", median(unchanged));
    std::printf("%-58s %10.2f\n", "changed: opened, copy begun on its thread", median(changedOpened));
    std::printf("%-58s %10.1f (%.0f MB/s)\n", "changed: until the copy is whole and renamed",
                median(changedCopied), megabytes / (median(changedCopied) / 1000));
    return 0;
}
