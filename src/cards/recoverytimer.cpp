/*
 * Wraps a QTimer and passes its timeout on as the base class's signal.
 */
#include "cards/recoverytimer.h"

namespace mirvano {

EventLoopTimer::EventLoopTimer(QObject* parent) : RecoveryTimer(parent)
{
    // QTimer repeats by default; timeout() must come once per start.
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &RecoveryTimer::timeout);
}

void EventLoopTimer::start(int milliseconds)
{
    m_timer.start(milliseconds);
}

void EventLoopTimer::stop()
{
    m_timer.stop();
}

bool EventLoopTimer::isActive() const
{
    return m_timer.isActive();
}

} // namespace mirvano
