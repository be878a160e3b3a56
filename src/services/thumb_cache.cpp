/*
 * Maps a media path to a PNG file named by its hash and writes pictures there through FileWriter.
 * The continuation of a save runs in the context of the events object, so the revision counters
 * change on that object's thread, and only after a successful write.
 */
#include "services/thumb_cache.h"

#include "core/fnv.h"
#include "services/file_writer.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

QString ThumbCache::_hash(const QString &text)
{
    return core::fnv1aHex(text);
}

QString ThumbCache::_dir()
{
    QString base = qEnvironmentVariable("LOCALAPPDATA");
    if (base.isEmpty()) {
#ifdef Q_OS_WIN
        base = QDir::tempPath();
#else
        // The user's own cache: in a shared temporary folder other users could plant files.
        base = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
        if (base.isEmpty())
            base = QDir::home().filePath(u".cache"_s);
#endif
    }
    return QDir(QDir(base).filePath(u"VeltrixPlayer"_s)).filePath(u"thumbs"_s);
}

QString ThumbCache::fileFor(const QString &path)
{
    return QDir(_dir()).filePath(_hash(path) + u".png"_s);
}

QFuture<bool> ThumbCache::save(const QString &path, const QByteArray &png)
{
    QFuture<bool> written = FileWriter::write(fileFor(path), png);
    return written.then(events(), [path](bool ok) {
        if (ok)
            events()->markSaved(path);
        return ok;
    });
}

ThumbCacheEvents *ThumbCache::events()
{
    // Created on first use on the UI thread and kept for the life of the process.
    static ThumbCacheEvents *instance = [] {
        // Moving it to the application's thread makes the continuations of save run there even
        // when the first call came from another one.
        auto *events = new ThumbCacheEvents;
        if (QCoreApplication *app = QCoreApplication::instance())
            events->moveToThread(app->thread());
        return events;
    }();
    return instance;
}

void ThumbCacheEvents::markSaved(const QString &path)
{
    // Both counters go up before the signal, so a slot that asks for the revision or the total
    // gets the new value.
    ++m_revisions[path];
    ++m_total;
    Q_EMIT saved(path);
}
