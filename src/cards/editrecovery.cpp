/*
 * Follows the session's signals: a change starts the delay, its end takes the fields on this
 * object's thread, and the pool writes them. Leaving edit mode stops the delay, raises the
 * generation and queues the file's removal. A write still queued then finds its number out of date
 * and does nothing, while one already running is followed by the removal.
 */
#include "cards/editrecovery.h"

#include "cards/cardsession.h"
#include "cards/recoveryfile.h"
#include "cards/recoverytimer.h"

#include <QDir>
#include <QFile>

namespace mirvano {

EditRecovery::EditRecovery(CardSession& session, QString recoveryFile, std::unique_ptr<RecoveryTimer> timer,
                           QObject* parent)
    : QObject(parent), m_session(session), m_file(std::move(recoveryFile)),
      m_delay(timer ? std::move(timer) : std::make_unique<EventLoopTimer>())
{
    m_writer.setMaxThreadCount(1);
    connect(m_delay.get(), &RecoveryTimer::timeout, this, &EditRecovery::writeNow);
    connect(&session, &CardSession::modeChanged, this, [this](CardMode mode) { followMode(mode); });
    connect(&session, &CardSession::shownValueChanged, this, &EditRecovery::noteChange);
}

EditRecovery::~EditRecovery()
{
    // Queued tasks use m_file and m_generation, so they must end before the members go.
    m_writer.waitForDone();
}

void EditRecovery::setDelay(int milliseconds)
{
    m_delayMs = milliseconds;
}

bool EditRecovery::isPending() const
{
    return m_delay->isActive();
}

// With the default delay, a change at 0 ms starts it, one at 300 ms joins it, and both are taken
// at 400 ms.
void EditRecovery::noteChange()
{
    // A running delay is not started again: a change is never kept waiting by the ones after it.
    if (m_session.isEditing() && !m_delay->isActive())
        m_delay->start(m_delayMs);
}

void EditRecovery::writeNow()
{
    m_delay->stop();
    if (!m_session.isEditing())
        return;
    KeptCard card;
    // The session holds an absolute path; the recovery file keeps it cleaned.
    card.cardFilePath = QDir::cleanPath(m_session.cardFilePath());
    // In any editing mode but EditingCard the row id is kept as 0, wherever the navigator stands.
    card.rowId = m_session.mode() == CardMode::EditingCard ? m_session.navigator().currentRowId() : 0;
    card.fields = m_session.shownFields();
    const quint64 generation = m_generation.load();
    m_writer.start([this, generation, card = std::move(card)] {
        if (generation != m_generation.load())
            return;
        QString error;
        if (RecoveryFile::write(m_file, card, &error)) {
            // Posted back so that m_failureSaid is touched only on this object's thread; a success
            // lets the next failure be told again.
            QMetaObject::invokeMethod(this, [this] { m_failureSaid = false; });
            return;
        }
        QMetaObject::invokeMethod(this, [this, error] {
            if (!m_failureSaid)
                Q_EMIT writeFailed(error);
            m_failureSaid = true;
        });
    });
}

void EditRecovery::followMode(CardMode mode)
{
    if (isEditingMode(mode))
        return;
    m_delay->stop();
    queueRemoval();
}

void EditRecovery::queueRemoval()
{
    ++m_generation;
    m_writer.start([file = m_file] { QFile::remove(file); });
}

void EditRecovery::waitForWrites()
{
    m_writer.waitForDone();
}

void EditRecovery::finish()
{
    m_delay->stop();
    queueRemoval();
    m_writer.waitForDone();
}

} // namespace mirvano
