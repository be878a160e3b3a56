// Tracks, rate, volume and view commands.
#include "screens/player_screen_state.h"

void PlayerScreenState::_cycleAudio() {}
QString PlayerScreenState::_trackLabel(const core::MediaTrack &, int) const
{
    return {};
}
void PlayerScreenState::_setAudioTrack(const QVariantMap &) {}
void PlayerScreenState::_toggleSubtitle() {}
void PlayerScreenState::_setSubtitleTrack(const QVariantMap &) {}
void PlayerScreenState::_loadSubtitleFile() {}
QCoro::Task<> PlayerScreenState::loadSubtitleFileAsync()
{
    co_return;
}
void PlayerScreenState::_setRate(double) {}
void PlayerScreenState::_nudgeRate(double) {}
void PlayerScreenState::_setVolume(double) {}
void PlayerScreenState::_applyVolume(double, bool) {}
void PlayerScreenState::_toggleMute() {}
void PlayerScreenState::_cycleFit() {}
void PlayerScreenState::_toggleFullscreen() {}
QCoro::Task<> PlayerScreenState::toggleFullscreenAsync()
{
    co_return;
}
void PlayerScreenState::_toggleLock() {}
void PlayerScreenState::_togglePlaylist() {}
