/*
 * Builds a screenshot's file name from the video title and a time that the caller supplies.
 */
#include "core/screenshot_name.h"

namespace core {

QString screenshotStamp(const QDateTime &local)
{
    // Hyphens separate the time parts too, because Windows forbids colons in file names.
    return local.toString(QStringLiteral("yyyy-MM-dd-HH-mm-ss"));
}

QString screenshotFileName(const QString &title, const QDateTime &local)
{
    QString base = QStringLiteral("frame");
    if (!title.isEmpty()) {
        const qsizetype dot = title.lastIndexOf(u'.');
        // Only the last dot cuts: "a.b.mkv" gives "a.b".
        base = dot < 0 ? title : title.left(dot);
    }
    return base + u'_' + screenshotStamp(local) + QLatin1String(".png");
}

} // namespace core
