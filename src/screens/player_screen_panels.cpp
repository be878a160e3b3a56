// The settings and shortcuts dialogs.
#include "screens/player_screen_state.h"

void PlayerScreenState::_openSettings() {}
void PlayerScreenState::_openShortcuts() {}
void PlayerScreenState::settingsShotDirChanged(const QString &) {}
void PlayerScreenState::settingsShowShotDir() {}
void PlayerScreenState::settingsHwAccelChanged(bool) {}
QCoro::Task<> PlayerScreenState::settingsHwAccelChangedAsync(bool)
{
    co_return;
}
void PlayerScreenState::_resetAll() {}
QCoro::Task<> PlayerScreenState::resetAllAsync()
{
    co_return;
}
