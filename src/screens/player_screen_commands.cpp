// Tracks, rate, volume and view commands: what the user hears and sees.
#include "screens/player_screen_state.h"

#include "core/fit_mode.h"
#include "platform/platform.h"
#include "services/player_service.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {
constexpr double kMinRate = 0.1;
constexpr double kMaxRate = 5.0;

} // namespace

void PlayerScreenState::_cycleAudio()
{
    m_tracks->cycleAudio();
}

void PlayerScreenState::_setAudioTrack(const QVariantMap &track)
{
    m_tracks->setAudioTrack(track);
}

void PlayerScreenState::_toggleSubtitle()
{
    m_tracks->toggleSubtitle();
}

void PlayerScreenState::_setSubtitleTrack(const QVariantMap &track)
{
    m_tracks->setSubtitleTrack(track);
}

void PlayerScreenState::_loadSubtitleFile()
{
    m_tracks->loadSubtitleFile();
}

QCoro::Task<> PlayerScreenState::loadSubtitleFileAsync()
{
    auto loaded = m_tracks->loadSubtitleFileAsync();
    co_await loaded;
}

void PlayerScreenState::_setRate(double rate)
{
    if (!std::isfinite(rate))
        return;
    setRateValue(std::clamp(rate, kMinRate, kMaxRate));
    if (_svc)
        _svc->setRate(_rate);
}

void PlayerScreenState::_nudgeRate(double step)
{
    _setRate(_rate + step);
}

void PlayerScreenState::_setVolume(double volume)
{
    _applyVolume(volume, true);
}

void PlayerScreenState::_applyVolume(double volume, bool persist)
{
    if (!std::isfinite(volume))
        return;
    setVolumeLevel(std::clamp(volume, 0.0, 100.0));
    // While muted the level is only remembered; unmuting applies it.
    if (!_muted && _svc)
        _svc->setVolume(_volume);
    if (persist)
        m_prefs->setVolume(_volume);
}

void PlayerScreenState::_toggleMute()
{
    setMuted(!_muted);
    if (_svc)
        _svc->setVolume(_muted ? 0.0 : _volume);
}

void PlayerScreenState::_cycleFit()
{
    setFit(core::nextFitMode(_fit));
    _toast(_t(u"aspectRatio"_s) + u": "_s + _t(core::fitModeLabelKey(_fit)));
}

void PlayerScreenState::_toggleFullscreen()
{
    toggleFullscreenAsync();
}

QCoro::Task<> PlayerScreenState::toggleFullscreenAsync()
{
    setFullscreen(!_fullscreen);
    // The window manager's switch takes effect on its own time; nothing here depends on it.
    if (WindowControl *window = windowControl())
        window->setFullscreen(_fullscreen);
    if (!m_mounted)
        co_return;
    setControlsVisible(true);
    if (_fullscreen)
        _scheduleHide();
}

void PlayerScreenState::_toggleLock()
{
    setLocked(!_locked);
    if (_locked && _fullscreen)
        _scheduleHide();
}

void PlayerScreenState::_togglePlaylist()
{
    setPlaylistOpen(!_playlistOpen);
    if (!_playlistOpen)
        return;
    // Fresh progress marks and a picture of the current frame for the drawer.
    _refreshProgress();
    if (_currentPath)
        _grabThumb(*_currentPath);
}
