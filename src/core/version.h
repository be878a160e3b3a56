#pragma once

#include <QString>

namespace core {

inline constexpr char16_t kAppVersion[] = u"1.3.8";
inline constexpr char16_t kAppTitle[] = u"Veltrix Player";

// Application version minus the given one, part by part; 0 when equal.
int compareVersion(const QString &appVersion, const QString &other);

} // namespace core
