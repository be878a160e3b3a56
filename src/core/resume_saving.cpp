/*
 * Decides whether a playback position is worth storing, by pure arithmetic that keeps no state, so
 * the caller has to measure the time since the last save.
 */
#include "core/resume_saving.h"

namespace core {

namespace {
constexpr qint64 kSecondUs = 1000000;
constexpr qint64 kUnsavedTailUs = 8 * kSecondUs;

bool outsideTail(qint64 positionUs, qint64 durationUs)
{
    return durationUs <= 0 || positionUs <= durationUs - kUnsavedTailUs;
}
} // namespace

bool resumeSaveDue(qint64 positionUs, qint64 durationUs, qint64 msSinceLastSave)
{
    // Integer division drops the fraction: 3999 ms counts as 3 and fails, 4000 ms passes.
    if (msSinceLastSave / 1000 <= 3)
        return false;
    if (positionUs / kSecondUs <= 2)
        return false;
    return outsideTail(positionUs, durationUs);
}

bool finalResumeSaveDue(qint64 positionUs, qint64 durationUs)
{
    if (positionUs / kSecondUs < 3)
        return false;
    return durationUs == 0 || positionUs < durationUs - kUnsavedTailUs;
}

} // namespace core
