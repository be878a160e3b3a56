#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

// Decodes a picture that came from outside the program (a feed, a file in a cache folder):
// only PNG, JPEG, GIF and WebP, chosen by the bytes themselves and never by whichever image
// plugin claims them (SVG and the rest are refused), no side longer than the limit, under an
// allocation limit, and no larger than needed to cover `requested` (when it is valid).
// A null image and a reason in *error when the picture is refused or unreadable.
namespace outside_picture {

inline constexpr int kMaxSide = 4096;
inline constexpr int kAllocationLimitMiB = 64;

struct Limits
{
    int maxSide = kMaxSide;
    int allocationLimitMiB = kAllocationLimitMiB;
};

QImage decode(const QByteArray &bytes, const QSize &requested, QString *error, Limits limits = {});

} // namespace outside_picture
