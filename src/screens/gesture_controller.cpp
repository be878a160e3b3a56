/*
 * Turns pointer input on the picture into engine calls, requests to the host and HUD texts. A drag
 * runs panStart, panUpdate, panEnd: the start stores the values of that moment, the first decisive
 * update fixes the mode, and the end hands the result to the host. A long press runs through
 * startFast and stopFast, which share m_fastDir and the saved rate and playing state, while a
 * timer steps backward play. The engine is fetched from the host whenever it is needed and tested
 * for null, so no pointer to it is kept between events.
 */
#include "screens/gesture_controller.h"

#include "core/time_text.h"
#include "screens/gesture_feedback.h"
#include "services/player_service.h"
#include "services/prefs_service.h"
#include "services/video_controller.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {
constexpr int kDoubleTapSeekSeconds = 10;
constexpr qint64 kUsPerMs = 1000;
constexpr int kFastTickMs = 80;
constexpr double kFastFactor = 2.0;
constexpr double kFastRateMin = 0.1;
constexpr double kFastRateMax = 8.0;

QString percent(double value)
{
    return QString::number(std::lround(value)) + u'%';
}

QString volumeIcon(double volume)
{
    // Volume runs on a scale where 100 is the full HUD level: 0 gives the off icon, 39.9 the low
    // one and 40 the high one.
    if (volume <= 0)
        return u"volume_off"_s;
    return volume < 40 ? u"volume_down"_s : u"volume_up"_s;
}

QString brightnessIcon(double brightness)
{
    // Brightness is a fraction, unlike the volume: 0.33 is low, 0.5 medium and 0.67 already high.
    if (brightness < 0.34)
        return u"brightness_low"_s;
    return brightness < 0.67 ? u"brightness_medium"_s : u"brightness_high"_s;
}
} // namespace

GestureController::GestureController(GestureHost &host, QObject *parent)
    : QObject(parent), m_host(host), m_feedback(new GestureFeedback(this))
{
    m_fastTimer.setInterval(kFastTickMs);
    connect(&m_fastTimer, &QTimer::timeout, this, &GestureController::fastTick);
}

// The gate for drags and long presses. tap() and doubleTap() test just the lock and the mounted
// flag, so they still act on an ended video or beside an open playlist.
bool GestureController::allowed(const GestureHost::Snapshot &screen) const
{
    return screen.hasMedia && !screen.ended && !screen.playlistOpen && !screen.locked;
}

int GestureController::fastDirFor(double x, double width) const
{
    return core::fastDirForDx(x, width, m_host.gestureSnapshot().rtl);
}

void GestureController::tap()
{
    const GestureHost::Snapshot screen = m_host.gestureSnapshot();
    if (screen.locked || !screen.mounted)
        return;
    if (screen.hasMedia) {
        if (PlayerService *svc = m_host.gestureService())
            svc->playPause();
    } else {
        m_host.gestureOpenFile();
    }
}

void GestureController::doubleTapDown(double x, double y)
{
    m_lastTapPos = QPointF(x, y);
}

// Relies on doubleTapDown having stored the position, since the call itself brings just the width.
// Without media or a stored position there is nothing to seek by, so it toggles fullscreen, as it
// does for the middle band, where the sign is 0.
void GestureController::doubleTap(double width)
{
    const GestureHost::Snapshot screen = m_host.gestureSnapshot();
    if (screen.locked || !screen.mounted)
        return;
    if (!screen.hasMedia || !m_lastTapPos) {
        m_host.gestureToggleFullscreen();
        return;
    }
    const int sign = core::doubleTapSeekSign(m_lastTapPos->x(), width, screen.rtl);
    if (sign == 0)
        m_host.gestureToggleFullscreen();
    else
        doubleTapSeek(sign * kDoubleTapSeekSeconds);
}

QCoro::Task<> GestureController::doubleTapSeek(int seconds)
{
    PlayerService *svc = m_host.gestureService();
    if (!svc)
        co_return;
    // The flash shows at once; the task completes once the engine has taken the seek.
    auto sought = svc->seekRelative(seconds);
    const GestureHost::Snapshot screen = m_host.gestureSnapshot();
    // The flash shows a computed target, kept inside the video: at 4 s, a seek of -10 s gives -6 s
    // and shows as 0. The inner max keeps the upper bound from falling below 0, which std::clamp
    // requires.
    const qint64 target = std::clamp(screen.positionUs + qint64(seconds) * 1000000, qint64(0),
                                     std::max(screen.durationUs, qint64(0)));
    m_feedback->flashSeek((seconds < 1 ? u"\u00AB\u00AB"_s : u"\u00BB\u00BB"_s) + u"  "_s +
                          core::formatTime(target));
    co_await sought;
}

// Stores the values the whole drag is measured from. When the gesture is refused, m_panStart is
// not set here, and panUpdate ignores moves while it is empty.
void GestureController::panStart(double x, double y)
{
    const GestureHost::Snapshot screen = m_host.gestureSnapshot();
    if (!allowed(screen) || !screen.mounted)
        return;
    m_panStart = QPointF(x, y);
    m_panMode = core::PanMode::Undecided;
    m_panStartVolume = screen.volume;
    m_panStartBright = screen.brightness;
    m_panStartPosMs = screen.positionUs / kUsPerMs;
    // The target begins at the current position, so a seek drag that never computes another one
    // ends where it started.
    m_panTargetMs = m_panStartPosMs;
}

void GestureController::panUpdate(double x, double y, double width, double height)
{
    const GestureHost::Snapshot screen = m_host.gestureSnapshot();
    if (!m_panStart || !allowed(screen))
        return;
    PlayerService *svc = m_host.gestureService();
    if (!svc)
        return;
    // Distances count from the start of the drag, not from the previous event, so every update is
    // worked out afresh from the stored start values and rounding does not add up.
    const double dx = x - m_panStart->x();
    const double dy = y - m_panStart->y();

    // The mode is decided once per drag. After that a change of direction does not switch, for
    // example, from seeking to volume.
    if (m_panMode == core::PanMode::Undecided) {
        m_panMode = core::decidePanMode(dx, dy, m_panStart->x(), width);
        if (m_panMode == core::PanMode::Undecided)
            return;
        if (m_panMode == core::PanMode::Seek) {
            // The mode is set first: the pause below is part of the drag, not the user's.
            m_host.gestureScrubStarted();
            svc->pause();
            svc->setFastSeek(true);
        }
    }

    switch (m_panMode) {
    case core::PanMode::Undecided:
        break;
    case core::PanMode::Seek: {
        const qint64 durationMs = screen.durationUs / kUsPerMs;
        // Without a known duration there is no range to seek in; m_panTargetMs keeps its last
        // value for panEnd.
        if (durationMs <= 0)
            return;
        m_panTargetMs = core::dragSeekTargetMs(m_panStartPosMs, dx, width, durationMs, screen.rtl);
        svc->scrubTo(m_panTargetMs * kUsPerMs);
        m_feedback->setSeekFlash(core::dragSeekFlash(m_panTargetMs, m_panStartPosMs, durationMs));
        break;
    }
    case core::PanMode::Volume: {
        const double v = core::dragVolume(m_panStartVolume, dy, height);
        m_host.gestureApplyVolume(v);
        // The text takes the volume as it is and the level bar takes a fraction: 45 gives "45%"
        // and 0.45. Brightness below goes the other way, 0.45 being multiplied for the text.
        m_feedback->show(volumeIcon(v), percent(v), v / 100.0);
        break;
    }
    case core::PanMode::Brightness: {
        const double b = core::dragBrightness(m_panStartBright, dy, height);
        m_host.gestureApplyBrightness(b);
        m_feedback->show(brightnessIcon(b), percent(b * 100.0), b);
        break;
    }
    }
}

// Does not ask allowed(), so a drag that was under way when the screen got locked is still
// finished. The mode is reset after the host call, which keeps drivesPlayback() true while the
// host ends the scrub.
void GestureController::panEnd()
{
    if (m_panMode == core::PanMode::Seek)
        m_host.gestureScrubEnded(m_panTargetMs * kUsPerMs);
    else if (m_panMode == core::PanMode::Volume)
        m_host.gestureStoreVolume(m_host.gestureSnapshot().volume);
    m_panStart.reset();
    m_panMode = core::PanMode::Undecided;
    m_feedback->clearSeekFlash();
}

void GestureController::longPressStart(double x, double width)
{
    const GestureHost::Snapshot screen = m_host.gestureSnapshot();
    if (allowed(screen) && screen.mounted)
        startFast(fastDirFor(x, width));
}

void GestureController::longPressMove(double x, double width)
{
    // A long press that was refused, or has already stopped, is not started by moving the pointer.
    if (m_fastDir == 0)
        return;
    const int direction = fastDirFor(x, width);
    if (direction != m_fastDir) {
        // Stopping first undoes the rate or the pause of the old direction before the new one
        // saves its own starting state.
        stopFast();
        startFast(direction);
    }
}

void GestureController::longPressEnd()
{
    stopFast();
}

void GestureController::startFast(int direction)
{
    PlayerService *svc = m_host.gestureService();
    if (!svc)
        return;
    const GestureHost::Snapshot screen = m_host.gestureSnapshot();
    // The direction is set first: the play and pause below belong to fast play.
    m_fastDir = direction;
    m_wasPlayingBeforeFast = screen.playing;
    if (direction > 0) {
        // The screen's rate stays the user's rate; only the engine runs faster.
        m_rateBeforeFast = screen.rate;
        // Doubles the user's rate within the limits: 1.5 becomes 3.0, while 5.0 would give 10.0
        // and is held at 8.0.
        svc->setRate(std::clamp(kFastFactor * screen.rate, kFastRateMin, kFastRateMax));
        if (!screen.playing)
            svc->play();
    } else {
        svc->pause();
        svc->setFastSeek(true);
        m_fastTimer.start();
    }
    Q_EMIT fastDirChanged();
}

void GestureController::fastTick()
{
    PlayerService *svc = m_host.gestureService();
    if (m_fastDir >= 0 || !svc) {
        m_fastTimer.stop();
        return;
    }
    const GestureHost::Snapshot screen = m_host.gestureSnapshot();
    // One tick goes back as far as twice the user's rate would play in 80 ms: at rate 1.0 that is
    // 160 ms, or 160000 µs. The rounding happens in whole milliseconds, before the conversion.
    const qint64 stepUs = std::llround(screen.rate * kFastFactor * kFastTickMs) * kUsPerMs;
    const qint64 next = screen.positionUs - stepUs;
    // The start of the video ends backward play by itself: at 100 ms a step of 160 ms would reach
    // -60 ms, so it scrubs to 0 and stopFast() restores the playing state.
    if (next < 0) {
        svc->scrubTo(0);
        stopFast();
    } else {
        svc->scrubTo(next);
    }
}

void GestureController::stopFast()
{
    if (m_fastDir == 0)
        return;
    const int direction = m_fastDir;
    // Cleared before the engine calls, so a nested call returns at the check above. The local copy
    // still tells which direction to undo.
    m_fastDir = 0;
    m_fastTimer.stop();
    if (PlayerService *svc = m_host.gestureService()) {
        if (direction < 0) {
            svc->setFastSeek(false);
            if (m_wasPlayingBeforeFast)
                svc->play();
        } else {
            svc->setRate(m_rateBeforeFast);
            if (!m_wasPlayingBeforeFast)
                svc->pause();
        }
    }
    Q_EMIT fastDirChanged();
}

// Stops the timers alone: m_fastDir, the drag state and the engine stay as they are, and no signal
// is sent.
void GestureController::stop()
{
    m_fastTimer.stop();
    m_feedback->stop();
}
