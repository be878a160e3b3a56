/*
 * Translates between the media control bus and the player: status, seeks, volume, rate and file
 * addresses. The functions keep no state and change nothing themselves; they return a value or a
 * request kind for the caller to act on. Out-of-range input is clamped for volumes and relative
 * seeks, but refused for absolute positions and rates.
 */
#include "core/media_controls.h"

#include "core/native_name.h"

#include <QUrl>

#include <algorithm>
#include <cmath>
#include <limits>

namespace core::media_controls {

QString playbackStatus(bool hasMedia, bool playing, bool ended)
{
    if (!hasMedia || ended)
        return QStringLiteral("Stopped");
    return playing ? QStringLiteral("Playing") : QStringLiteral("Paused");
}

RelativeSeek relativeSeek(qint64 position, qint64 offset, qint64 duration)
{
    // A client may send any 64-bit offset: the sum saturates instead of wrapping (with the
    // position never negative, only a positive offset can overflow).
    constexpr qint64 kMax = std::numeric_limits<qint64>::max();
    position = std::max<qint64>(position, 0);
    // The room left is compared before adding, because the signed sum itself must not overflow.
    const qint64 target = offset > 0 && position > kMax - offset ? kMax : position + offset;
    if (target < 0)
        return {RelativeSeek::Kind::Seek, 0};
    // Landing exactly on the end already means Next. With a duration of 0 or less the end is
    // unknown, so the target has no upper limit but kMax.
    if (duration > 0 && target >= duration)
        return {RelativeSeek::Kind::Next, duration};
    return {RelativeSeek::Kind::Seek, target};
}

std::optional<qint64> absolutePosition(qint64 requested, qint64 duration)
{
    if (requested < 0 || requested > duration)
        return std::nullopt;
    return requested;
}

double busVolume(double screenVolume, bool muted)
{
    // The negated comparison also catches NaN, which would slip past a plain "<= 0" test.
    if (muted || !(screenVolume > 0))
        return 0.0;
    return std::min(screenVolume, 100.0) / 100.0;
}

double screenVolume(double busVolume)
{
    if (!(busVolume > 0)) // negative and NaN too
        return 0.0;
    return std::min(busVolume, 1.0) * 100.0;
}

RateRequest rateRequest(double rate, double minimum, double maximum)
{
    // Zero is tested first, since it would otherwise be ignored whenever minimum is above 0.
    if (rate == 0.0)
        return {RateRequest::Kind::Pause, 0.0};
    if (!std::isfinite(rate) || rate < minimum || rate > maximum)
        return {RateRequest::Kind::Ignore, rate};
    return {RateRequest::Kind::Set, rate};
}

std::optional<QString> localFileFromUri(const QString &uri)
{
    const QUrl url(uri);
    if (!url.isValid() || url.scheme() != u"file")
        return std::nullopt;
    const QString host = url.host();
    if (!host.isEmpty() && host.compare(u"localhost", Qt::CaseInsensitive) != 0)
        return std::nullopt;
    // The path stays percent-encoded, thus plain ASCII, until it is decoded to raw bytes; names
    // that are not valid UTF-8 would be lost in a QString decoded by QUrl.
    const QByteArray encoded = url.path(QUrl::FullyEncoded).toLatin1();
    if (!encoded.startsWith('/'))
        return std::nullopt;
    const QByteArray bytes = QByteArray::fromPercentEncoding(encoded);
    // A NUL would cut the name short on its way to the file system.
    if (bytes.contains('\0'))
        return std::nullopt;
    return decodeNativeName(bytes);
}

QString fileUri(const QString &path)
{
    // Escapes the name's native bytes but keeps "/", so "/a b" becomes "/a%20b" after the prefix.
    return QStringLiteral("file://") +
           QString::fromLatin1(encodeNativeName(path).toPercentEncoding("/"));
}

} // namespace core::media_controls
