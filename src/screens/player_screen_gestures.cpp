// Pointer gestures on the picture and their on-screen feedback. The geometry (bands, dead
// zone, drag scales, directions) is decided in core/gesture_rules; this file drives the
// engine and the HUD. Engine calls are started without waiting for them.
#include "screens/player_screen_state.h"

#include "core/gesture_rules.h"
#include "core/time_text.h"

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
    if (volume <= 0)
        return u"volume_off"_s;
    return volume < 40 ? u"volume_down"_s : u"volume_up"_s;
}

QString brightnessIcon(double brightness)
{
    if (brightness < 0.34)
        return u"brightness_low"_s;
    return brightness < 0.67 ? u"brightness_medium"_s : u"brightness_high"_s;
}
} // namespace

bool PlayerScreenState::_gestureAllowed() const
{
    return _hasMedia && !_ended && !_playlistOpen && !_locked;
}

void PlayerScreenState::_onVideoTap(double, double)
{
    if (_locked || !m_mounted)
        return;
    if (_hasMedia) {
        if (PlayerService *svc = _svc)
            svc->playPause();
    } else {
        openFile();
    }
}

void PlayerScreenState::onVideoDoubleTapDown(double x, double y)
{
    _lastTapPos = QPointF(x, y);
}

void PlayerScreenState::_onVideoDoubleTap(double width, double)
{
    if (_locked || !m_mounted)
        return;
    if (!_hasMedia || !_lastTapPos) {
        _toggleFullscreen();
        return;
    }
    const int sign = core::doubleTapSeekSign(_lastTapPos->x(), width, isRtl());
    if (sign == 0)
        _toggleFullscreen();
    else
        _doubleTapSeek(sign * kDoubleTapSeekSeconds);
}

QCoro::Task<> PlayerScreenState::_doubleTapSeek(int seconds)
{
    PlayerService *svc = _svc;
    if (!svc)
        co_return;
    // The flash shows at once; the task completes once the engine has taken the seek.
    auto sought = svc->seekRelative(seconds);
    const qint64 target =
        std::clamp(_pos + qint64(seconds) * 1000000, qint64(0), std::max(_dur, qint64(0)));
    _seekFlashTimer.stop();
    _seekFlash =
        (seconds < 1 ? u"\u00AB\u00AB"_s : u"\u00BB\u00BB"_s) + u"  "_s + core::formatTime(target);
    rebuild();
    _seekFlashTimer.start();
    co_await sought;
}

void PlayerScreenState::_onVideoPanStart(double x, double y, double width, double height)
{
    if (!_gestureAllowed() || !m_mounted)
        return;
    _panStart = QPointF(x, y);
    _panMode.clear();
    _panWidth = width;
    _panHeight = height;
    _panStartVolume = _volume;
    _panStartBright = _brightness;
    _panStartPosMs = _pos / kUsPerMs;
    _panTargetMs = _panStartPosMs;
}

void PlayerScreenState::_onVideoPanUpdate(double x, double y, double width, double height)
{
    if (!_panStart || !_gestureAllowed())
        return;
    PlayerService *svc = _svc;
    if (!svc)
        return;
    _panWidth = width;
    _panHeight = height;
    const double dx = x - _panStart->x();
    const double dy = y - _panStart->y();

    if (_panMode.isEmpty()) {
        switch (core::decidePanMode(dx, dy, _panStart->x(), width)) {
        case core::PanMode::Undecided:
            return;
        case core::PanMode::Seek:
            // The mode is set first: the pause below is part of the drag, not the user's.
            _panMode = u"seek"_s;
            _playAfterScrub = _playing;
            svc->pause();
            svc->setFastSeek(true);
            break;
        case core::PanMode::Volume:
            _panMode = u"vol"_s;
            break;
        case core::PanMode::Brightness:
            _panMode = u"bright"_s;
            break;
        }
    }

    if (_panMode == u"seek") {
        const qint64 durationMs = _dur / kUsPerMs;
        if (durationMs <= 0)
            return;
        _panTargetMs = core::dragSeekTargetMs(_panStartPosMs, dx, width, durationMs, isRtl());
        svc->scrubTo(_panTargetMs * kUsPerMs);
        _seekFlash = core::dragSeekFlash(_panTargetMs, _panStartPosMs, durationMs);
        rebuild();
    } else if (_panMode == u"vol") {
        const double v = core::dragVolume(_panStartVolume, dy, height);
        _applyVolume(v);
        _showHud(volumeIcon(v), percent(v), v / 100.0);
    } else if (_panMode == u"bright") {
        const double b = core::dragBrightness(_panStartBright, dy, height);
        _applyBrightness(b);
        _showHud(brightnessIcon(b), percent(b * 100.0), b);
    }
}

void PlayerScreenState::_onVideoPanEnd()
{
    if (_panMode == u"seek")
        _endScrub(_panTargetMs * kUsPerMs);
    else if (_panMode == u"vol")
        PrefsService::setVolume(_volume);
    _panStart.reset();
    _panMode.clear();
    if (_seekFlash) {
        _seekFlash.reset();
        rebuild();
    }
}

void PlayerScreenState::_applyBrightness(double brightness)
{
    _brightness = std::clamp(brightness, 0.0, 1.0);
    if (PlayerService *svc = _svc)
        svc->setBrightness(core::engineBrightness(_brightness));
    rebuild();
}

void PlayerScreenState::_showHud(const QString &icon, const QString &text,
                                 std::optional<double> level)
{
    _hudIcon = icon;
    _hudText = text;
    _hudValue = level;
    if (m_mounted)
        rebuild();
    _hudTimer.stop();
    _hudTimer.start();
}

int PlayerScreenState::_fastDirForDx(double x, double width) const
{
    return core::fastDirForDx(x, width, isRtl());
}

void PlayerScreenState::_onVideoLongPressStart(double x, double width)
{
    if (_gestureAllowed() && m_mounted)
        _startFast(_fastDirForDx(x, width));
}

void PlayerScreenState::_onVideoLongPressMoveUpdate(double x, double width)
{
    if (_fastDir == 0)
        return;
    const int direction = _fastDirForDx(x, width);
    if (direction != _fastDir) {
        _stopFast();
        _startFast(direction);
    }
}

void PlayerScreenState::_onVideoLongPressEnd()
{
    _stopFast();
}

void PlayerScreenState::_startFast(int direction)
{
    PlayerService *svc = _svc;
    if (!svc)
        return;
    // The direction is set first: the play and pause below belong to fast play.
    _fastDir = direction;
    _wasPlayingBeforeFast = _playing;
    if (direction > 0) {
        // _rate stays the user's rate; only the engine runs faster.
        _rateBeforeFast = _rate;
        svc->setRate(std::clamp(kFastFactor * _rate, kFastRateMin, kFastRateMax));
        if (!_playing)
            svc->play();
    } else {
        svc->pause();
        svc->setFastSeek(true);
        _fastTimer.stop();
        connect(&_fastTimer, &QTimer::timeout, this, &PlayerScreenState::_fastTick,
                Qt::UniqueConnection);
        _fastTimer.start(kFastTickMs);
    }
    rebuild();
}

void PlayerScreenState::_fastTick()
{
    PlayerService *svc = _svc;
    if (_fastDir >= 0 || !svc) {
        _fastTimer.stop();
        return;
    }
    const qint64 stepUs = std::llround(_rate * kFastFactor * kFastTickMs) * kUsPerMs;
    const qint64 next = _pos - stepUs;
    if (next < 0) {
        svc->scrubTo(0);
        _stopFast();
    } else {
        svc->scrubTo(next);
    }
}

void PlayerScreenState::_stopFast()
{
    if (_fastDir == 0)
        return;
    const int direction = _fastDir;
    _fastDir = 0;
    _fastTimer.stop();
    if (PlayerService *svc = _svc) {
        if (direction < 0) {
            svc->setFastSeek(false);
            if (_wasPlayingBeforeFast)
                svc->play();
        } else {
            svc->setRate(_rateBeforeFast);
            if (!_wasPlayingBeforeFast)
                svc->pause();
        }
    }
    rebuild();
}
