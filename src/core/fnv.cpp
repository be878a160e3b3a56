/*
 * Mixes in each UTF-16 unit whole, not bytewise; the unsigned product wraps modulo 2^32.
 */
#include "core/fnv.h"

#include <cstdint>

namespace core {

QString fnv1aHex(const QString &text)
{
    std::uint32_t hash = 0x811C9DC5u;
    for (const QChar c : text) {
        hash ^= c.unicode();
        hash *= 16777619u;
    }
    return QString::number(hash, 16);
}

} // namespace core
