// Tracks, rate, volume and view commands: what the user hears and sees.
#include "screens/player_screen_state.h"

#include "core/path_rules.h"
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

QStringList subtitlePatterns()
{
    QStringList patterns;
    for (const char16_t *ext : {u"srt", u"ass", u"ssa", u"vtt", u"sub", u"txt"})
        patterns.append(u"*."_s + QString::fromUtf16(ext));
    return patterns;
}

qsizetype indexOfId(const core::TrackList &tracks, const QString &id)
{
    for (qsizetype i = 0; i < tracks.size(); ++i) {
        if (tracks.at(i).id == id)
            return i;
    }
    return -1;
}
} // namespace

QString PlayerScreenState::_trackLabel(const core::MediaTrack &track, int index) const
{
    const QString title = track.title.trimmed();
    const QString language = track.language.trimmed();
    if (!title.isEmpty() && !language.isEmpty())
        return title + u" ("_s + language + u")"_s;
    if (!title.isEmpty())
        return title;
    if (!language.isEmpty())
        return language;
    return _t(u"track"_s) + u' ' + QString::number(index + 1);
}

void PlayerScreenState::_cycleAudio()
{
    if (_audioTracks.size() < 2)
        return;
    // While the engine chooses by itself ("auto") the current track is not in the list and
    // the cycle starts at the first track.
    const qsizetype current = indexOfId(_audioTracks, _audioTrack.id);
    const qsizetype next = (current + 1) % _audioTracks.size();
    const core::MediaTrack track = _audioTracks.at(next);
    _setAudioTrack(trackToMap(track));
    _toast(_t(u"audioTrack"_s) + u": "_s + _trackLabel(track, int(next)));
}

void PlayerScreenState::_setAudioTrack(const QVariantMap &track)
{
    // The engine's track events update _audioTrack.
    if (_svc)
        _svc->setAudioTrack(trackFromMap(track));
}

void PlayerScreenState::_toggleSubtitle()
{
    if (_subtitleTracks.isEmpty()) {
        _toast(_t(u"noSubtitles"_s));
        return;
    }
    if (_subtitleTrack.id != u"no") {
        // "auto" is the engine's choice, not the user's: it is never the one brought back.
        if (_subtitleTrack.id != u"auto")
            _lastSubtitle = _subtitleTrack;
        _setSubtitleTrack(trackToMap(core::MediaTrack::noTrack()));
        _toast(_t(u"subtitles"_s) + u": "_s + _t(u"subtitlesOff"_s));
        return;
    }
    qsizetype chosen = 0;
    if (_lastSubtitle) {
        const qsizetype remembered = indexOfId(_subtitleTracks, _lastSubtitle->id);
        if (remembered >= 0)
            chosen = remembered;
    }
    const core::MediaTrack track = _subtitleTracks.at(chosen);
    _setSubtitleTrack(trackToMap(track));
    _toast(_t(u"subtitles"_s) + u": "_s + _trackLabel(track, int(chosen)));
}

void PlayerScreenState::_setSubtitleTrack(const QVariantMap &track)
{
    // The engine's track events update _subtitleTrack.
    if (_svc)
        _svc->setSubtitleTrack(trackFromMap(track));
}

void PlayerScreenState::_loadSubtitleFile()
{
    loadSubtitleFileAsync();
}

QCoro::Task<> PlayerScreenState::loadSubtitleFileAsync()
{
    QPointer<PlayerScreenState> self(this);
    const QString filter = _t(u"subtitles"_s) + u" ("_s + subtitlePatterns().join(u' ') + u")"_s;
    QStringList filters;
    filters.append(filter);
    auto chosen = Platform::dialogs()->openFile(_t(u"loadSubtitle"_s), filters);
    const QString path = co_await chosen;
    if (!self || path.isEmpty())
        co_return;
    QPointer<PlayerService> svc = _svc;
    if (!svc)
        co_return;
    core::MediaTrack track;
    track.id = path;
    track.title = core::lastPathSegment(path);
    track.uri = true;
    auto loaded = svc->setSubtitleTrack(track);
    const bool ok = co_await loaded;
    if (!self)
        co_return;
    if (ok)
        _toast(_t(u"subtitleLoaded"_s));
    else
        _toast(_t(u"subtitleFailed"_s), false);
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
