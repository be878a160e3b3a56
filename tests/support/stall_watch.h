#pragma once

// How long the UI thread's event loop stops: a thread of its own posts a call to it every
// 2 ms and measures how late the call runs. Time in which the UI thread was ready to run but
// waited for a CPU (a loaded machine) is not counted: what remains is the UI thread's own work
// or its blocking, the stall the program is to blame for.

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QMetaObject>
#include <QThread>

#include <atomic>
#include <chrono>
#include <memory>

#include <unistd.h>

// The longest stop a test accepts. Sanitized builds run the UI thread's own work several
// times slower; a blocking read (a second, here) still shows far above their bound.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr double kStallLimitMs = 250;
#else
inline constexpr double kStallLimitMs = 50;
#endif

class StallWatch : public QThread
{
public:
    // Watches the thread that constructs it (the UI thread).
    StallWatch() : m_uiTid(::gettid()), m_target(std::make_unique<QObject>()) {}
    ~StallWatch() override { finish(); }
    StallWatch(const StallWatch &) = delete;
    StallWatch &operator=(const StallWatch &) = delete;

    // Starts watching once the first ping has been answered (call on the UI thread).
    void begin()
    {
        start();
        answerPings(1);
    }
    // Stops watching after answering the ping under way, which may be the one that measures
    // the latest stall; the figures stay readable.
    void finish()
    {
        if (isRunning())
            answerPings(1);
        m_stop = true;
        wait();
    }
    double longestMs() const { return double(m_longestNs.load()) / 1e6; }
    // The same with the waits for a CPU counted in.
    double longestWallMs() const { return double(m_longestWallNs.load()) / 1e6; }

protected:
    void run() override
    {
        while (!m_stop) {
            const qint64 sent = now();
            const qint64 queuedAtSend = runQueueNs();
            auto answered = std::make_shared<std::atomic<bool>>(false);
            QMetaObject::invokeMethod(
                m_target.get(),
                [this, sent, queuedAtSend, answered] {
                    const qint64 wall = now() - sent;
                    const qint64 late = wall - (runQueueNs() - queuedAtSend);
                    if (late > m_longestNs)
                        m_longestNs = late;
                    if (wall > m_longestWallNs)
                        m_longestWallNs = wall;
                    ++m_answers;
                    answered->store(true);
                },
                Qt::QueuedConnection);
            while (!answered->load() && !m_stop)
                QThread::usleep(500);
            QThread::usleep(2000);
        }
    }

private:
    void answerPings(int count)
    {
        const int until = m_answers + count;
        const qint64 deadline = now() + qint64(5e9);
        while (m_answers < until && now() < deadline)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    static qint64 now()
    {
        return std::chrono::duration_cast<std::chrono::nanoseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }
    // Time the UI thread has spent runnable but waiting for a CPU (the scheduler's figures).
    qint64 runQueueNs() const
    {
        QFile f(QStringLiteral("/proc/self/task/%1/schedstat").arg(m_uiTid));
        if (!f.open(QIODevice::ReadOnly))
            return 0;
        return f.readAll().split(' ').value(1).toLongLong();
    }

    const pid_t m_uiTid;
    std::unique_ptr<QObject> m_target;
    std::atomic<bool> m_stop = false;
    std::atomic<qint64> m_longestNs = 0;
    std::atomic<qint64> m_longestWallNs = 0;
    std::atomic<int> m_answers = 0;
};
