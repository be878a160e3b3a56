// Engine rebuilds in a row: switching hardware decoding replaces the whole engine, and a long
// session may do that many times. Prints the process's threads, open descriptors and resident
// memory before the first rebuild and after 10 and 50 of them, each time after the retired
// engines had their time to shut down.
// Usage: bench_services_rebuilds [MEDIA_FILE] ; without a file the engine runs empty.
#include "screen_test_set.h"
#include "screens/player_screen_state.h"
#include "services/preference_store.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTimer>

#include <QCoro/QCoroTask>

#include <cstdio>
#include <functional>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

constexpr int kSettleMs = 8000; // retired engines are destroyed 5 s after their last command

int entries(const char *folder)
{
    return int(QDir(QString::fromLatin1(folder))
                   .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System)
                   .size());
}

long residentKib()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

void spin(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

bool spinUntil(const std::function<bool()> &done, int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > ms)
            return false;
        spin(20);
    }
    return true;
}

// Heap bytes in use (glibc's count, free blocks excluded): unlike the resident size it does not
// include memory the allocator keeps for later.
long heapKib()
{
#ifdef __GLIBC__
    const struct mallinfo2 info = mallinfo2();
    return long((info.uordblks + info.hblkhd) / 1024);
#else
    return -1;
#endif
}

void report(const char *when, int rebuilds)
{
    std::printf("%-16s rebuilds %3d  threads %3d  fds %4d  rss %7ld KiB  heap in use %7ld KiB\n",
                when, rebuilds, entries("/proc/self/task"), entries("/proc/self/fd"), residentKib(),
                heapKib());
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("VELTRIX_AUDIO_OUTPUT"))
        qputenv("VELTRIX_AUDIO_OUTPUT", "null");
    QGuiApplication app(argc, argv);
    const QString media =
        argc > 1 ? QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath() : QString();

    QTemporaryDir prefs;
    PreferenceStore::setLocationForTesting(prefs.path());
    {
        ScreenTestSet set;
        PlayerScreenState screen(set.dependencies());
        screen.initState();
        if (!spinUntil([&] { return !screen.reloading(); }, 10000)) {
            std::fprintf(stderr, "the engine never started\n");
            return 1;
        }
        if (!media.isEmpty()) {
            QCoro::waitFor(screen.openFileAsync(media));
            if (!spinUntil([&] { return screen.playing() && screen.durationUs() > 0; }, 10000)) {
                std::fprintf(stderr, "%s did not play\n", qPrintable(media));
                return 1;
            }
        }
        spin(kSettleMs);
        report("before", 0);

        QElapsedTimer clock;
        clock.start();
        for (int i = 1; i <= 50; ++i) {
            QCoro::waitFor(screen.settingsHwAccelChangedAsync(i % 2 == 1));
            if (i == 10 || i == 50) {
                const qint64 took = clock.elapsed();
                report("just after", i);
                spin(kSettleMs);
                report("after settling", i);
                std::printf("%-16s %lld ms per rebuild\n", "", took / (i == 10 ? 10 : 40));
                clock.restart();
            }
        }
        if (!media.isEmpty() && !(screen.hasMedia() && screen.playing()))
            std::printf("warning: the file is no longer playing after the rebuilds\n");
        screen.dispose();
    }
    spin(kSettleMs);
    report("screen closed", 50);
    return 0;
}
