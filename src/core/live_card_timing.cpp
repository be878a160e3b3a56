/*
 * Clamps the seconds before multiplying, so the conversion to milliseconds cannot overflow.
 */
#include "core/live_card_timing.h"

#include <algorithm>

namespace core {

int liveCardShowMs(int secs)
{
    return std::clamp(secs, 2, 300) * 1000;
}

int liveCardGapMs(int gap)
{
    return std::max(250, std::clamp(gap, 0, 120) * 1000);
}

} // namespace core
