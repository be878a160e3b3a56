// Tracks, rate, volume and view commands: what the user hears and sees.
#include "screens/player_screen_state.h"

#include "platform/platform.h"
#include "services/player_service.h"

#include <algorithm>
#include <array>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {
constexpr double kMinRate = 0.1;
constexpr double kMaxRate = 5.0;

// Fit modes in cycling order, with the keys of their labels.
struct FitMode
{
    const char16_t *mode;
    const char16_t *labelKey;
};
constexpr std::array<FitMode, 3> kFitModes{{
    {u"contain", u"fitContain"},
    {u"cover", u"fitFill"},
    {u"fill", u"fitStretch"},
}};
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
    _rate = std::clamp(rate, kMinRate, kMaxRate);
    if (_svc)
        _svc->setRate(_rate);
    rebuild();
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
    _volume = std::clamp(volume, 0.0, 100.0);
    // While muted the level is only remembered; unmuting applies it.
    if (!_muted && _svc)
        _svc->setVolume(_volume);
    if (persist)
        PrefsService::setVolume(_volume);
    rebuild();
}

void PlayerScreenState::_toggleMute()
{
    _muted = !_muted;
    if (_svc)
        _svc->setVolume(_muted ? 0.0 : _volume);
    rebuild();
}

void PlayerScreenState::_cycleFit()
{
    qsizetype current = -1;
    for (qsizetype i = 0; i < qsizetype(kFitModes.size()); ++i) {
        if (_fit == QStringView(kFitModes[i].mode))
            current = i;
    }
    const FitMode &next = kFitModes[(current + 1) % qsizetype(kFitModes.size())];
    _fit = QString::fromUtf16(next.mode);
    rebuild();
    _toast(_t(u"aspectRatio"_s) + u": "_s + _t(QString::fromUtf16(next.labelKey)));
}

void PlayerScreenState::_toggleFullscreen()
{
    toggleFullscreenAsync();
}

QCoro::Task<> PlayerScreenState::toggleFullscreenAsync()
{
    _fullscreen = !_fullscreen;
    // The window manager's switch takes effect on its own time; nothing here depends on it.
    if (WindowControl *window = windowControl())
        window->setFullscreen(_fullscreen);
    if (!m_mounted)
        co_return;
    _controlsVisible = true;
    rebuild();
    if (_fullscreen)
        _scheduleHide();
}

void PlayerScreenState::_toggleLock()
{
    _locked = !_locked;
    rebuild();
    if (_locked && _fullscreen)
        _scheduleHide();
}

void PlayerScreenState::_togglePlaylist()
{
    _playlistOpen = !_playlistOpen;
    rebuild();
    if (!_playlistOpen)
        return;
    // Fresh progress marks and a picture of the current frame for the drawer.
    _refreshProgress();
    if (_currentPath)
        _grabThumb(*_currentPath);
}
