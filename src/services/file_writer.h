#pragma once

#include <QByteArray>
#include <QFuture>
#include <QString>

// Writes whole files (screenshots, thumbnails) on one background thread, in call order, so
// the UI thread never waits for the disk and a later write of a file always lands last.
class FileWriter
{
public:
    // Creates the file's folder with its parents, writes the bytes beside the file, flushes
    // them to disk and renames them over it. True when the file holds the bytes; on failure
    // the previous file (or none) stays and no partial file is left.
    static QFuture<bool> write(const QString &path, const QByteArray &bytes);

    // The same on the calling thread (for a thread that owns its own writes).
    static bool writeNow(const QString &path, const QByteArray &bytes);

    // As write, for folders that others may write to: never writes through a symbolic link.
    // A link at the name fails the write, and the link and whatever it points to stay as they
    // are. The bytes go to a new file in the same folder, which then replaces the name, so a
    // link planted meanwhile is replaced rather than followed.
    static QFuture<bool> writeRefusingLinks(const QString &path, const QByteArray &bytes);
    static bool writeRefusingLinksNow(const QString &path, const QByteArray &bytes);

    // Waits for the writes queued so far (tests, process exit).
    static void waitForIdle();
};
