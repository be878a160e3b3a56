#pragma once

#include <QtGlobal>

namespace core {

// When the position of the open file is stored so it can be resumed. Positions and durations
// in microseconds; a duration of 0 is unknown.

// While playing: at most every 4 s, from 3 s on, and never in the last 8 s of a file (it
// would reopen at its very end).
bool resumeSaveDue(qint64 positionUs, qint64 durationUs, qint64 msSinceLastSave);

// The last save when the screen closes ignores the 4 s throttle; the other rules hold.
bool finalResumeSaveDue(qint64 positionUs, qint64 durationUs);

} // namespace core
