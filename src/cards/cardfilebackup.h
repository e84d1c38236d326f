#pragma once

#include <QDate>
#include <QObject>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <thread>

namespace mirvano {

// The daily copies of card files in the backup folder: one a day for each card file, named by
// the card file's name, a mark of its folder and the date, the last few kept.
class CardFileBackup final {
public:
    static constexpr int keptCopies = 7;

    // The name of the card file's copy of a day: "kortit-1a2b3c4d-2026-12-15.crf".
    static QString copyName(const QString& cardFilePath, QDate day);
    // The card file's copies in folder, newest first.
    static QStringList copiesOf(const QString& folder, const QString& cardFilePath);
    // Takes a consistent copy of the card file into folder under the day's name: into a
    // temporary name, renamed when whole. Then only the newest keptCopies stay. False with a
    // Finnish sentence of the cause when the copy failed (nothing of it is left) or was stopped. A
    // step of pagesPerStep pages is short enough that the progress moves and a stop is heard at once.
    static bool take(const QString& cardFilePath, const QString& folder, QDate day,
                     const std::function<bool(qint64 done, qint64 total)>& progress, QString* error,
                     int pagesPerStep = 1024);
    // Removes all but the newest kept copies of the card file.
    static void rotate(const QString& folder, const QString& cardFilePath, int kept = keptCopies);
};

// Takes the day's copy of each card file when it is first opened that day, on a thread of its own
// so that the window never waits; at most one copy runs at a time.
class DailyBackup final : public QObject {
    Q_OBJECT
public:
    explicit DailyBackup(QString folder, QObject* parent = nullptr);
    ~DailyBackup() override;
    Q_DISABLE_COPY_MOVE(DailyBackup)

    // The date that counts as today (tests give days of their own).
    void setToday(std::function<QDate()> today) { m_today = std::move(today); }
    QString folder() const { return m_folder; }

    // A card file was opened: its copy of today is taken unless there is one.
    void cardFileOpened(const QString& cardFilePath);
    bool isRunning() const { return m_running; }
    // Asks the running copy to stop; it ends with finished(…, false, …).
    void stop() { m_stop = true; }
    // Blocks until the running copy has ended (its signal still comes through the event loop).
    void waitForCopy();

Q_SIGNALS:
    void started(const QString& cardFilePath);
    void progressed(qint64 done, qint64 total);
    // ok false with a Finnish sentence of the cause when the copy failed or was stopped.
    void finished(const QString& cardFilePath, bool ok, const QString& error);

private:
    void start(const QString& cardFilePath);
    void ended(const QString& cardFilePath, bool ok, const QString& error);

    QString m_folder;
    std::function<QDate()> m_today;
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    bool m_running = false;
    QString m_waiting;
};

} // namespace mirvano
