// Waiting for a signal from a coroutine: one resumption per wait, whatever the sender does
// after the wait has ended.
#include "services/signal_wait.h"

#include <QElapsedTimer>
#include <QTest>

#include <QCoro/QCoroTask>

#include <memory>

using namespace std::chrono_literals;

class Pulse : public QObject
{
    Q_OBJECT
Q_SIGNALS:
    void beat();
    void value(qint64 v);
};

namespace {
// Waits `rounds` times in a row; counts the resumptions.
QCoro::Task<> waitRounds(Pulse *pulse, int rounds, std::chrono::milliseconds timeout, int *resumed,
                         int *emitted)
{
    for (int i = 0; i < rounds; ++i) {
        auto wait = nextEmission(pulse, &Pulse::beat, timeout);
        const bool came = co_await wait;
        ++*resumed;
        if (came)
            ++*emitted;
    }
}
} // namespace

class SignalWaitTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Several emissions in one go end one wait each and no more; the next wait in the same
    // coroutine takes only an emission that comes after it began.
    void burstOfEmissions()
    {
        Pulse pulse;
        int resumed = 0, emitted = 0;
        auto task = waitRounds(&pulse, 2, -1ms, &resumed, &emitted);
        for (int i = 0; i < 5; ++i)
            Q_EMIT pulse.beat();
        QTest::qWait(50);
        QCOMPARE(resumed, 1);
        Q_EMIT pulse.beat();
        Q_EMIT pulse.beat();
        QTRY_COMPARE(resumed, 2);
        QCOMPARE(emitted, 2);
        QTest::qWait(50);
        QCOMPARE(resumed, 2);
    }

    // The time-out ends the wait; an emission right after it (or crossing it) changes
    // nothing.
    void timeoutThenEmission()
    {
        Pulse pulse;
        int resumed = 0, emitted = 0;
        auto task = waitRounds(&pulse, 1, 30ms, &resumed, &emitted);
        QTest::qWait(30);
        Q_EMIT pulse.beat();
        QTRY_COMPARE(resumed, 1);
        Q_EMIT pulse.beat();
        QTest::qWait(80);
        QCOMPARE(resumed, 1);
        QVERIFY(task.isReady());
    }

    // A sender that goes away ends the wait once, without an emission, and later from the
    // event loop rather than inside the sender's destructor.
    void senderDestroyed()
    {
        auto pulse = std::make_unique<Pulse>();
        int resumed = 0, emitted = 0;
        auto task = waitRounds(pulse.get(), 1, -1ms, &resumed, &emitted);
        pulse.reset();
        QCOMPARE(resumed, 0);
        QTRY_VERIFY(task.isReady());
        QCOMPARE(resumed, 1);
        QCOMPARE(emitted, 0);
    }

    // Signals with arguments.
    void signalWithArguments()
    {
        Pulse pulse;
        bool came = false;
        auto task = [](Pulse *p, bool *out) -> QCoro::Task<> {
            auto wait = nextEmission(p, &Pulse::value, 1000ms);
            *out = co_await wait;
        }(&pulse, &came);
        Q_EMIT pulse.value(42);
        QTRY_VERIFY(came);
    }

    // Waiting until a condition holds: it is checked before the first emission and after
    // every one; the limit counts for the whole wait, not per emission; a destroyed sender
    // ends it.
    void emissionsUntilACondition()
    {
        auto pulse = std::make_unique<Pulse>();
        qint64 last = 0;
        QObject::connect(pulse.get(), &Pulse::value, [&last](qint64 v) { last = v; });
        auto atLeast = [&](qint64 wanted, std::chrono::milliseconds limit) {
            return emissionsUntil(pulse.get(), &Pulse::value, limit,
                                  [&last, wanted] { return last >= wanted; });
        };

        auto already = atLeast(0, 10s);
        QVERIFY(already.isReady());

        auto third = atLeast(3, 10s);
        for (qint64 v = 1; v <= 2; ++v) {
            Q_EMIT pulse->value(v);
            QTest::qWait(20);
            QVERIFY(!third.isReady());
        }
        Q_EMIT pulse->value(3);
        QTRY_VERIFY(third.isReady());

        // Emissions that keep coming without the condition do not stretch the limit.
        auto never = atLeast(100, 150ms);
        QElapsedTimer clock;
        clock.start();
        while (!never.isReady() && clock.elapsed() < 5000) {
            Q_EMIT pulse->value(4);
            QTest::qWait(20);
        }
        QVERIFY(never.isReady());

        auto gone = atLeast(100, 10s);
        pulse.reset();
        QTRY_VERIFY(gone.isReady());
    }
};

QTEST_GUILESS_MAIN(SignalWaitTest)
#include "tst_signal_wait.moc"
