/*
 * Turns pointer positions and drag offsets into seek targets, levels, directions and display text.
 * Each drag result is the start value plus the offset passed in, then clamped, so nothing
 * accumulates here between calls. Horizontal results are mirrored for right to left; vertical ones
 * are not.
 */
#include "core/gesture_rules.h"

#include "core/time_text.h"

#include <algorithm>
#include <cmath>

namespace core {

namespace {

constexpr double kDeadZone = 14.0;

QString fmtMs(qint64 ms)
{
    return formatTime(ms * 1000);
}

} // namespace

int doubleTapSeekSign(double x, double width, bool rtl)
{
    const int mirror = rtl ? -1 : 1;
    if (x < 0.35 * width)
        return -mirror;
    if (x > 0.65 * width)
        return mirror;
    return 0;
}

PanMode decidePanMode(double dx, double dy, double startX, double width)
{
    if (std::abs(dx) < kDeadZone && std::abs(dy) < kDeadZone)
        return PanMode::Undecided;
    if (std::abs(dx) > std::abs(dy))
        return PanMode::Seek;
    return startX > width / 2 ? PanMode::Volume : PanMode::Brightness;
}

qint64 dragSeekTargetMs(qint64 startMs, double dx, double width, qint64 durationMs, bool rtl)
{
    // Without a duration (or a surface) there is nothing to map the drag onto.
    if (durationMs <= 0 || !(width > 0))
        return startMs;
    // Dragging 100 px right across 400 px in a 120000 ms file adds 30000 ms; in rtl it subtracts
    // them.
    const double offset = (rtl ? -dx : dx) / width * double(durationMs);
    const double target = std::round(double(startMs) + offset);
    return qint64(std::clamp(target, 0.0, double(durationMs)));
}

double dragVolume(double startVolume, double dy, double height)
{
    // Upward drags have negative dy, hence the subtraction: from 50, 100 px up on a height of 500
    // gives 76.
    const double v = height > 0 ? startVolume - dy / height * 130.0 : startVolume;
    return std::clamp(v, 0.0, 100.0);
}

double dragBrightness(double startBrightness, double dy, double height)
{
    const double b = height > 0 ? startBrightness - dy / height * 1.3 : startBrightness;
    return std::clamp(b, 0.0, 1.0);
}

int fastDirForDx(double x, double width, bool rtl)
{
    const int dir = x >= width / 2 ? 1 : -1;
    return rtl ? -dir : dir;
}

int engineBrightness(double brightness)
{
    // The middle, 0.5, is neutral and gives 0; 0.75 gives 50.
    return int(std::lround((std::clamp(brightness, 0.0, 1.0) - 0.5) * 200.0));
}

QString dragSeekFlash(qint64 targetMs, qint64 startMs, qint64 durationMs)
{
    const QChar sign = targetMs < startMs ? QChar(u'\u2212') : QChar(u'+');
    return fmtMs(targetMs) + QLatin1String(" / ") + fmtMs(durationMs) + QLatin1String("   (") +
           sign + fmtMs(std::abs(targetMs - startMs)) + u')';
}

} // namespace core
