// "Etsi kaikki" in its window for a common word on generated card files of 10,000 and 100,000 cards
// (counts may be given on the command line: bench_findallwindow 1000000): how long the count takes
// to be whole, the longest pause of the window's thread while it grows (a timer in the window's
// event loop notes the longest gap between its ticks), the window's peak memory above what it held
// with the card file open, and the memory the index's build took at its peak, with the word forms'
// lists too where Voikko is installed ("-" where not). Goals: no pause over
// 100 ms, the peaks <= 100 MB above, at every size. The card file is generated for the run, its index
// built before, and deleted after.
#include "benchtools.h"
#include "cardfilegenerator.h"
#include "processmemory.h"
#include "search/findallwindow.h"
#include "searchindex/searchindex.h"
#include "searchindex/wordforms.h"
#include "settings/livepreferences.h"
#include "settings/preferencesstore.h"
#include "settings/settingsstore.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

using namespace mirvano;
using namespace mirvano::bench;

namespace {

[[noreturn]] void fail(const char* what)
{
    failBench("bench_findallwindow", what);
}

// In nine cards of ten of the generated files.
const QString commonWord = QStringLiteral("sauna");
constexpr int kTickMs = 5;

struct Figures {
    int cards = 0;
    double countMs = 0;
    double longestPauseMs = 0;
    int ticks = 0;
    double openMb = 0;
    double peakAboveMb = 0;
    // The index's build, which the window's process makes when the file has none.
    double buildMs = 0;
    double buildPeakAboveMb = 0;
    // Negative when the word forms cannot be looked up here.
    double formsBuildPeakAboveMb = -1;
    QString count;
};

// Notes the longest time between two ticks of a timer on this thread's event loop.
class PauseWatch final {
public:
    PauseWatch()
    {
        m_timer.setInterval(kTickMs);
        m_timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            m_longest = std::max(m_longest, double(m_sinceTick.nsecsElapsed()) / 1e6);
            m_sinceTick.restart();
            ++m_ticks;
        });
    }
    void start()
    {
        m_sinceTick.start();
        m_timer.start();
    }
    // The longest gap, the last one (to the stop) included.
    double stop()
    {
        m_timer.stop();
        return std::max(m_longest, double(m_sinceTick.nsecsElapsed()) / 1e6);
    }
    int ticks() const { return m_ticks; }

private:
    QTimer m_timer;
    QElapsedTimer m_sinceTick;
    double m_longest = 0;
    int m_ticks = 0;
};

Figures measure(int size)
{
    Figures figures;
    figures.cards = size;
    // Generated into a folder of the run's own, not the shared cache: the index is built into it, and
    // the largest files are too large to keep. A folder named in MIRVANO_BENCH_CACHE keeps them for
    // the runs after, the index built again in each.
    QTemporaryDir dir;
    if (!dir.isValid())
        fail("cannot make a folder for the card file");
    if (!qEnvironmentVariableIsSet("MIRVANO_BENCH_CACHE"))
        qputenv("MIRVANO_BENCH_CACHE", dir.path().toLocal8Bit());
    CardFileGenerator::Options options;
    options.cards = size;
    QString error;
    const QString path = CardFileGenerator::cached(options, &error);
    if (path.isEmpty())
        fail(qPrintable(QStringLiteral("cannot generate the card file: ") + error));
    // Both builds' peaks above what the process held before either, so that what the first keeps
    // counts in the second's. The build with the base-form lists first: the one after it, without
    // the forms, drops them.
    const double before = ProcessMemory::residentMb();
    if (const auto forms = std::make_shared<const WordForms>(); forms->isAvailable()) {
        ProcessMemory::resetPeak();
        const std::unique_ptr<SearchIndex> index = SearchIndex::open(path);
        if (!index)
            fail("the index was not opened");
        index->useForms(forms, true);
        if (!index->build())
            fail("the index was not built with the word forms");
        figures.formsBuildPeakAboveMb = ProcessMemory::peakMb() - before;
    }
    {
        ProcessMemory::resetPeak();
        QElapsedTimer build;
        build.start();
        const std::unique_ptr<SearchIndex> index = SearchIndex::open(path);
        if (!index || !index->build())
            fail("the index was not built");
        figures.buildMs = double(build.nsecsElapsed()) / 1e6;
        figures.buildPeakAboveMb = ProcessMemory::peakMb() - before;
    }
    // The window as the trigram lists serve it: without the word forms.
    SettingsStore settings;
    PreferencesStore store(settings);
    LivePreferences preferences(store);
    FindAllWindow window(path, preferences, nullptr);
    window.show();
    auto* word = window.findChild<QLineEdit*>(QStringLiteral("etsiKaikkiSana"));
    auto* count = window.findChild<QLabel*>(QStringLiteral("etsiKaikkiMaara"));
    if (!word || !count)
        fail("the window's search box or count is missing");
    QCoreApplication::processEvents();
    figures.openMb = ProcessMemory::residentMb();
    ProcessMemory::resetPeak();
    PauseWatch pauses;
    QElapsedTimer timer;
    pauses.start();
    timer.start();
    word->setText(commonWord);
    // The count is whole once it no longer says that the search goes on.
    while (count->text().isEmpty() || count->text().startsWith(QStringLiteral("Etsitään")))
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    figures.countMs = double(timer.nsecsElapsed()) / 1e6;
    figures.longestPauseMs = pauses.stop();
    figures.ticks = pauses.ticks();
    figures.peakAboveMb = ProcessMemory::peakMb() - figures.openMb;
    figures.count = count->text();
    return figures;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    printLoadAverage();
    QList<int> sizes{10000, 100000};
    if (argc > 1) {
        sizes.clear();
        for (int i = 1; i < argc; ++i)
            sizes << QByteArray(argv[i]).toInt();
    }
    if (smokePass())
        sizes = {1000};
    std::printf("%9s %12s %14s %7s %10s %12s %10s %12s %12s  %s\n", "cards", "count ms", "longest pause",
                "ticks", "open MB", "peak above", "build ms", "build peak", "with forms", "count");
    for (const int size : sizes) {
        const Figures f = measure(size);
        const QByteArray withForms = f.formsBuildPeakAboveMb < 0
                                         ? QByteArray("-")
                                         : QByteArray::number(f.formsBuildPeakAboveMb, 'f', 1) + " MB";
        std::printf("%9d %12.0f %11.1f ms %7d %10.1f %9.1f MB %10.0f %9.1f MB %12s  %s\n", f.cards, f.countMs,
                    f.longestPauseMs, f.ticks, f.openMb, f.peakAboveMb, f.buildMs, f.buildPeakAboveMb,
                    withForms.constData(), qPrintable(f.count));
        std::fflush(stdout);
    }
    return 0;
}
