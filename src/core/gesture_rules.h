#pragma once

#include <QString>
#include <QtGlobal>

namespace core {

// Double tap: -1 left band seek, +1 right band seek, 0 the middle band (fullscreen), already
// mirrored for right to left.
int doubleTapSeekSign(double x, double width, bool rtl);

enum class PanMode
{
    Undecided,
    Seek,
    Volume,
    Brightness
};

// Deciding the drag mode from the offset: 14 px dead zone, horizontal wins only when
// |dx| > |dy|; vertical drags started right of the middle control the volume.
PanMode decidePanMode(double dx, double dy, double startX, double width);

// Seek target of a horizontal drag in ms, limited to 0 ... durationMs.
qint64 dragSeekTargetMs(qint64 startMs, double dx, double width, qint64 durationMs, bool rtl);

// Level after a vertical drag: volume 0 ... 100 (130 points over the full height),
// brightness 0 ... 1 (1.3 over the full height). dy grows downwards.
double dragVolume(double startVolume, double dy, double height);
double dragBrightness(double startBrightness, double dy, double height);

// Fast-play direction for a pointer at x: +1 from the middle rightwards, mirrored in rtl.
int fastDirForDx(double x, double width, bool rtl);

// Engine brightness -100 ... 100 from the 0 ... 1 interface scale.
int engineBrightness(double brightness);

// Text of the top time display while dragging: "01:10 / 02:00   (+00:10)".
QString dragSeekFlash(qint64 targetMs, qint64 startMs, qint64 durationMs);

} // namespace core
