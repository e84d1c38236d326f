#pragma once

#include <QObject>
#include <QTimer>

namespace mirvano {

// The one-shot timer the edit recovery waits on before it takes the card. Tests give one whose
// time they move by hand, so that when a write happens does not depend on the machine's speed.
class RecoveryTimer : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Emits timeout() once, milliseconds from now, unless stopped first; a start while running
    // starts it again.
    virtual void start(int milliseconds) = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;

Q_SIGNALS:
    void timeout();
};

// The timer of the event loop.
class EventLoopTimer final : public RecoveryTimer {
    Q_OBJECT
public:
    explicit EventLoopTimer(QObject* parent = nullptr);

    void start(int milliseconds) override;
    void stop() override;
    bool isActive() const override;

private:
    QTimer m_timer;
};

} // namespace mirvano
