/*
 * Maps a media path to its thumbnail file and relays save notices to QML as a signal. instance()
 * gives the object constructed last, or null before the first.
 */
#include "app/thumb_cache_standin.h"

#include "core/fnv.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
ThumbCacheStandIn *g_instance = nullptr;
}

ThumbCacheStandIn::ThumbCacheStandIn(QObject *parent) : QObject(parent)
{
    g_instance = this;
}

ThumbCacheStandIn *ThumbCacheStandIn::instance()
{
    return g_instance;
}

QString ThumbCacheStandIn::pathFor(const QString &path)
{
    // The variable wins on any system where it is set.
    QString base = qEnvironmentVariable("LOCALAPPDATA");
    if (base.isEmpty())
        base = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    // Hashing the path gives a flat file name without separators.
    return QDir(base).filePath(QStringLiteral("VeltrixPlayer/thumbs/")) + core::fnv1aHex(path) +
           QStringLiteral(".png");
}

bool ThumbCacheStandIn::exists(const QString &path) const
{
    return QFileInfo::exists(fileFor(path));
}

void ThumbCacheStandIn::notifySaved(const QString &path)
{
    Q_EMIT saved(path);
}
