#include "services/engine_worker.h"

#include <QThreadPool>

QThreadPool *EngineWorker::pool()
{
    static QThreadPool *p = [] {
        auto *pool = new QThreadPool;
        pool->setMaxThreadCount(1);
        // Keep the thread: commands come in bursts during playback.
        pool->setExpiryTimeout(-1);
        pool->setObjectName(QStringLiteral("engine-commands"));
        return pool;
    }();
    return p;
}

void EngineWorker::drain()
{
    pool()->waitForDone();
}
