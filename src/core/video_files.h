#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

namespace core {

// The 16 video extensions, lower case, without the dot, in their fixed order.
const QStringList &videoExtensions();

// True when the text after the last '.' of the path, lower-cased, is one of the video
// extensions. A path without a '.' is never a video.
bool isVideoFile(const QString &path);

// The local path of the first of the urls (a drop from the file manager) whose name has a
// video extension in any letter case, in their order; empty when there is none.
QString firstVideoOf(const QList<QUrl> &urls);

// Name filters for a file dialog ("*.mp4", "*.mkv", ...).
QStringList videoNameFilters();

// Lists the video files (not subfolders; links to files count) of a folder, sorted in natural
// order of their lower-cased names, as absolute paths: the folder as given (made absolute
// when relative), "/" and the name. A name is a video when the text after its last '.' is
// a video extension in any case; a name that only starts with '.' has no extension. Names
// that are not valid UTF-8 are kept (see native_name.h). ok is set to false when the folder
// cannot be listed.
QStringList listVideoFiles(const QString &folder, bool *ok = nullptr);

} // namespace core
