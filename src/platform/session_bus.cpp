/*
 * Keeps one lazily started future in a function-local static behind a mutex and hands out copies
 * of it.
 */
#include "platform/session_bus.h"

#include <QDBusConnection>
#include <QDBusError>
#include <QLoggingCategory>
#include <QMutex>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

Q_LOGGING_CATEGORY(lcSessionBus, "veltrix.bus", QtInfoMsg)

QFuture<bool> SessionBus::connection()
{
    static QMutex mutex;
    static QFuture<bool> attempt;
    QMutexLocker lock(&mutex);
    // A default-constructed QFuture is not valid, so the first call starts the work; a failed
    // attempt stays valid and is not repeated.
    if (!attempt.isValid()) {
        attempt = QtConcurrent::run(QThreadPool::globalInstance(), [] {
            const QDBusConnection bus = QDBusConnection::sessionBus();
            if (!bus.isConnected())
                qCDebug(lcSessionBus) << "no session bus:" << bus.lastError().message();
            return bus.isConnected();
        });
    }
    return attempt;
}
