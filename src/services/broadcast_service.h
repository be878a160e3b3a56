#pragma once

#include "core/announcement.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QUrl>

#include <optional>

// The announcement feed and the inbox. Stateless: the inbox and the seen ids live in the
// preference store (PrefsService); everything runs on the UI thread.
class BroadcastService
{
public:
    using Inbox = QList<core::Announcement>;

    // Fetches the feed and takes in what is new, eligible, not empty and within the storage
    // limits (core::withinStorageLimits), at most core::kMaxNewAnnouncementsPerPoll: records the
    // ids as seen, stores the new entries at the head of the inbox (last feed entry first) and
    // returns them in feed order. Any failure (network, status, encoding, JSON, a wrongly typed
    // member) takes nothing in and returns an empty list.
    //
    // Only one poll runs at a time: a poll started while another is running returns an empty
    // list at once; the running one takes the feed in. Ids already in the inbox, or twice in the
    // same feed, are not taken in again.
    static QCoro::Task<Inbox> poll();

    static QCoro::Task<Inbox> getInbox();
    // The stored inbox after marking every entry read.
    static QCoro::Task<Inbox> markAllRead();
    // The stored inbox after removing every entry with that id. The id stays seen.
    static QCoro::Task<Inbox> remove(QString id);
    // Empties the inbox; the ids stay seen, so the entries do not come back.
    static QCoro::Task<> clearAll();

    // The feed body as text, or none: only fetchable addresses (see core::feedAddress), status
    // 200, strict UTF-8, at most kMaxBodyBytes, at most kMaxRedirects redirects that stay
    // fetchable, and each step bounded by kStepTimeoutMs.
    static QCoro::Task<std::optional<QString>> _get();
    // Meant for this platform, this application version and now.
    static bool _eligible(const core::Announcement &a);
    // Stores the list as the inbox: the first 60 entries within the storage limits, each id once.
    static QCoro::Task<> _saveInbox(Inbox inbox);

    // core::kFeedAddress, or the environment variable VELTRIX_FEED_URL when set.
    static QUrl feedUrl();
    // The feed address given explicitly through VELTRIX_FEED_URL, as text; empty when none.
    // Only such an address opens plain http to this machine (see core::isFetchableFeedAddress).
    static QString feedOverride();

    static constexpr int kStepTimeoutMs = 6000;
    static constexpr qint64 kMaxBodyBytes = 1024 * 1024;
    static constexpr int kMaxRedirects = 3;
};
