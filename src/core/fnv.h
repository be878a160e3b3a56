#pragma once

#include <QString>

namespace core {

// 32-bit FNV-1a over the UTF-16 code units, lower-case hex without leading zeros.
QString fnv1aHex(const QString &text);

} // namespace core
