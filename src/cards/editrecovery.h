#pragma once

#include "cards/recoverytimer.h"

#include <QObject>
#include <QString>
#include <QThreadPool>

#include <atomic>
#include <memory>

namespace mirvano {

class CardSession;
enum class CardMode;

// Keeps the card being edited in a recovery file beside the card file, so that a crash, a power
// cut or a killed session does not lose it. The first change after a write starts the delay; the
// changes during it ride along, and at its end the card's fields are taken once and written on a
// thread of its own, so that typing never waits for the disk and steady typing writes at most once
// a delay. Leaving edit mode ("Tallenna", "Peruuta", closing) removes the file; nothing of it
// reaches the card file.
class EditRecovery final : public QObject {
    Q_OBJECT
public:
    // Every change is taken within this long, and on the disk a write later: within half a second.
    static constexpr int defaultDelayMs = 400;

    // The timer is the event loop's unless one is given.
    EditRecovery(CardSession& session, QString recoveryFile, std::unique_ptr<RecoveryTimer> timer = {},
                 QObject* parent = nullptr);
    ~EditRecovery() override;
    Q_DISABLE_COPY_MOVE(EditRecovery)

    QString recoveryFile() const { return m_file; }
    // How long after the first change not yet written the card is taken.
    void setDelay(int milliseconds);
    bool isPending() const;

    // A change to the card being edited: the card is written at the end of the running delay, or
    // of one started now.
    void noteChange();
    // Takes the card now and queues its write (the delay's end; tests call it to skip the wait).
    void writeNow();
    // Blocks until every queued write and removal is done.
    void waitForWrites();
    // A clean end: removes the file and waits for it.
    void finish();

Q_SIGNALS:
    // A write or removal failed, with the Finnish sentence of its cause; said once per failure run.
    void writeFailed(const QString& reason);

private:
    void followMode(CardMode mode);
    void queueRemoval();

    CardSession& m_session;
    QString m_file;
    std::unique_ptr<RecoveryTimer> m_delay;
    int m_delayMs = defaultDelayMs;
    // One thread, so writes and removals keep their order.
    QThreadPool m_writer;
    // Bumped whenever the edit ends, so a write queued before that is dropped.
    std::atomic<quint64> m_generation{0};
    bool m_failureSaid = false;
};

} // namespace mirvano
