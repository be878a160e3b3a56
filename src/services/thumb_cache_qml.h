#pragma once

#include <QObject>
#include <QQuickImageProvider>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

// The thumbnail cache for QML views (the playlist drawer). A picture that is rewritten gets a
// new address from urlFor, so an Image bound to it loads the new file while it still shows
// the old one, instead of keeping its cached image or going blank. A binding follows saves by
// reading `version`:
//     source: ThumbCache.version >= 0 && ThumbCache.exists(path) ? ThumbCache.urlFor(path) : icon
class QQmlEngine;
class QJSEngine;

class ThumbCacheQml : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(ThumbCache)
    QML_SINGLETON
    // Bumped by every saved picture; bindings that read it are evaluated again.
    Q_PROPERTY(int version READ version NOTIFY versionChanged)

public:
    // The engine's instance; it also gives the engine the picture reader behind urlFor.
    // (The constructor takes an argument so that QML makes the instance here.)
    static ThumbCacheQml *create(QQmlEngine *engine, QJSEngine *);
    explicit ThumbCacheQml(QObject *parent);

    int version() const;

    // The cache file of a media path, as a local path.
    Q_INVOKABLE QString fileFor(const QString &path) const;
    // The picture's address for an Image, carrying the path's revision (it changes with every
    // save). It is read by the thumbnail reader, which decodes PNG, JPEG, GIF and WebP only:
    // the cache folder may be one that others can write to, and an SVG or another format
    // placed there is not decoded.
    Q_INVOKABLE QUrl urlFor(const QString &path) const;
    // urlFor for C++ models; the addresses are read once the QML singleton exists.
    static QUrl pictureUrl(const QString &path);
    Q_INVOKABLE bool exists(const QString &path) const;

Q_SIGNALS:
    void versionChanged();
    // The picture of this media path was just written.
    void saved(const QString &path);
};

// Reads the thumbnail of a media path for urlFor's addresses ("image://thumb/<revision>/<path in
// Base64url>"). Only the cache file of that path is ever read.
class ThumbImageProvider : public QQuickImageProvider
{
public:
    static inline const QString kId = QStringLiteral("thumb");
    ThumbImageProvider();
    QImage requestImage(const QString &id, QSize *size, const QSize &requestedSize) override;
};
