#pragma once

#include <QString>
#include <QUrl>

namespace core {

// Where the announcement feed lives unless VELTRIX_FEED_URL names another address.
inline constexpr char16_t kFeedAddress[] =
    u"https://updates.example.com/veltrix/announcements.json";

// The feed address: the override when it is not blank, else kFeedAddress.
QUrl feedAddress(const QString &override);

// Only https is fetched, and plain http only from this machine (127.0.0.0/8, ::1, localhost),
// so nobody on the network path can feed the program announcements and the links in them.
bool isFetchableFeedAddress(const QUrl &url);

} // namespace core
