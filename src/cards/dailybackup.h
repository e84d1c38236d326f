#pragma once

#include "cards/backupbound.h"
#include "platform/diskspace.h"

#include <QDate>
#include <QObject>
#include <QString>

#include <atomic>
#include <functional>
#include <optional>
#include <thread>

#include <sys/types.h>
#include <unistd.h>

namespace mirvano {

// Takes the day's copy of each card file when it is first opened that day and has changed since
// its last copy, on a thread of its own so that the window never waits; at most one copy runs at
// a time. A start clears what killed copies left.
class DailyBackup final : public QObject {
    Q_OBJECT
public:
    explicit DailyBackup(QString folder, QObject* parent = nullptr);
    ~DailyBackup() override;
    Q_DISABLE_COPY_MOVE(DailyBackup)

    using SpaceProbe = std::function<std::optional<DiskSpace>(const QString& folder)>;

    // The date that counts as today (tests give days of their own).
    void setToday(std::function<QDate()> today) { m_today = std::move(today); }
    // How the free room of the backup folder's disk is learnt (tests give full disks of their own).
    void setSpaceProbe(SpaceProbe probe) { m_space = std::move(probe); }
    // The user the backup folder must belong to (tests play other users).
    void setUser(uid_t user) { m_user = user; }
    QString folder() const { return m_folder; }
    const BackupBound& bound() const { return m_bound; }

    // A card file was opened: its copy of today is taken unless there is one or it has not
    // changed since its last copy.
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
    // No copy was begun although one was due: the Finnish reason (no room, a refused folder).
    // It comes through the event loop, after the opening that asked for the copy.
    void skipped(const QString& cardFilePath, const QString& reason);

private:
    void start(const QString& cardFilePath);
    void ended(const QString& cardFilePath, bool ok, const QString& error);

    QString m_folder;
    BackupBound m_bound;
    std::function<QDate()> m_today;
    SpaceProbe m_space = &DiskSpace::of;
    uid_t m_user = ::geteuid();
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    bool m_running = false;
    QString m_waiting;
};

} // namespace mirvano
