#pragma once

#include <QByteArray>
#include <QFuture>
#include <QHash>
#include <QObject>
#include <QString>

class ThumbCacheEvents;

// Pictures of the frames the player showed, one PNG file per media path in the user's cache
// folder, named by the FNV-1a hash of the path exactly as given. No index and no expiry: a
// new picture of a path replaces its file; nothing is ever deleted.
class ThumbCache
{
public:
    // Where the picture of this path lives, whether or not it exists.
    static QString fileFor(const QString &path);
    // Writes the picture off the UI thread, creating the cache folder first; the future is
    // true once the bytes are on disk, false when the write failed (callers stay silent).
    // Each successful save is announced by events() on the UI thread.
    static QFuture<bool> save(const QString &path, const QByteArray &png);
    static QString _hash(const QString &text);
    static QString _dir();

    // Lives on the UI thread; tells views which picture was just rewritten.
    static ThumbCacheEvents *events();
};

class ThumbCacheEvents : public QObject
{
    Q_OBJECT

public:
    // Successful saves of this path since the program started: a view puts it into the
    // picture's address so the rewritten file is read again instead of the cached image.
    int revision(const QString &path) const { return m_revisions.value(path); }
    // Successful saves of any path.
    int total() const { return m_total; }

    void markSaved(const QString &path);

Q_SIGNALS:
    void saved(const QString &path);

private:
    QHash<QString, int> m_revisions;
    int m_total = 0;
};
