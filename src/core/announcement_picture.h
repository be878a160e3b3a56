#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

namespace core {

// The largest picture an announcement may carry, embedded or downloaded.
inline constexpr qsizetype kMaxPictureBytes = 2 * 1024 * 1024;

// Where an announcement's picture comes from, read from its icon text.
struct AnnouncementPicture
{
    enum class Kind
    {
        None, // no picture, and no tile for it
        Data, // embedded: bytes (empty when tooLarge)
        Web,  // to download from url
    };
    Kind kind = Kind::None;
    QByteArray bytes;
    // Embedded content over kMaxPictureBytes: shown as an empty tile, never decoded.
    bool tooLarge = false;
    QUrl url;
};

// The trimmed icon text: "data:<anything>,<Base64>" is embedded (no comma or invalid Base64:
// none); a text starting with "http" is a web address; anything else is none.
AnnouncementPicture announcementPicture(const QString &icon);

} // namespace core
