// Keyboard shortcuts: the screen's one key handler. What a key means is decided in
// core/key_decision; this file runs the command. Commands that run asynchronously are
// started and not awaited, so the handler always answers at once.
#include "screens/player_screen_state.h"

#include "core/key_decision.h"
#include "core/physical_keys.h"
#include "platform/platform.h"
#include "screens/key_hold_watch.h"
#include "screens/key_repeat_filter.h"

#include <algorithm>

namespace {
constexpr int kSeekStepSeconds = 10;
constexpr double kVolumeStep = 5;
constexpr double kRateStep = 0.1;

core::KeyKind keyKind(PlayerScreenState::KeyEvent kind)
{
    switch (kind) {
    case PlayerScreenState::KeyDown:
        return core::KeyKind::Down;
    case PlayerScreenState::KeyRepeat:
        return core::KeyKind::Repeat;
    case PlayerScreenState::KeyUp:
        break;
    }
    return core::KeyKind::Up;
}
} // namespace

void PlayerScreenState::watchKeyRepeats(QQuickWindow *window)
{
    if (!m_keyRepeats)
        m_keyRepeats = new KeyRepeatFilter(this);
    m_keyRepeats->watch(window);
}

void PlayerScreenState::watchKeyHold(QQuickWindow *window)
{
    if (!m_keyHold) {
        m_keyHold = new KeyHoldWatch(this);
        // The hints follow the keys also while a dialog has the keyboard, and go when the
        // window loses it: the release then never comes to the screen's handler.
        connect(m_keyHold, &KeyHoldWatch::heldChanged, this,
                [this](bool held) { setKeyHeld(held); });
    }
    m_keyHold->watch(window);
}

bool PlayerScreenState::_handleKey(int key, KeyEvent kind, bool controlDown, quint32 nativeScanCode)
{
    // Under the splash the screen is getting ready, not on view: keys do nothing yet.
    if (!m_shown)
        return true;
    // A held key that the toolkit passed on as a fresh press still acts only once.
    if (kind == KeyDown && m_keyRepeats && m_keyRepeats->pressIsRepeat())
        kind = KeyRepeat;
    const core::KeyDecision decision =
        core::decideKey(key, keyKind(kind), controlDown, isRtl(), _keyHeld,
                        core::usLayoutKeyForNativeScanCode(nativeScanCode));
    PlayerService *svc = _svc;
    using core::KeyCommand;
    switch (decision.command) {
    case KeyCommand::Ignore:
        break;
    case KeyCommand::HeldOn:
    case KeyCommand::HeldOff:
        setKeyHeld(decision.command == KeyCommand::HeldOn);
        break;
    case KeyCommand::OpenFile:
        openFile();
        break;
    case KeyCommand::TogglePlaylist:
        _togglePlaylist();
        break;
    case KeyCommand::ToggleNotifications:
        _toggleBroadcastCenter();
        break;
    case KeyCommand::OpenSettings:
        _openSettings();
        break;
    case KeyCommand::OpenShortcuts:
        _openShortcuts();
        break;
    case KeyCommand::Minimize:
        if (WindowControl *window = windowControl())
            window->minimize();
        break;
    case KeyCommand::Maximize:
        _onMaximize();
        break;
    case KeyCommand::Exit:
        _exit();
        break;
    case KeyCommand::SeekFraction:
        _seekFraction(decision.fraction);
        break;
    case KeyCommand::PlayPause:
        if (svc)
            svc->playPause();
        break;
    case KeyCommand::ToggleFullscreen:
        _toggleFullscreen();
        break;
    case KeyCommand::ToggleMute:
        _toggleMute();
        break;
    case KeyCommand::PlayNext:
        _playNext();
        break;
    case KeyCommand::PlayPrev:
        _playPrev();
        break;
    case KeyCommand::ToggleLoop:
        _toggleLoop();
        break;
    case KeyCommand::SeekBack:
    case KeyCommand::SeekForward:
        if (svc)
            svc->seekRelative(decision.command == KeyCommand::SeekForward ? kSeekStepSeconds
                                                                          : -kSeekStepSeconds);
        break;
    case KeyCommand::VolumeUp:
        _setVolume(std::clamp(_volume + kVolumeStep, 0.0, 100.0));
        break;
    case KeyCommand::VolumeDown:
        _setVolume(std::clamp(_volume - kVolumeStep, 0.0, 100.0));
        break;
    case KeyCommand::Escape:
        if (_fullscreen)
            _toggleFullscreen();
        break;
    case KeyCommand::Screenshot:
        _takeScreenshot();
        break;
    case KeyCommand::ToggleSubtitle:
        _toggleSubtitle();
        break;
    case KeyCommand::CycleAudio:
        _cycleAudio();
        break;
    case KeyCommand::RateUp:
        _nudgeRate(kRateStep);
        break;
    case KeyCommand::RateDown:
        _nudgeRate(-kRateStep);
        break;
    }
    return decision.handled;
}
