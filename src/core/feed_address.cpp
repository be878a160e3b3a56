/*
 * Picks the announcement feed's address and rules on which addresses may be fetched. The rule
 * resolves the override again through feedAddress, so both work from the same trimmed, strictly
 * parsed address.
 */
#include "core/feed_address.h"

#include <QStringList>

namespace core {

namespace {

bool isLoopbackHost(const QString &host)
{
    if (host == u"localhost" || host == u"::1")
        return true;
    const QStringList parts = host.split(u'.');
    if (parts.size() != 4)
        return false;
    for (const QString &part : parts) {
        bool ok = false;
        const int n = part.toInt(&ok, 10);
        if (!ok || n < 0 || n > 255 || part.size() > 3)
            return false;
    }
    return parts.first().toInt() == 127;
}

} // namespace

QUrl feedAddress(const QString &override)
{
    const QString text = override.trimmed();
    return QUrl(text.isEmpty() ? QString::fromUtf16(kFeedAddress) : text, QUrl::StrictMode);
}

bool isFetchableFeedAddress(const QUrl &url, const QString &override)
{
    if (!url.isValid() || url.isRelative() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme();
    if (scheme == u"https")
        return true;
    if (scheme != u"http" || override.trimmed().isEmpty())
        return false;
    // A missing port counts as 80 below: localhost matches localhost:80 but not localhost:8080.
    const QUrl given = feedAddress(override);
    // QUrl keeps schemes and host names in lower case and IPv6 addresses in their shortest
    // form, so equal places compare equal.
    return given.isValid() && given.scheme() == u"http" && isLoopbackHost(given.host()) &&
           url.host() == given.host() && url.port(80) == given.port(80);
}

} // namespace core
