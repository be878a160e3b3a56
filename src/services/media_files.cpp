#include "services/media_files.h"

#include "core/native_name.h"
#include "core/path_rules.h"
#include "core/video_files.h"

#include <QFileInfo>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

namespace {

QThreadPool *pool()
{
    static QThreadPool *p = [] {
        auto *pool = new QThreadPool;
        // A few hung folders still leave room for the next question.
        pool->setMaxThreadCount(4);
        pool->setObjectName(QStringLiteral("media-files"));
        return pool;
    }();
    return p;
}

std::optional<MediaFiles::Disk> &injected()
{
    static std::optional<MediaFiles::Disk> disk;
    return disk;
}

// Taken on the calling thread: the worker uses its own copy.
MediaFiles::Disk disk()
{
    return injected().value_or(MediaFiles::systemDisk());
}

} // namespace

MediaFiles::Disk MediaFiles::systemDisk()
{
    return {
        [](const QString &path) { return core::isExistingFile(path); },
        [](const QString &path) { return QFileInfo(path).isDir(); },
        [](const QString &folder, bool *ok) { return core::listVideoFiles(folder, ok); },
    };
}

void MediaFiles::setDiskForTesting(std::optional<Disk> disk)
{
    injected() = std::move(disk);
}

QFuture<bool> MediaFiles::exists(const QString &path)
{
    return QtConcurrent::run(pool(), [d = disk(), path] { return d.exists(path); });
}

QFuture<bool> MediaFiles::isFolder(const QString &path)
{
    return QtConcurrent::run(pool(), [d = disk(), path] { return d.isFolder(path); });
}

QFuture<MediaFiles::Listing> MediaFiles::listFolder(const QString &folder, const QString &file)
{
    return QtConcurrent::run(pool(), [d = disk(), folder, file] {
        Listing listing;
        listing.files = d.listVideoFiles(folder, &listing.ok);
        // Comparing the opened file with every entry costs as much as the listing in a large
        // folder: it is done here too.
        if (listing.ok && !file.isEmpty()) {
            for (qsizetype i = 0; i < listing.files.size(); ++i) {
                if (core::samePath(listing.files.at(i), file)) {
                    listing.index = int(i);
                    break;
                }
            }
        }
        return listing;
    });
}
