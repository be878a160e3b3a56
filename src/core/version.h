#pragma once

#include <QString>

namespace core {

inline constexpr char16_t kAppVersion[] = u"1.3.8";
inline constexpr char16_t kAppTitle[] = u"Veltrix Player";
// The product's web site, opened from the title bar.
inline constexpr char16_t kWebsiteUrl[] = u"https://veltrix.example.com";

// Application version minus the given one, part by part: the difference of the first parts
// that differ (limited to the int range), 0 when equal. A part is its digits read as a
// number, 0 when it has none or too many; a missing part is 0.
int compareVersion(const QString &appVersion, const QString &other);

} // namespace core
