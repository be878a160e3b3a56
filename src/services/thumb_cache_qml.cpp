#include "services/thumb_cache_qml.h"

#include "services/thumb_cache.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

ThumbCacheQml::ThumbCacheQml(QObject *parent) : QObject(parent)
{
    connect(ThumbCache::events(), &ThumbCacheEvents::saved, this, [this](const QString &path) {
        Q_EMIT saved(path);
        Q_EMIT versionChanged();
    });
}

int ThumbCacheQml::version() const
{
    return ThumbCache::events()->total();
}

QString ThumbCacheQml::fileFor(const QString &path) const
{
    return ThumbCache::fileFor(path);
}

QUrl ThumbCacheQml::urlFor(const QString &path) const
{
    QUrl url = QUrl::fromLocalFile(ThumbCache::fileFor(path));
    if (const int revision = ThumbCache::events()->revision(path); revision > 0)
        url.setQuery(u"v="_s + QString::number(revision));
    return url;
}

bool ThumbCacheQml::exists(const QString &path) const
{
    return QFileInfo::exists(ThumbCache::fileFor(path));
}
