// The file manager's lists on a crowded folder: the time from choosing a folder of 50,000 files
// (or 5,000 subfolders) to its lists filled and painted, and to the next file selected by a key.
// Goal: a folder shown in under a second, a key answered in under 50 ms.
#include "benchtools.h"
#include "platform/folderlists.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <cstdio>

using namespace mirvano;

namespace {

// Fills a temporary folder with empty files and a second one with subfolders, then times the lists
// on each. The entries are made before the window exists, so creating them is not measured. Before
// each run main puts the lists back on the small scratch root, then times the change to the
// crowded folder and one Down key in the file list. The best run counts for each folder, and the
// slower folder decides the goal.
void makeEntries(const QString& folder, int count, bool folders)
{
    QDir().mkpath(folder);
    for (int i = 0; i < count; ++i) {
        // Names that sort differently by case and by letter, as people name their files.
        const QString name = QStringLiteral("%1%2-%3.crf")
                                 .arg(i % 3 == 0 ? QStringLiteral("Kortisto") : QStringLiteral("ääkköset"))
                                 .arg(i % 7)
                                 .arg(i);
        // The number i ends the name and keeps it unique: i = 8 gives ääkköset1-8.crf, i = 9 gives
        // Kortisto2-9.crf.
        const QString path = folder + QLatin1Char('/') + name;
        if (folders) {
            QDir().mkdir(path);
        } else {
            // The file stays empty and closes at the end of each pass, so open handles do not pile
            // up.
            QFile file(path);
            if (!file.open(QIODevice::WriteOnly))
                bench::failBench("bench_folderlists", "cannot make the files");
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    // Must come before QApplication, which picks its platform plugin as it is constructed; a value
    // already set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QTemporaryDir scratch;
    if (!scratch.isValid())
        bench::failBench("bench_folderlists", "no temporary folder");
    // A smoke pass makes 500 files and 50 subfolders.
    const int scale = bench::smokePass() ? 100 : 1;
    const QString manyFiles = scratch.filePath(QStringLiteral("tiedostot"));
    const QString manyFolders = scratch.filePath(QStringLiteral("kansiot"));
    makeEntries(manyFiles, 50000 / scale, false);
    makeEntries(manyFolders, 5000 / scale, true);

    QWidget window;
    window.resize(640, 480);
    auto* lists = FolderLists::create(&window, QRect(120, 120, 3000, 300), QRect(120, 600, 3000, 4000),
                                      QRect(3300, 120, 4000, 4500), &window);
    window.show();
    QApplication::processEvents();
    auto* files = window.findChild<QListWidget*>(QStringLiteral("File1"));

    std::printf("Showing a folder in the file manager's lists (best of 3; ms)\n");
    std::printf("%-28s %12s %14s\n", "folder", "shown", "next by key");
    double slowestShow = 0;
    double slowestKey = 0;
    for (const auto& [name, folder] :
         {std::pair{"50,000 files", manyFiles}, std::pair{"5,000 subfolders", manyFolders}}) {
        double shown = 1e9;
        double key = 1e9;
        for (int run = 0; run < bench::runsToTake(3); ++run) {
            lists->setFolder(scratch.path());
            QApplication::processEvents();
            QElapsedTimer timer;
            timer.start();
            lists->setFolder(folder);
            // repaint() paints at once, where update() would leave the painting to the event loop,
            // outside the measured time.
            window.repaint();
            shown = std::min(shown, double(timer.nsecsElapsed()) / 1e6);
            // Down needs a second row to move to.
            if (files->count() > 1) {
                files->setFocus();
                files->setCurrentRow(0);
                timer.restart();
                QTest::keyClick(files, Qt::Key_Down);
                window.repaint();
                key = std::min(key, double(timer.nsecsElapsed()) / 1e6);
            }
        }
        // No run had two files to step between, so key still holds its starting 1e9; as 0 it
        // cannot spoil the goal.
        if (key > 1e8)
            key = 0;
        slowestShow = std::max(slowestShow, shown);
        slowestKey = std::max(slowestKey, key);
        std::printf("%-28s %12.1f %14.2f\n", name, shown, key);
    }
    std::printf("goal: a folder shown in under 1000 ms, a key answered in under 50 ms: %s\n",
                slowestShow < 1000 && slowestKey < 50 ? "met" : "NOT MET");
    return 0;
}
