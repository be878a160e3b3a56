#pragma once

#include <QFuture>
#include <QtConcurrent/QtConcurrentRun>

#include <utility>

class QThreadPool;

// The engine's command lock: one process-wide thread runs the engine commands of every
// PlayerService one at a time, in call order, so the UI thread never waits for the engine.
// Callers co_await the returned future; it resumes them on their own thread.
class EngineWorker
{
public:
    static QThreadPool *pool();

    template <typename F> static auto run(F &&f)
    {
        return QtConcurrent::run(pool(), std::forward<F>(f));
    }

    // Waits for the commands already queued (at process exit only).
    static void drain();
};
