#include "services/file_writer.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

namespace {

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

QFuture<bool> FileWriter::write(const QString &path, const QByteArray &bytes)
{
    QThreadPool *pool = writerPool();
    return QtConcurrent::run(pool, &FileWriter::writeNow, path, bytes);
}

void FileWriter::waitForIdle()
{
    writerPool()->waitForDone();
}
