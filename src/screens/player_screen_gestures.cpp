// The gesture surface's handlers, handed on to the gesture controller, and what the
// controller reads from the screen and asks of it.
#include "screens/player_screen_state.h"

#include "core/gesture_rules.h"
#include "screens/gesture_controller.h"

#include <algorithm>

// Passes taps, pans and long presses from the video surface to the gesture controller, and serves
// as that controller's host. The controller reads the screen's state as a snapshot and acts on the
// screen through the gesture methods further down. setUp creates the controller, so it must have
// run before a handler is called.
void PlayerScreenState::_onVideoTap(double, double)
{
    m_gestures->tap();
}

void PlayerScreenState::onVideoDoubleTapDown(double x, double y)
{
    m_gestures->doubleTapDown(x, y);
}

void PlayerScreenState::_onVideoDoubleTap(double width, double)
{
    m_gestures->doubleTap(width);
}

void PlayerScreenState::_onVideoPanStart(double x, double y, double, double)
{
    m_gestures->panStart(x, y);
}

void PlayerScreenState::_onVideoPanUpdate(double x, double y, double width, double height)
{
    m_gestures->panUpdate(x, y, width, height);
}

void PlayerScreenState::_onVideoPanEnd()
{
    m_gestures->panEnd();
}

void PlayerScreenState::_onVideoLongPressStart(double x, double width)
{
    m_gestures->longPressStart(x, width);
}

void PlayerScreenState::_onVideoLongPressMoveUpdate(double x, double width)
{
    m_gestures->longPressMove(x, width);
}

void PlayerScreenState::_onVideoLongPressEnd()
{
    m_gestures->longPressEnd();
}

void PlayerScreenState::_applyBrightness(double brightness)
{
    // Out-of-range input is clamped, so 1.2 becomes 1.0. The level is kept even without an engine,
    // and _applyHwAccel hands it to the next one.
    setBrightnessLevel(std::clamp(brightness, 0.0, 1.0));
    if (PlayerService *svc = _svc)
        svc->setBrightness(core::engineBrightness(_brightness));
}

GestureHost::Snapshot PlayerScreenState::gestureSnapshot() const
{
    // The values are copied at one moment; a later change to the screen shows only in a new
    // snapshot.
    Snapshot s;
    s.mounted = m_mounted;
    s.hasMedia = _hasMedia;
    s.ended = _ended;
    s.playlistOpen = _playlistOpen;
    s.locked = _locked;
    s.playing = _playing;
    s.rtl = isRtl();
    s.volume = _volume;
    s.brightness = _brightness;
    s.rate = _rate;
    s.positionUs = _pos;
    s.durationUs = _dur;
    return s;
}

PlayerService *PlayerScreenState::gestureService() const
{
    // Read at each call, as a rebuild replaces the engine; null once the screen is disposed.
    return _svc;
}

void PlayerScreenState::gestureOpenFile()
{
    openFile();
}

void PlayerScreenState::gestureToggleFullscreen()
{
    _toggleFullscreen();
}

void PlayerScreenState::gestureApplyVolume(double volume)
{
    _applyVolume(volume);
}

void PlayerScreenState::gestureStoreVolume(double volume)
{
    m_prefs->setVolume(volume);
}

void PlayerScreenState::gestureApplyBrightness(double brightness)
{
    _applyBrightness(brightness);
}

void PlayerScreenState::gestureScrubStarted()
{
    // Taken at the start, since _playing may change while the scrub goes on.
    _playAfterScrub = _playing;
}

void PlayerScreenState::gestureScrubEnded(qint64 positionUs)
{
    _endScrub(positionUs);
}
