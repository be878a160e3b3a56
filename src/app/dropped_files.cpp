#include "app/dropped_files.h"

#include "core/native_name.h"
#include "core/path_rules.h"
#include "core/video_files.h"

DroppedFiles::DroppedFiles(QObject *parent) : QObject(parent) {}

QString DroppedFiles::firstVideoOf(const QList<QUrl> &urls)
{
    for (const QUrl &url : urls) {
        // Byte for byte as the file system spells the name (see native_name.h).
        const std::optional<QString> path = core::localFileOfUrl(url);
        if (path && core::isVideoFile(core::lastPathSegment(*path)))
            return *path;
    }
    return {};
}
