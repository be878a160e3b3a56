// Seeking, window and outside-world commands.
#include "screens/player_screen_state.h"

#include "platform/platform.h"

qint64 PlayerScreenState::_fracToPos(double) const
{
    return 0;
}
void PlayerScreenState::_seekStart() {}
void PlayerScreenState::_seek(double) {}
void PlayerScreenState::_seekEnd(double) {}
QCoro::Task<> PlayerScreenState::_endScrub(qint64)
{
    co_return;
}
void PlayerScreenState::_seekFraction(double) {}
void PlayerScreenState::minimize() {}
void PlayerScreenState::_onMaximize() {}
QCoro::Task<> PlayerScreenState::onMaximizeAsync()
{
    co_return;
}
void PlayerScreenState::_exit()
{
    if (WindowControl *window = windowControl())
        window->close();
}
void PlayerScreenState::_openExternalUrl(const QString &) {}
void PlayerScreenState::_openWebsite() {}
void PlayerScreenState::_openInExplorer(const QString &) {}
void PlayerScreenState::_revealInExplorer(const QString &) {}
bool PlayerScreenState::startWindowMove()
{
    return false;
}
void PlayerScreenState::toggleMaximized() {}
