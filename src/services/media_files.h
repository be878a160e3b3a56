#pragma once

#include <QFuture>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// The disk questions of opening media: does a file exist, is a path a folder, which videos
// does a folder hold. A network or FUSE folder can take seconds to answer or hang, and a
// folder can hold a million entries, so they run on a pool of their own: a slow answer holds
// one of its threads, never the UI thread and never the pool that encodes pictures.
class MediaFiles
{
public:
    // A folder's video files in natural order, and where a given file stands among them.
    struct Listing
    {
        bool ok = false; // false when the folder could not be listed
        QStringList files;
        int index = -1; // the first entry that is the same path as the file asked about
    };

    static QFuture<bool> exists(const QString &path);
    static QFuture<bool> isFolder(const QString &path);
    // `file` may be empty; index is then -1.
    static QFuture<Listing> listFolder(const QString &folder, const QString &file = {});

    // What answers the questions on the worker; tests and benchmarks put a slowed disk here.
    struct Disk
    {
        std::function<bool(const QString &)> exists;
        std::function<bool(const QString &)> isFolder;
        std::function<QStringList(const QString &folder, bool *ok)> listVideoFiles;
    };
    static Disk systemDisk();
    // Set while no question is under way; none restores the system's disk.
    static void setDiskForTesting(std::optional<Disk> disk);
};
