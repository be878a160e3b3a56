#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

// The thumbnail cache for QML views (the playlist drawer). A picture that is rewritten gets a
// new address from urlFor, so an Image bound to it loads the new file while it still shows
// the old one, instead of keeping its cached image or going blank. A binding follows saves by
// reading `version`:
//     source: ThumbCache.version >= 0 && ThumbCache.exists(path) ? ThumbCache.urlFor(path) : icon
class ThumbCacheQml : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(ThumbCache)
    QML_SINGLETON
    // Bumped by every saved picture; bindings that read it are evaluated again.
    Q_PROPERTY(int version READ version NOTIFY versionChanged)

public:
    explicit ThumbCacheQml(QObject *parent = nullptr);

    int version() const;

    // The cache file of a media path, as a local path.
    Q_INVOKABLE QString fileFor(const QString &path) const;
    // The cache file as a file address carrying the path's revision ("?v=2" after two saves).
    Q_INVOKABLE QUrl urlFor(const QString &path) const;
    Q_INVOKABLE bool exists(const QString &path) const;

Q_SIGNALS:
    void versionChanged();
    // The picture of this media path was just written.
    void saved(const QString &path);
};
