#pragma once

#include <QStringList>

namespace core {

// The name of the program's desktop entry (org.veltrix.Player.desktop), which is also its
// AppStream id and the name of its icon in the icon theme.
inline constexpr char16_t kDesktopEntryId[] = u"org.veltrix.Player";

// The media types of the video files the player opens (see video_files.h): the standard type
// of every video extension and the older aliases that desktops still hand out for some of
// them. The desktop entry, the AppStream metadata and the media-player bus interface
// announce exactly this list.
const QStringList &videoMimeTypes();

} // namespace core
