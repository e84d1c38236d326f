// Keeping work from being lost: how long an edit keystroke waits because the card being edited is
// kept in a recovery file (goal: it does not wait; the write is off the keystroke's path), what
// the write costs where it does run (the end of the delay and the writer thread), and the time to
// back up the generated 100,000-card file with SQLite's online backup.
//
// Measured 2026-12-15, Release build (preset bench), 2 shared AMD EPYC cores, ext4 on a virtual
// disk, the machine busy with other builds; file cards-v1-100000-t30-b2048-s1.crf (260.8 MB):
//   keystroke in the text box, no recovery                 265.2 us (median of 2000)
//   keystroke, recovery on                                 264.3 us: waits -0.9 us, i.e. not at all
//   end of the delay: card taken, write queued             131.6 us (main thread, once per pause)
//   the write on its thread (temporary, fsync, rename)     550.7 us
//   backup of the 100,000-card file                        562.4 ms (median of 3, 464 MB/s)
#include "benchtools.h"
#include "cards/cardfilebackup.h"
#include "cards/cardsession.h"
#include "cards/editrecovery.h"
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
        EditRecovery recovery(cards.session, work.filePath(QStringLiteral("tila/ikkuna.muokkaus")));
        for (RichTextBox& box : cards.boxes)
            QObject::connect(&box, &QTextEdit::textChanged, &recovery, &EditRecovery::noteChange);
        with = keystrokeUs(cards, keys);
        // The keystrokes above only restarted the delay; nothing was written while typing.
        if (QFileInfo::exists(recovery.recoveryFile()))
            failBench("bench_recovery", "a write happened while typing");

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
        std::printf("%-52s %10.1f\n", "keystroke, no recovery", without);
        std::printf("%-52s %10.1f\n", "keystroke, recovery on (restarts the 2 s delay)", with);
        std::printf("%-52s %10.1f\n", "waited for the recovery write per keystroke", with - without);
        std::printf("%-52s %10.1f\n", "end of delay: card taken, write queued (main thread)", median(taking));
        std::printf("%-52s %10.1f\n", "the write on its thread (temporary, fsync, rename)", median(writing));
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
