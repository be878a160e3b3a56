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

} // namespace core
