// Keeping work from being lost: how long an edit keystroke waits because the card being edited is
// kept in a recovery file (goal: it does not wait; the write is off the keystroke's path), how
// often steady typing writes (at most once a delay of 400 ms, so that every change is on the disk
// within half a second), what a write costs where it does run (the end of the delay and the writer
// thread) and so what steady typing costs a second, and the time to back up the generated
// 100,000-card file with SQLite's online backup.
//
// Measured 2026-12-16, Release build (preset bench), shared AMD EPYC machine busy with other
// builds, ext4 on a virtual disk; file cards-v1-100000-t30-b2048-s1.crf (260.8 MB); all cores /
// two cores (taskset -c 0,1):
//   keystroke in the text box, no recovery                 194.6 / 192.4 us (median of 2000)
//   keystroke, recovery on                                 196.8 / 192.2 us: waits 2.2 / -0.1 us
//   writes while typing the 2000 keys                      1 in 761 ms / 1 in 742 ms
//   end of the delay: card taken, write queued             38.1 / 29.5 us (main thread)
//   the write on its thread (encode, fsync, rename)        724.6 / 670.9 us
//   steady typing, 2.5 writes a second: main thread        95.3 / 73.7 us a second (under 0.01 %)
//   steady typing: writer thread                           1.8 / 1.7 ms a second
//   backup of the 100,000-card file                        256.6 / 256.4 ms (median of 3, 1016 MB/s)
#include "benchtools.h"
#include "cards/cardfilebackup.h"
#include "cards/cardsession.h"
#include "cards/editrecovery.h"
#include "cards/recoverytimer.h"
#include "editing/richtextbox.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTextEdit>

#include <array>
#include <cstdio>

using namespace mirvano;
using namespace mirvano::bench;

namespace {

// A card session whose three boxes are rich-text boxes, as the main window binds them.
struct EditedCards {
    explicit EditedCards(const QString& path)
    {
        for (std::size_t i = 0; i < boxes.size(); ++i)
            session.navigator().bindField(*fields[i], &boxes[i]);
        if (!session.open(path) || !session.beginEdit())
            failBench("bench_recovery", "opening the card file for editing");
        boxes[1].resize(540, 190);
        boxes[1].show();
        boxes[1].setFocus();
        boxes[1].moveCursor(QTextCursor::End);
    }
    ~EditedCards()
    {
        for (RichTextBox& box : boxes)
            session.navigator().unbindField(&box);
    }
    Q_DISABLE_COPY_MOVE(EditedCards)

    static constexpr std::array<const QString*, 3> fields = {
        &CardSession::titleField, &CardSession::textField, &CardSession::sourceField};
    std::array<RichTextBox, 3> boxes;
    CardSession session;
};

// The event loop's timer, counting the delays that ended: each is one write.
class CountingTimer final : public RecoveryTimer {
public:
    CountingTimer()
    {
        connect(&m_timer, &RecoveryTimer::timeout, this, [this] {
            ++ended;
            Q_EMIT timeout();
        });
    }
    void start(int milliseconds) override { m_timer.start(milliseconds); }
    void stop() override { m_timer.stop(); }
    bool isActive() const override { return m_timer.isActive(); }
    int ended = 0;

private:
    EventLoopTimer m_timer;
};

// Median microseconds of one typed character (press and release) in the text box.
double keystrokeUs(EditedCards& cards, int keys)
{
    QList<double> times;
    const qsizetype before = cards.boxes[1].text().size();
    for (int i = 0; i < keys; ++i) {
        const QString letter(QChar(u'a' + i % 26));
        QKeyEvent press(QEvent::KeyPress, Qt::Key_A + i % 26, Qt::NoModifier, letter);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_A + i % 26, Qt::NoModifier, letter);
        QElapsedTimer timer;
        timer.start();
        QApplication::sendEvent(&cards.boxes[1], &press);
        QApplication::sendEvent(&cards.boxes[1], &release);
        times << double(timer.nsecsElapsed()) / 1e3;
        QApplication::processEvents();
    }
    if (cards.boxes[1].text().size() != before + keys)
        failBench("bench_recovery", "the keys did not reach the text box");
    return median(times);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    const bool smoke = smokePass();
    QTemporaryDir work;
    const QString cardFile = generatedCardFile(smoke ? 100 : 100000, "bench_recovery");
    const QString edited = work.filePath(QStringLiteral("muokattava.crf"));
    if (!QFile::copy(cardFile, edited))
        failBench("bench_recovery", "copying the card file");
    const int keys = smoke ? 20 : 2000;

    std::printf("An edit keystroke in the text box of a card of about 2 KB of RTF (%d keys; median us)\n",
                keys);
    double without = 0;
    double with = 0;
    {
        EditedCards cards(edited);
        without = keystrokeUs(cards, keys);
    }
    {
        EditedCards cards(edited);
        auto owned = std::make_unique<CountingTimer>();
        const CountingTimer& delays = *owned;
        EditRecovery recovery(cards.session, work.filePath(QStringLiteral("tila/ikkuna.muokkaus")),
                              std::move(owned));
        for (RichTextBox& box : cards.boxes)
            QObject::connect(&box, &QTextEdit::textChanged, &recovery, &EditRecovery::noteChange);
        QElapsedTimer typing;
        typing.start();
        with = keystrokeUs(cards, keys);
        const double typedMs = double(typing.nsecsElapsed()) / 1e6;
        recovery.waitForWrites();
        // At most one write a delay while typing, and the first change was written.
        if (delays.ended > int(typedMs / EditRecovery::defaultDelayMs) + 1)
            failBench("bench_recovery", "more than one write a delay while typing");
        if (typedMs > EditRecovery::defaultDelayMs && delays.ended == 0)
            failBench("bench_recovery", "nothing was written while typing");

        QList<double> taking;
        QList<double> writing;
        for (int i = 0; i < (smoke ? 1 : 50); ++i) {
            QElapsedTimer timer;
            timer.start();
            recovery.writeNow();
            taking << double(timer.nsecsElapsed()) / 1e3;
            timer.restart();
            recovery.waitForWrites();
            writing << double(timer.nsecsElapsed()) / 1e3;
        }
        const double writesPerSecond = 1000.0 / EditRecovery::defaultDelayMs;
        std::printf("%-52s %10.1f\n", "keystroke, no recovery", without);
        std::printf("%-52s %10.1f\n", "keystroke, recovery on (a delay of 400 ms)", with);
        std::printf("%-52s %10.1f\n", "waited for the recovery write per keystroke", with - without);
        std::printf("%-52s %7d in %.0f ms\n", "writes while typing those keys", delays.ended, typedMs);
        std::printf("%-52s %10.1f\n", "end of delay: card taken, write queued (main thread)", median(taking));
        std::printf("%-52s %10.1f\n", "the write on its thread (encode, fsync, rename)", median(writing));
        std::printf("%-52s %10.1f\n", "steady typing: main thread per second (2.5 writes)",
                    median(taking) * writesPerSecond);
        std::printf("%-52s %10.1f\n", "steady typing: writer thread per second",
                    median(writing) * writesPerSecond);
        recovery.finish();
    }
    // The two medians differ by the machine's noise alone when the keystroke does not wait.
    std::printf("goal: a keystroke does not wait for the write (within 20 us of no recovery): %s\n\n",
                with - without < 20 ? "met" : "NOT MET");

    const QString backups = work.filePath(QStringLiteral("varmuuskopiot"));
    const double megabytes = double(QFileInfo(cardFile).size()) / (1024 * 1024);
    QList<double> times;
    for (int run = 0; run < runsToTake(3); ++run) {
        QElapsedTimer timer;
        timer.start();
        QString error;
        if (!CardFileBackup::take(cardFile, backups, QDate(2026, 12, 1).addDays(run), {}, &error))
            failBench("bench_recovery", qPrintable(error));
        times << double(timer.nsecsElapsed()) / 1e6;
    }
    std::printf("Backing up %s (%.1f MB; median of %lld runs)\n", qPrintable(QFileInfo(cardFile).fileName()),
                megabytes, static_cast<long long>(times.size()));
    std::printf("%-52s %10.1f ms (%.0f MB/s)\n", "online backup into a temporary name, renamed",
                median(times), megabytes / (median(times) / 1000));
    return 0;
}
