#pragma once

#include <mpv/client.h>

#include <memory>

// Shared owner of one engine instance. The service, the video surface's renderer and the
// delayed destroyer each hold a reference; the engine is destroyed when the last one goes,
// which is always after the render context has been freed.
class MpvHandle
{
public:
    explicit MpvHandle(mpv_handle *h) : m_handle(h) {}
    ~MpvHandle();
    MpvHandle(const MpvHandle &) = delete;
    MpvHandle &operator=(const MpvHandle &) = delete;

    mpv_handle *get() const { return m_handle; }

    // Keeps the engine alive for a grace period after its service is gone, then destroys it
    // on the engine worker so the UI thread never waits for the engine to shut down.
    static void destroyLater(std::shared_ptr<MpvHandle> handle, int delayMs);
    // Destroys everything still waiting (process exit).
    static void destroyPendingNow();

private:
    mpv_handle *m_handle;
};

using MpvHandlePtr = std::shared_ptr<MpvHandle>;
