#include "core/desktop_entry.h"

namespace core {

const QStringList &videoMimeTypes()
{
    static const QStringList types = {
        QStringLiteral("video/mp4"),                        // mp4, m4v
        QStringLiteral("video/x-m4v"),                      // m4v (older)
        QStringLiteral("video/x-matroska"),                 // mkv
        QStringLiteral("video/x-msvideo"),                  // avi
        QStringLiteral("video/avi"),                        // avi (alias)
        QStringLiteral("video/vnd.avi"),                    // avi (registered name)
        QStringLiteral("video/quicktime"),                  // mov
        QStringLiteral("video/x-ms-wmv"),                   // wmv
        QStringLiteral("video/x-flv"),                      // flv
        QStringLiteral("video/webm"),                       // webm
        QStringLiteral("video/mpeg"),                       // mpg, mpeg, vob
        QStringLiteral("video/3gpp"),                       // 3gp
        QStringLiteral("video/mp2t"),                       // ts
        QStringLiteral("video/ogg"),                        // ogv
        QStringLiteral("application/vnd.rn-realmedia"),     // rm, rmvb
        QStringLiteral("application/vnd.rn-realmedia-vbr"), // rmvb (older)
    };
    return types;
}

} // namespace core
