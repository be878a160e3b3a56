#pragma once

#include <QString>
#include <QUrl>

namespace core {

// Where the announcement feed lives unless VELTRIX_FEED_URL names another address.
inline constexpr char16_t kFeedAddress[] =
    u"https://updates.example.com/veltrix/announcements.json";

// The feed address: the override when it is not blank, else kFeedAddress.
QUrl feedAddress(const QString &override);

// Whether the feed, a redirect of it or a picture it names may be fetched from url. https is
// fetched anywhere, so nobody on the network path can feed the program announcements and the
// links in them. Plain http only to this machine (127.0.0.0/8, ::1, localhost), and there only
// to the very host and port of a feed address given explicitly as the override (a test or
// diagnostic server): the built-in feed, and whatever it leads to, never makes the program send
// requests to services on this machine.
bool isFetchableFeedAddress(const QUrl &url, const QString &override);

} // namespace core
