/*
 * Serves cached thumbnails to QML through image addresses that hold a revision and the encoded
 * media path. pictureUrl builds such an address; requestImage takes it apart, finds the cache file
 * and decodes it within fixed limits. The revision only makes the address differ after a save, and
 * the reader skips it. Saves announced by ThumbCache::events() are passed on as signals, so that
 * bindings ask for a new address.
 */
#include "services/thumb_cache_qml.h"

#include "services/outside_picture.h"
#include "services/thumb_cache.h"

#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QQmlEngine>

using namespace Qt::StringLiterals;

namespace {
Q_LOGGING_CATEGORY(lcThumbs, "veltrix.thumbs")

// A frame of the largest videos, as the engine's own grab gives it, still fits.
constexpr qint64 kMaxFileBytes = 96 * 1024 * 1024;
constexpr outside_picture::Limits kLimits{16384, 512};

// The URL alphabet has no slash, so the first slash in an id ends the revision.
constexpr auto kPathEncoding = QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals;

// The path's UTF-16 units as they are: a name that is not valid UTF-8 on disk holds lone
// surrogates, which a UTF-8 round trip would replace.
QByteArray pathBytes(const QString &path)
{
    // Two bytes per unit: a path of 10 units gives 20 bytes, which is why requestImage refuses an
    // odd count.
    return QByteArray(reinterpret_cast<const char *>(path.utf16()), path.size() * 2);
}
QString pathOf(const QByteArray &bytes)
{
    return QString(reinterpret_cast<const QChar *>(bytes.constData()), bytes.size() / 2);
}
} // namespace

ThumbImageProvider::ThumbImageProvider()
    : QQuickImageProvider(QQuickImageProvider::Image,
                          QQuickImageProvider::ForceAsynchronousImageLoading)
{}

QImage ThumbImageProvider::requestImage(const QString &id, QSize *size, const QSize &requestedSize)
{
    // On a little-endian machine, the id 3/YQBiAA has its slash at 1, and the rest decodes to the
    // four bytes of the path "ab".
    const qsizetype slash = id.indexOf(u'/');
    const auto decoded = QByteArray::fromBase64Encoding(
        id.mid(slash + 1).toLatin1(), kPathEncoding | QByteArray::AbortOnBase64DecodingErrors);
    if (slash < 0 || !decoded || decoded.decoded.size() % 2 != 0)
        return {};
    QFile file(ThumbCache::fileFor(pathOf(decoded.decoded)));
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxFileBytes) {
        qCWarning(lcThumbs) << "thumbnail not readable:" << file.fileName() << file.errorString();
        return {};
    }
    QString error;
    const QImage image =
        outside_picture::decode(file.read(kMaxFileBytes), requestedSize, &error, kLimits);
    if (image.isNull())
        qCWarning(lcThumbs) << "thumbnail not shown:" << file.fileName() << error;
    if (size)
        *size = image.size();
    return image;
}

ThumbCacheQml *ThumbCacheQml::create(QQmlEngine *engine, QJSEngine *)
{
    // Added once per engine, which then owns the provider.
    if (!engine->imageProvider(ThumbImageProvider::kId))
        engine->addImageProvider(ThumbImageProvider::kId, new ThumbImageProvider);
    return new ThumbCacheQml(nullptr);
}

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
    return pictureUrl(path);
}

QUrl ThumbCacheQml::pictureUrl(const QString &path)
{
    const int revision = ThumbCache::events()->revision(path);
    return QUrl(u"image://"_s + ThumbImageProvider::kId + u'/' + QString::number(revision) + u'/' +
                QString::fromLatin1(pathBytes(path).toBase64(kPathEncoding)));
}

bool ThumbCacheQml::exists(const QString &path) const
{
    return QFileInfo::exists(ThumbCache::fileFor(path));
}
