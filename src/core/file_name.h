#pragma once

#include <QString>

namespace core {

// The parts of a media file's name as the playlist shows them. The name is the text after the
// last '/' or '\'; its extension is the text after the name's last '.', unless that dot is the
// name's first character (".hidden" has no extension).

// "film" for "/videos/film.mkv", "a.tar" for "a.tar.mkv", ".hidden" for ".hidden".
QString fileStem(const QString &path);
// "mkv" for "/videos/film.mkv" (as written, without the dot); empty when there is none.
QString fileExtension(const QString &path);

} // namespace core
