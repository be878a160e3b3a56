#pragma once

#include <QSet>

// Keeps the display awake while anyone holds a request. Owners are only compared, never
// dereferenced. The platform's own mechanism is asked asynchronously; failures are silent.
class WakeLock
{
public:
    virtual ~WakeLock() = default;

    void setHeld(const void *owner, bool held);
    bool isHeld() const { return !m_owners.isEmpty(); }

    static WakeLock *instance();
    // Tests put a double in place; pass nullptr to restore the platform's lock.
    static void setInstance(WakeLock *lock);

protected:
    virtual void inhibit() = 0;
    virtual void uninhibit() = 0;

private:
    QSet<const void *> m_owners;
};
