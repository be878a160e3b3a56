/*
 * Derives the process's age by subtracting its start time from the current time, both on one time
 * base: time since boot on Linux, system time on Windows. Any other system leaves the age at zero.
 */
#include "app/process_age.h"

#include "core/process_start.h"

#include <QFile>
#include <QLoggingCategory>

#include <algorithm>

#ifdef Q_OS_LINUX
#include <ctime>
#include <unistd.h>
#endif
#ifdef Q_OS_WIN
#include <windows.h>
#endif

Q_LOGGING_CATEGORY(lcProcessAge, "veltrix.app", QtInfoMsg)

using namespace Qt::StringLiterals;

std::chrono::milliseconds processAge()
{
    qint64 ms = 0;
#if defined(Q_OS_LINUX)
    QFile stat(u"/proc/self/stat"_s);
    const std::optional<qint64> ticks =
        stat.open(QIODevice::ReadOnly) ? core::processStartTicks(stat.readAll()) : std::nullopt;
    // Linux counts the start from boot with suspended time included, which CLOCK_BOOTTIME matches
    // and CLOCK_MONOTONIC does not.
    timespec now{};
    const long perSecond = sysconf(_SC_CLK_TCK);
    if (!ticks || perSecond <= 0 || clock_gettime(CLOCK_BOOTTIME, &now) != 0) {
        qCDebug(lcProcessAge) << "the process's start time is unknown";
        return {};
    }
    // At 100 ticks per second, start tick 12345 is 123450 ms; a clock at 123.700 s then gives 250
    // ms.
    ms = qint64(now.tv_sec) * 1000 + now.tv_nsec / 1000000 - *ticks * 1000 / perSecond;
#elif defined(Q_OS_WIN)
    FILETIME created{}, exited{}, kernel{}, user{}, now{};
    if (!GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user)) {
        qCDebug(lcProcessAge) << "the process's start time is unknown";
        return {};
    }
    GetSystemTimeAsFileTime(&now);
    const auto value = [](const FILETIME &t) {
        return (qint64(t.dwHighDateTime) << 32 | t.dwLowDateTime) / 10000; // 100 ns units
    };
    ms = value(now) - value(created);
#endif
    // A clock that went back, or a start read wrong, counts as just started.
    return std::chrono::milliseconds(std::clamp<qint64>(ms, 0, 60 * 1000));
}
