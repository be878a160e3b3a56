// Opening a file in a folder of 100,000 entries whose listing is slowed on purpose (a network
// share answering late): the longest stop of the UI thread's event loop while the file opens
// and its folder is listed, and the time until the playlist shows. The listing, the natural
// order and finding the file in the list run on a worker; the UI thread only takes the result.
// Usage: bench_services_folder_open [MEDIA_FILE] ; the file is copied into the folder and
// opened (without one, an empty file stands in: the engine refuses it, the open completes).
#include "screen_test_set.h"
#include "screens/player_screen_state.h"
#include "services/media_files.h"
#include "services/preference_store.h"
#include "stall_watch.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <QCoro/QCoroTask>

#include <atomic>
#include <cstdio>
#include <functional>

#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int kEntries = 100000;
// What the slow share adds to the listing.
constexpr int kSlowMs = 500;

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
        spin(5);
    }
    return true;
}

// Seven names in eight are videos, of the shapes real folders hold.
QByteArray entryName(int i)
{
    switch (i % 8) {
    case 0:
        return QByteArray("Show Name S") + QByteArray::number(i % 12) + "E" +
               QByteArray::number(i) + " 1080p.mkv";
    case 1:
        return "ep" + QByteArray::number(i) + ".MP4";
    case 2:
        return "IMG_20240501_" + QByteArray::number(i) + ".mov";
    case 3:
        return "notes " + QByteArray::number(i) + ".txt";
    case 4:
        return "Clip " + QByteArray::number(i) + " - part 2.avi";
    case 5:
        return "rec-" + QByteArray::number(i) + "12345678901234567890.ts";
    case 6:
        return "Lecture" + QByteArray::number(i) + "_v2.m4v";
    default:
        return "episode " + QByteArray::number(i) + ".webm";
    }
}

bool makeFolder(const QString &folder)
{
    const QByteArray base = QFile::encodeName(folder) + '/';
    for (int i = 0; i < kEntries; ++i) {
        const int fd = ::open((base + entryName(i)).constData(), O_WRONLY | O_CREAT, 0644);
        if (fd < 0)
            return false;
        ::close(fd);
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("VELTRIX_AUDIO_OUTPUT"))
        qputenv("VELTRIX_AUDIO_OUTPUT", "null");
    QGuiApplication app(argc, argv);

    QTemporaryDir prefs;
    QTemporaryDir folder;
    if (!makeFolder(folder.path())) {
        std::fprintf(stderr, "cannot create the benchmark folder\n");
        return 1;
    }
    const QString file = folder.filePath(QStringLiteral("target episode.mkv"));
    if (argc > 1)
        QFile::copy(QString::fromLocal8Bit(argv[1]), file);
    else
        QFile(file).open(QIODevice::WriteOnly);

    std::atomic<qint64> listingMs = 0;
    MediaFiles::Disk slow = MediaFiles::systemDisk();
    slow.listVideoFiles = [real = slow.listVideoFiles, &listingMs](const QString &f, bool *ok) {
        QElapsedTimer took;
        took.start();
        QThread::msleep(kSlowMs);
        QStringList files = real(f, ok);
        listingMs = took.elapsed();
        return files;
    };
    MediaFiles::setDiskForTesting(slow);

    PreferenceStore::setLocationForTesting(prefs.path());
    int status = 0;
    {
        ScreenTestSet set;
        PlayerScreenState screen(set.dependencies());
        screen.initState();
        // The start's own work (engine, preferences) is not what is measured.
        spin(2000);

        qint64 shownMs = -1;
        QElapsedTimer clock;
        QObject watching;
        QObject::connect(screen.playlist()->model(), &PlaylistModel::modelReset, &watching, [&] {
            if (shownMs < 0 && screen.playlist()->paths().size() > 1)
                shownMs = clock.elapsed();
        });
        StallWatch watch;
        watch.begin();
        spin(100);
        clock.start();
        screen.openFile(file);
        const bool shown = spinUntil([&] { return shownMs >= 0; }, 60000);
        spin(100);
        watch.finish();
        if (!shown) {
            std::fprintf(stderr, "the playlist never showed\n");
            status = 1;
        } else {
            std::printf("folder-entries %d\nplaylist-entries %lld\nplaylist-index %d\n"
                        "listing-ms %lld (of which %d ms the slowed share)\n"
                        "playlist-shown-ms %lld\n"
                        "ui-longest-stall-ms %.1f\nui-longest-stall-with-cpu-waits-ms %.1f\n",
                        kEntries, qint64(screen.playlist()->paths().size()),
                        screen.playlist()->index(), qint64(listingMs), kSlowMs, shownMs,
                        watch.longestMs(), watch.longestWallMs());
        }
        screen.dispose();
    }
    MediaFiles::setDiskForTesting(std::nullopt);
    spin(500);
    return status;
}
