#pragma once

#include <QCoreApplication>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <QCoro/QCoroTask>

#include <chrono>
#include <coroutine>
#include <memory>

// co_await nextEmission(sender, &Sender::signal[, timeout]) waits for the next emission of a
// signal, for the time-out, or for the sender's destruction, whichever comes first, and yields
// true when the signal came. A destroyed sender ends the wait too, so no coroutine frame is
// left waiting for good: after the wait, a coroutine checks that what it uses is still alive.
//
// This is the wait to use instead of qCoro(sender, &Sender::signal): the installed QCoro
// queues every emission to its wait object, so a second emission (or one that crosses the
// time-out) that is still queued when the wait has ended resumes a finished coroutine, a
// crash. Here every emission and the time-out only mark one shared record; the coroutine is
// resumed once, from the event loop (never inside the sender's emission), and a wait that
// ended or was destroyed ignores all later calls.
template <typename Sender, typename Signal> class SignalWait
{
    struct State
    {
        std::coroutine_handle<> waiting;
        bool finished = false;
        bool emitted = false;
        QMetaObject::Connection signal;
        QMetaObject::Connection destroyed;
        QTimer timer;
    };

public:
    SignalWait(Sender *sender, Signal signal, std::chrono::milliseconds timeout)
        : m_sender(sender), m_signal(signal), m_timeout(timeout), m_state(std::make_shared<State>())
    {}
    // Copies share one wait (GCC 12 copies the object that a coroutine stores in a local).
    SignalWait(const SignalWait &) = default;
    SignalWait &operator=(const SignalWait &) = delete;
    ~SignalWait()
    {
        if (m_state.use_count() == 1)
            release(*m_state);
    }

    bool await_ready() const noexcept { return m_sender.isNull(); }
    void await_suspend(std::coroutine_handle<> waiting)
    {
        State &state = *m_state;
        state.waiting = waiting;
        const std::weak_ptr<State> weak = m_state;
        // The timer is the receiver: an emission on another thread is queued to the waiting
        // one and dropped with the record. On the waiting thread the call is direct and only
        // marks the record and schedules the resumption.
        state.signal = QObject::connect(m_sender.data(), m_signal, &state.timer,
                                        [weak](auto &&...) { finish(weak, true); });
        state.destroyed = QObject::connect(m_sender.data(), &QObject::destroyed, &state.timer,
                                           [weak] { finish(weak, false); });
        if (m_timeout.count() >= 0) {
            state.timer.setSingleShot(true);
            QObject::connect(&state.timer, &QTimer::timeout, [weak] { finish(weak, false); });
            state.timer.start(m_timeout);
        }
    }
    bool await_resume() const noexcept { return m_state->emitted; }

private:
    static void release(State &state)
    {
        QObject::disconnect(state.signal);
        QObject::disconnect(state.destroyed);
        state.timer.stop();
    }

    static void finish(const std::weak_ptr<State> &weak, bool emitted)
    {
        const std::shared_ptr<State> state = weak.lock();
        if (!state || state->finished)
            return;
        state->finished = true;
        state->emitted = emitted;
        release(*state);
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [weak] {
                // Still waiting: the coroutine (and with it this wait) has not been destroyed.
                if (const std::shared_ptr<State> alive = weak.lock())
                    alive->waiting.resume();
            },
            Qt::QueuedConnection);
    }

    QPointer<Sender> m_sender;
    Signal m_signal;
    std::chrono::milliseconds m_timeout;
    std::shared_ptr<State> m_state;
};

template <typename Sender, typename Signal>
SignalWait<Sender, Signal>
nextEmission(Sender *sender, Signal signal,
             std::chrono::milliseconds timeout = std::chrono::milliseconds(-1))
{
    return SignalWait<Sender, Signal>(sender, signal, timeout);
}

// co_await emissionsUntil(sender, &Sender::signal, limit, done) waits while done() is false,
// checking it again after every emission, for at most `limit` in all; it also ends when the
// sender is destroyed. done() must itself check that what it reads is still alive.
template <typename Sender, typename Signal, typename Done>
QCoro::Task<> emissionsUntil(Sender *sender, Signal signal, std::chrono::milliseconds limit,
                             Done done)
{
    const QPointer<Sender> alive(sender);
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (alive && !done()) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            co_return;
        auto next = nextEmission(alive.data(), signal, left);
        co_await next;
    }
}
