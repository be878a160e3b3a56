/*
 * Keeps only the latest release, which the next press uses up whether it matches or not; code 0
 * never counts as a repeat.
 */
#include "core/key_repeat.h"

namespace core {

void KeyRepeatTracker::released(std::uint32_t code, std::uint64_t timestamp)
{
    m_hasRelease = true;
    m_code = code;
    m_timestamp = timestamp;
}

bool KeyRepeatTracker::pressIsRepeat(std::uint32_t code, std::uint64_t timestamp)
{
    const bool repeat = m_hasRelease && code != 0 && code == m_code && timestamp == m_timestamp;
    m_hasRelease = false;
    return repeat;
}

} // namespace core
