#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <optional>

namespace core {

// The picture formats decoded from outside data (announcement pictures, thumbnails): PNG, JPEG,
// GIF and WebP, told apart by their first bytes, as Qt's reader names them ("png", "jpeg",
// "gif", "webp"). Anything else (SVG, whose parse and render time no size check bounds, and
// every other format an image plugin may offer) gives none.
std::optional<QByteArray> pictureFormat(QByteArrayView head);

// Whether every chunk of a PNG fits in the bytes there are. The PNG decoder allocates a chunk's
// whole declared length before it reads it, so a few bytes that claim a 2 GB text chunk would
// take that much memory for nothing. A file cut off between two chunks still fits.
bool pngChunksFit(QByteArrayView png);

} // namespace core
