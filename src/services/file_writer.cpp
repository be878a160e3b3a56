#include "services/file_writer.h"

#include "core/native_name.h"

#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#ifndef Q_OS_WIN
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

Q_LOGGING_CATEGORY(lcFiles, "veltrix.files")

// One thread, so writes of one file land in call order. Destroyed at exit after the writes
// already queued have finished.
struct WriterPool : QThreadPool
{
    WriterPool() { setMaxThreadCount(1); }
};
Q_GLOBAL_STATIC(WriterPool, writerPool)

} // namespace

bool FileWriter::writeNow(const QString &path, const QByteArray &bytes)
{
    const QFileInfo info(path);
    if (!QDir().mkpath(info.absolutePath()))
        return false;
    QSaveFile file(path);
    // Unbuffered, so that a full disk fails this write. Buffered, the bytes would reach the
    // disk only inside commit(), which does not notice that failure and would put a cut-off
    // file in place of the old one.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    // commit() flushes to disk before it renames the temporary file over the old one.
    return file.commit();
}

#ifndef Q_OS_WIN
namespace {

bool isLink(const QByteArray &path)
{
    struct stat st = {};
    return ::lstat(path.constData(), &st) == 0 && S_ISLNK(st.st_mode);
}

bool writeAll(int fd, const QByteArray &bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

// A new file in the target's folder, made by this call alone (O_EXCL: never an existing file
// or a link), with the permissions a new file of this user gets. Its name is short, so a long
// target name still has room.
int createPartFile(const QByteArray &folder, QByteArray *partName)
{
    for (int attempt = 0; attempt < 16; ++attempt) {
        *partName = folder + "/.veltrix-" +
                    QByteArray::number(QRandomGenerator::global()->generate64(), 16) + ".part";
        const int fd = ::open(partName->constData(),
                              O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

} // namespace
#endif

bool FileWriter::writeRefusingLinksNow(const QString &path, const QByteArray &bytes)
{
    const QFileInfo info(path);
    if (!QDir().mkpath(info.absolutePath()))
        return false;
#ifdef Q_OS_WIN
    // Creating links needs a privilege here; the name is checked, then written as usual.
    if (info.isSymLink()) {
        qCWarning(lcFiles) << "not writing through the link" << path;
        return false;
    }
    return writeNow(path, bytes);
#else
    const QByteArray target = core::encodeNativeName(info.absoluteFilePath());
    if (isLink(target)) {
        qCWarning(lcFiles) << "not writing through the link" << path;
        return false;
    }
    QByteArray part;
    const int fd = createPartFile(core::encodeNativeName(info.absolutePath()), &part);
    if (fd < 0) {
        qCWarning(lcFiles) << "cannot create a file in" << info.absolutePath()
                           << std::strerror(errno);
        return false;
    }
    const bool written = writeAll(fd, bytes) && ::fsync(fd) == 0;
    const int writeError = errno;
    const bool closed = ::close(fd) == 0;
    bool ok = false;
    if (!written || !closed) {
        qCWarning(lcFiles) << "cannot write" << path << std::strerror(writeError);
    } else if (isLink(target)) {
        // A link that appeared while the bytes were written is refused as well; one that
        // appears after this check is replaced by the rename, never followed.
        qCWarning(lcFiles) << "not writing through the link" << path;
    } else if (::rename(part.constData(), target.constData()) != 0) {
        qCWarning(lcFiles) << "cannot write" << path << std::strerror(errno);
    } else {
        ok = true;
    }
    if (!ok)
        ::unlink(part.constData());
    return ok;
#endif
}

QFuture<bool> FileWriter::writeRefusingLinks(const QString &path, const QByteArray &bytes)
{
    QThreadPool *pool = writerPool();
    return QtConcurrent::run(pool, &FileWriter::writeRefusingLinksNow, path, bytes);
}

QFuture<bool> FileWriter::write(const QString &path, const QByteArray &bytes)
{
    QThreadPool *pool = writerPool();
    return QtConcurrent::run(pool, &FileWriter::writeNow, path, bytes);
}

void FileWriter::waitForIdle()
{
    writerPool()->waitForDone();
}
