// The announcement feed, the inbox and the live card.
#include "screens/player_screen_state.h"

#include "core/announcement_limits.h"
#include "core/live_card_timing.h"
#include "services/broadcast_service.h"

#include <QCoro/QCoroFuture>

#include <algorithm>

using core::Announcement;

namespace {

// Polls the broadcast service for announcements, keeps the screen's copy of the inbox with its
// unread count, and shows new entries as live cards one at a time. A poll queues the fresh
// entries, reads the inbox back through takeInbox and starts the first card; _dismissLive then
// moves the queue on after a gap. The asynchronous methods test a QPointer to the screen after
// their waits, as it can be destroyed meanwhile. Changes to the shown state end in rebuild.
constexpr qint64 kPollThrottleSecs = 8;

int countUnread(const QList<Announcement> &inbox)
{
    return int(
        std::count_if(inbox.cbegin(), inbox.cend(), [](const Announcement &a) { return !a.read; }));
}

// An absent text becomes an invalid QVariant, while a text that is present but empty stays a
// string, so the view can tell the two apart.
QVariant optionalText(const std::optional<QString> &text)
{
    return text ? QVariant(*text) : QVariant();
}

} // namespace

QCoro::Task<> PlayerScreenState::_pollBroadcasts(bool force)
{
    QPointer<PlayerScreenState> self(this);
    const QDateTime now = QDateTime::currentDateTimeUtc();
    // A clock set back behind the last poll does not hold polls off until it catches up.
    const qint64 since = _lastPoll.secsTo(now);
    // With the last poll at 12:00:00, an unforced call at 12:00:07 gives 7 and stops here, and one
    // at 12:00:08 goes on.
    if (!force && since >= 0 && since < kPollThrottleSecs)
        co_return;
    // Noted before the wait, so a second unforced call made while this poll runs is held off too;
    // a forced poll counts as well.
    _lastPoll = now;
    auto polled = BroadcastService::poll();
    const QList<Announcement> fresh = co_await polled;
    if (!self || !m_mounted || fresh.isEmpty())
        co_return;
    auto loaded = BroadcastService::getInbox();
    QList<Announcement> inbox = co_await loaded;
    if (!self || !m_mounted)
        co_return;
    // Bounded, as a feed can bring new announcements at every poll; the others are in the inbox.
    core::queueLiveCards(_liveQueue, fresh);
    takeInbox(std::move(inbox));
    _showNextLive();
}

// The inbox as the store returned it after a change, with its unread count.
void PlayerScreenState::takeInbox(QList<core::Announcement> inbox)
{
    // Callers that test only the pointer rely on this: a result that arrives after disposal is
    // dropped.
    if (!m_mounted)
        return;
    _inbox = std::move(inbox);
    _unread = countUnread(_inbox);
    rebuild();
}

void PlayerScreenState::_showNextLive()
{
    // A card on view is not replaced. A poll may show the next card before the gap timer fires,
    // and the timer then finds _live set and leaves it alone.
    if (_live || _liveQueue.isEmpty())
        return;
    _live = _liveQueue.takeFirst();
    _liveTimer.stop();
    _liveTimer.start(core::liveCardShowMs(_live->secs));
    rebuild();
}

void PlayerScreenState::_dismissLive()
{
    _liveTimer.stop();
    // A repeated dismissal stops here, so it cannot start a second gap timer.
    if (!_live)
        return;
    _live.reset();
    rebuild();
    if (_liveQueue.isEmpty())
        return;
    // The gap belongs to the card that comes next, not to the one just closed.
    QTimer::singleShot(core::liveCardGapMs(_liveQueue.constFirst().gap), this, [this] {
        if (m_mounted)
            _showNextLive();
    });
}

QCoro::Task<> PlayerScreenState::_loadInbox()
{
    QPointer<PlayerScreenState> self(this);
    auto read = PrefsService::load();
    co_await read;
    if (!self)
        co_return;
    auto loaded = BroadcastService::getInbox();
    QList<Announcement> inbox = co_await loaded;
    if (self)
        takeInbox(std::move(inbox));
}

void PlayerScreenState::_toggleBroadcastCenter()
{
    toggleBroadcastCenterAsync();
}

QCoro::Task<> PlayerScreenState::toggleBroadcastCenterAsync()
{
    QPointer<PlayerScreenState> self(this);
    _centerOpen = !_centerOpen;
    rebuild();
    // Closing the center, or opening it with nothing unread, writes nothing to the store.
    if (!_centerOpen || _unread <= 0)
        co_return;
    auto marked = BroadcastService::markAllRead();
    QList<Announcement> inbox = co_await marked;
    // The count is zero, unless a poll took new entries in while the store was being written.
    if (self)
        takeInbox(std::move(inbox));
}

void PlayerScreenState::_deleteBroadcast(const QString &id)
{
    deleteBroadcastAsync(id);
}

// The id is taken by value so that the coroutine keeps its own copy while it waits.
QCoro::Task<> PlayerScreenState::deleteBroadcastAsync(QString id)
{
    QPointer<PlayerScreenState> self(this);
    auto removed = BroadcastService::remove(id);
    QList<Announcement> inbox = co_await removed;
    if (self)
        takeInbox(std::move(inbox));
}

void PlayerScreenState::_clearBroadcasts()
{
    clearBroadcastsAsync();
}

QCoro::Task<> PlayerScreenState::clearBroadcastsAsync()
{
    QPointer<PlayerScreenState> self(this);
    auto cleared = BroadcastService::clearAll();
    co_await cleared;
    if (!self || !m_mounted)
        co_return;
    _inbox.clear();
    _unread = 0;
    rebuild();
}

QVariantMap PlayerScreenState::announcementToMap(const Announcement &a)
{
    QVariantList buttons;
    buttons.reserve(a.buttons.size());
    for (const core::AnnouncementButton &b : a.buttons)
        buttons.append(
            QVariantMap{{QStringLiteral("label"), b.label}, {QStringLiteral("url"), b.url}});
    return QVariantMap{
        {QStringLiteral("id"), a.id},
        {QStringLiteral("title"), optionalText(a.title)},
        {QStringLiteral("body"), optionalText(a.body)},
        {QStringLiteral("icon"), optionalText(a.icon)},
        {QStringLiteral("accent"), optionalText(a.accent)},
        {QStringLiteral("buttons"), buttons},
        {QStringLiteral("secs"), a.secs},
        {QStringLiteral("gap"), a.gap},
        {QStringLiteral("dismissible"), a.dismissible},
        {QStringLiteral("read"), a.read},
    };
}

QVariantList PlayerScreenState::inboxList() const
{
    QVariantList list;
    list.reserve(_inbox.size());
    for (const Announcement &a : _inbox)
        list.append(announcementToMap(a));
    return list;
}

QVariant PlayerScreenState::liveValue() const
{
    return _live ? QVariant(announcementToMap(*_live)) : QVariant();
}
