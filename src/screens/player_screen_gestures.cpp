// Pointer gestures on the picture and their on-screen feedback.
#include "screens/player_screen_state.h"

void PlayerScreenState::_onVideoTap(double, double) {}
void PlayerScreenState::onVideoDoubleTapDown(double, double) {}
void PlayerScreenState::_onVideoDoubleTap(double, double) {}
QCoro::Task<> PlayerScreenState::_doubleTapSeek(int)
{
    co_return;
}
void PlayerScreenState::_onVideoPanStart(double, double, double, double) {}
void PlayerScreenState::_onVideoPanUpdate(double, double, double, double) {}
void PlayerScreenState::_onVideoPanEnd() {}
void PlayerScreenState::_onVideoLongPressStart(double, double) {}
void PlayerScreenState::_onVideoLongPressMoveUpdate(double, double) {}
void PlayerScreenState::_onVideoLongPressEnd() {}
void PlayerScreenState::_startFast(int) {}
void PlayerScreenState::_stopFast() {}
bool PlayerScreenState::_gestureAllowed() const
{
    return false;
}
void PlayerScreenState::_showHud(const QString &, const QString &, std::optional<double>) {}
void PlayerScreenState::_applyBrightness(double) {}
