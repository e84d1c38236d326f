#pragma once

#include <QObject>
#include <QString>
#include <QThreadPool>
#include <QTimer>

#include <atomic>

namespace mirvano {

class CardSession;
enum class CardMode;

// Keeps the card being edited in a recovery file beside the card file, so that a crash, a power
// cut or a killed session does not lose it. A moment after the last change the card's fields are
// taken and written on a thread of its own, so that typing never waits for the disk. Leaving edit
// mode ("Tallenna", "Peruuta", closing) removes the file; nothing of it reaches the card file.
class EditRecovery final : public QObject {
    Q_OBJECT
public:
    static constexpr int defaultDelayMs = 2000;

    EditRecovery(CardSession& session, QString recoveryFile, QObject* parent = nullptr);
    ~EditRecovery() override;
    Q_DISABLE_COPY_MOVE(EditRecovery)

    QString recoveryFile() const { return m_file; }
    // How long after the last change the card is written.
    void setDelay(int milliseconds);
    bool isPending() const { return m_delay.isActive(); }

    // A change to the card being edited: the card is written once the changes pause.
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
    QTimer m_delay;
    // One thread, so writes and removals keep their order.
    QThreadPool m_writer;
    // Bumped whenever the edit ends, so a write queued before that is dropped.
    std::atomic<quint64> m_generation{0};
    bool m_failureSaid = false;
};

} // namespace mirvano
