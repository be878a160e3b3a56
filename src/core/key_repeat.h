#pragma once

#include <cstdint>

namespace core {

// Recognises the repeats of a held key that arrive as a release followed by a press. The X11
// server repeats a held key that way, with both events carrying the same time stamp; the
// toolkit flags such a pair as a repeat only when the press is already queued when it handles
// the release, which a busy program often misses. A person cannot release and press a key
// again within the same millisecond, so a press with the key code and time stamp of the
// release just before it is a repeat.
class KeyRepeatTracker
{
public:
    void released(std::uint32_t code, std::uint64_t timestamp);
    // True when this press continues a held key. Any press forgets the last release.
    bool pressIsRepeat(std::uint32_t code, std::uint64_t timestamp);

private:
    bool m_hasRelease = false;
    std::uint32_t m_code = 0;
    std::uint64_t m_timestamp = 0;
};

} // namespace core
