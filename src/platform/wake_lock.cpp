/*
 * Tracks a set of owners and calls the platform hook only when the set turns from empty to
 * non-empty or back. On Windows the hook sets the thread's execution state directly; elsewhere it
 * sends D-Bus calls and keeps the returned cookie, which the later release must present. Flags
 * track a request on its way, so holds and releases made meanwhile are settled when the answer
 * comes.
 */
#include "platform/wake_lock.h"

#include "platform/session_bus.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingReply>

#include <QCoro/QCoroDBusPendingCall>
#include <QCoro/QCoroFuture>
#include <QCoro/QCoroTask>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

void WakeLock::setHeld(const void *owner, bool held)
{
    // With owners A and B, adding A inhibits, adding B and removing A do nothing, and removing B
    // uninhibits. Repeating an add or remove changes nothing.
    const bool before = isHeld();
    if (held)
        m_owners.insert(owner);
    else
        m_owners.remove(owner);
    if (isHeld() != before)
        isHeld() ? inhibit() : uninhibit();
}

namespace {

#ifdef Q_OS_WIN
class PlatformWakeLock final : public WakeLock
{
protected:
    void inhibit() override
    {
        // ES_CONTINUOUS keeps the state until the next such call; uninhibit() passes it alone,
        // which clears both requirements.
        SetThreadExecutionState(ES_CONTINUOUS | ES_DISPLAY_REQUIRED | ES_SYSTEM_REQUIRED);
    }
    void uninhibit() override { SetThreadExecutionState(ES_CONTINUOUS); }
};
#else
// The freedesktop screen saver interface, asked without waiting: a missing session bus or
// service only means the screen saver is not held off.
class PlatformWakeLock final : public WakeLock
{
protected:
    void inhibit() override
    {
        m_wanted = true;
        // A request already granted or still on its way serves this hold too; a second one would
        // overwrite the cookie needed to release the first.
        if (m_cookie || m_pending)
            return;
        m_pending = true;
        askToInhibit();
    }
    void uninhibit() override
    {
        m_wanted = false;
        if (m_pending || !m_cookie)
            return;
        QDBusMessage call = QDBusMessage::createMethodCall(
            QStringLiteral("org.freedesktop.ScreenSaver"),
            QStringLiteral("/org/freedesktop/ScreenSaver"),
            QStringLiteral("org.freedesktop.ScreenSaver"), QStringLiteral("UnInhibit"));
        call << m_cookie;
        m_cookie = 0;
        QDBusConnection::sessionBus().asyncCall(call, 5000);
    }

private:
    // The lock lives as long as the program, so nothing here can outlive it.
    QCoro::Task<> askToInhibit()
    {
        auto connecting = SessionBus::connection();
        const bool connected = co_await connecting;
        if (!connected) {
            m_pending = false;
            co_return;
        }
        QDBusMessage call = QDBusMessage::createMethodCall(
            QStringLiteral("org.freedesktop.ScreenSaver"),
            QStringLiteral("/org/freedesktop/ScreenSaver"),
            QStringLiteral("org.freedesktop.ScreenSaver"), QStringLiteral("Inhibit"));
        call << QStringLiteral("Veltrix Player") << QStringLiteral("Playing video");
        auto asked = QDBusConnection::sessionBus().asyncCall(call, 5000);
        const QDBusMessage answer = co_await asked;
        const QDBusPendingReply<uint> reply = answer;
        // Cleared before the check below, since uninhibit() returns early while a request is
        // pending and the cookie would stay held.
        m_pending = false;
        if (!reply.isError())
            m_cookie = reply.value();
        // Released while the request was on its way: give the hold back at once.
        if (!m_wanted)
            uninhibit();
    }

    uint m_cookie = 0;
    bool m_pending = false;
    bool m_wanted = false;
};
#endif

WakeLock *&current()
{
    static WakeLock *lock = nullptr;
    return lock;
}

} // namespace

WakeLock *WakeLock::instance()
{
    if (!current()) {
        static PlatformWakeLock platform;
        current() = &platform;
    }
    return current();
}

void WakeLock::setInstance(WakeLock *lock)
{
    current() = lock;
}
