#include "app/dropped_files.h"

#include "core/path_rules.h"
#include "core/video_files.h"

DroppedFiles::DroppedFiles(QObject *parent) : QObject(parent) {}

QString DroppedFiles::firstVideo(const QList<QUrl> &urls) const
{
    for (const QUrl &url : urls) {
        if (!url.isLocalFile())
            continue;
        const QString path = url.toLocalFile();
        if (core::isVideoFile(core::lastPathSegment(path)))
            return path;
    }
    return {};
}
