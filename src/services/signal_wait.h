#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <QCoro/QCoroSignal>
#include <QCoro/QCoroTask>

#include <chrono>

// Fires once, however often it is asked to.
class SignalLatch : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    void fire(bool bySignal)
    {
        if (m_fired)
            return;
        m_fired = true;
        m_bySignal = bySignal;
        Q_EMIT fired();
    }
    bool bySignal() const { return m_bySignal; }

Q_SIGNALS:
    void fired();

private:
    bool m_fired = false;
    bool m_bySignal = false;
};

// Waits for the next emission of a signal, at most the time-out (none: no limit), or until the
// sender is destroyed; true when the signal came. Use this rather than qCoro(sender, signal)
// for a signal that may be emitted twice before the event loop turns: QCoro 0.8 queues every
// emission to its awaiter and resumes the waiting coroutine again from the second one, after
// that coroutine has moved on (a crash).
template <typename Sender, typename Signal>
QCoro::Task<bool> nextEmission(Sender *sender, Signal signal,
                               std::chrono::milliseconds timeout = std::chrono::milliseconds(-1))
{
    SignalLatch latch;
    QPointer<QObject> alive(sender);
    if (!alive)
        co_return false;
    QObject::connect(sender, signal, &latch, [&latch] { latch.fire(true); });
    QObject::connect(sender, &QObject::destroyed, &latch, [&latch] { latch.fire(false); });
    QTimer timer;
    if (timeout.count() >= 0) {
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, &latch, [&latch] { latch.fire(false); });
        timer.start(timeout);
    }
    auto fired = qCoro(&latch, &SignalLatch::fired);
    co_await fired;
    co_return latch.bySignal();
}
