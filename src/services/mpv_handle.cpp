#include "services/mpv_handle.h"

#include "services/engine_worker.h"

#include <QCoreApplication>
#include <QList>
#include <QTimer>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {
QList<MpvHandlePtr> &pending()
{
    static QList<MpvHandlePtr> list;
    return list;
}
} // namespace

MpvHandle::~MpvHandle()
{
    if (!m_handle)
        return;
    mpv_terminate_destroy(m_handle);
#ifdef __GLIBC__
    // The engine's threads leave their freed buffers in the allocator's per-thread pools, which
    // are not given back to the system on their own: every engine rebuild would add a few
    // megabytes to the resident size. Hand the free pages back now.
    malloc_trim(0);
#endif
}

void MpvHandle::destroyLater(std::shared_ptr<MpvHandle> handle, int delayMs)
{
    if (!handle)
        return;
    pending().append(handle);
    MpvHandle *raw = handle.get();
    QTimer::singleShot(delayMs, QCoreApplication::instance(), [raw] {
        auto &list = pending();
        for (qsizetype i = 0; i < list.size(); ++i) {
            if (list.at(i).get() == raw) {
                MpvHandlePtr last = list.takeAt(i);
                EngineWorker::run([h = std::move(last)]() mutable { h.reset(); });
                return;
            }
        }
    });
}

void MpvHandle::destroyPendingNow()
{
    pending().clear();
    EngineWorker::drain();
}
