#pragma once

namespace core {

// How long a live announcement card stays: its seconds, limited to 2 ... 300 s.
int liveCardShowMs(int secs);

// The pause before the next queued card: its gap, limited to 0 ... 120 s, but never under
// 250 ms so that one card visibly leaves before the next comes.
int liveCardGapMs(int gap);

} // namespace core
