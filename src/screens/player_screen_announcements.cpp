// The announcement feed, the inbox and the live card.
#include "screens/player_screen_state.h"

QCoro::Task<> PlayerScreenState::_pollBroadcasts(bool)
{
    co_return;
}
void PlayerScreenState::_showNextLive() {}
void PlayerScreenState::_dismissLive() {}
QCoro::Task<> PlayerScreenState::_loadInbox()
{
    co_return;
}
void PlayerScreenState::_toggleBroadcastCenter() {}
void PlayerScreenState::_deleteBroadcast(const QString &) {}
void PlayerScreenState::_clearBroadcasts() {}
QVariantMap PlayerScreenState::announcementToMap(const core::Announcement &)
{
    return {};
}
QVariantList PlayerScreenState::inboxList() const
{
    return {};
}
QVariant PlayerScreenState::liveValue() const
{
    return {};
}
