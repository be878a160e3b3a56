/*
 * Moves announcements from the feed and the store to the screen. A poll that brings something new
 * reloads the stored inbox, then feeds two outputs: takeInbox() refreshes the model and the unread
 * count, and queueLive() lines up cards that a single-shot timer takes down one at a time. Marking
 * read, deleting and clearing change the store first and come back through takeInbox(). Each
 * coroutine holds a QPointer to this object and checks it after waiting, because the object can be
 * destroyed meanwhile.
 */
#include "screens/announcements_controller.h"

#include "core/announcement_limits.h"
#include "core/live_card_timing.h"
#include "screens/inbox_model.h"
#include "services/broadcast_service.h"
#include "services/prefs_service.h"

#include <QPointer>

#include <QCoro/QCoroFuture>

#include <algorithm>

using core::Announcement;

namespace {

constexpr qint64 kPollThrottleSecs = 8;
constexpr int kPollIntervalMs = 10000;

int countUnread(const QList<Announcement> &inbox)
{
    return int(
        std::count_if(inbox.cbegin(), inbox.cend(), [](const Announcement &a) { return !a.read; }));
}

} // namespace

AnnouncementsController::AnnouncementsController(std::function<bool()> mayPoll,
                                                 std::function<QDateTime()> now, QObject *parent)
    : QObject(parent), m_mayPoll(std::move(mayPoll)), m_now(std::move(now)),
      m_inbox(new InboxModel(this))
{
    m_liveTimer.setSingleShot(true);
    connect(&m_liveTimer, &QTimer::timeout, this, &AnnouncementsController::_dismissLive);
    m_pollTimer.setInterval(kPollIntervalMs);
    connect(&m_pollTimer, &QTimer::timeout, this, [this] {
        // The condition is asked anew at each tick while the timer keeps running; without a
        // function the timed polls do nothing.
        if (m_mayPoll && m_mayPoll())
            _pollBroadcasts();
    });
}

AnnouncementsController::~AnnouncementsController() = default;

void AnnouncementsController::start()
{
    if (m_active)
        return;
    // Set before the load, since takeInbox() discards an inbox that arrives while inactive.
    m_active = true;
    _loadInbox();
    m_pollTimer.start();
}

void AnnouncementsController::stop()
{
    m_active = false;
    m_liveTimer.stop();
    m_pollTimer.stop();
}

QCoro::Task<> AnnouncementsController::_pollBroadcasts(bool force)
{
    QPointer<AnnouncementsController> self(this);
    const QDateTime now = m_now();
    // A clock set back behind the last poll does not hold polls off until it catches up.
    const qint64 since = m_lastPoll.secsTo(now);
    // After a poll at 12:00:00, one at 12:00:07 is skipped and one at 12:00:08 runs.
    if (!force && since >= 0 && since < kPollThrottleSecs)
        co_return;
    // Stamped before the wait, so the throttle already counts while the fetch is still running.
    m_lastPoll = now;
    auto polled = BroadcastService::poll();
    const QList<Announcement> fresh = co_await polled;
    if (!self || !m_active || fresh.isEmpty())
        co_return;
    auto loaded = BroadcastService::getInbox();
    QList<Announcement> inbox = co_await loaded;
    if (!self || !m_active)
        co_return;
    takeInbox(std::move(inbox));
    queueLive(fresh);
}

void AnnouncementsController::queueLive(const QList<Announcement> &fresh)
{
    // Bounded, as a feed can bring new announcements at every poll; the others are in the inbox.
    core::queueLiveCards(m_liveQueue, fresh);
    _showNextLive();
}

// The inbox as the store returned it after a change, with its unread count.
void AnnouncementsController::takeInbox(QList<Announcement> inbox)
{
    if (!m_active)
        return;
    m_inbox->setAnnouncements(inbox);
    setUnread(countUnread(inbox));
}

void AnnouncementsController::setUnread(int unread)
{
    if (m_unread == unread)
        return;
    m_unread = unread;
    Q_EMIT unreadChanged();
}

void AnnouncementsController::_showNextLive()
{
    // Reached from new arrivals and from the gap timer; whichever comes second finds a card up and
    // leaves the queue for the next dismissal.
    if (m_live || m_liveQueue.isEmpty())
        return;
    m_live = m_liveQueue.takeFirst();
    m_liveTimer.stop();
    m_liveTimer.start(core::liveCardShowMs(m_live->secs));
    Q_EMIT liveChanged();
}

void AnnouncementsController::_dismissLive()
{
    // QML can dismiss a card before its time is up; stopping the timer makes liveShowMs() report 0
    // during the gap.
    m_liveTimer.stop();
    if (!m_live)
        return;
    m_live.reset();
    Q_EMIT liveChanged();
    if (m_liveQueue.isEmpty())
        return;
    // The gap is taken from the card at the head of the queue, not the one just removed. Having
    // this as context drops the callback if the controller is destroyed; stop() does not cancel
    // it, hence the check of m_active.
    QTimer::singleShot(core::liveCardGapMs(m_liveQueue.constFirst().gap), this, [this] {
        if (m_active)
            _showNextLive();
    });
}

QCoro::Task<> AnnouncementsController::_loadInbox()
{
    QPointer<AnnouncementsController> self(this);
    auto read = PrefsService::load();
    co_await read;
    if (!self)
        co_return;
    auto loaded = BroadcastService::getInbox();
    QList<Announcement> inbox = co_await loaded;
    if (self)
        takeInbox(std::move(inbox));
}

void AnnouncementsController::_toggleBroadcastCenter()
{
    // A QCoro task starts at once and runs on after its handle is dropped, so this returns at the
    // first wait.
    toggleBroadcastCenterAsync();
}

QCoro::Task<> AnnouncementsController::toggleBroadcastCenterAsync()
{
    QPointer<AnnouncementsController> self(this);
    m_centerOpen = !m_centerOpen;
    Q_EMIT centerOpenChanged();
    // Only opening the center with unread entries writes to the store; closing it, or opening it
    // at zero, ends here.
    if (!m_centerOpen || m_unread <= 0)
        co_return;
    auto marked = BroadcastService::markAllRead();
    QList<Announcement> inbox = co_await marked;
    // The count is zero, unless a poll took new entries in while the store was being written.
    if (self)
        takeInbox(std::move(inbox));
}

void AnnouncementsController::_deleteBroadcast(const QString &id)
{
    deleteBroadcastAsync(id);
}

QCoro::Task<> AnnouncementsController::deleteBroadcastAsync(QString id)
{
    QPointer<AnnouncementsController> self(this);
    auto removed = BroadcastService::remove(id);
    QList<Announcement> inbox = co_await removed;
    if (self)
        takeInbox(std::move(inbox));
}

void AnnouncementsController::_clearBroadcasts()
{
    clearBroadcastsAsync();
}

QCoro::Task<> AnnouncementsController::clearBroadcastsAsync()
{
    QPointer<AnnouncementsController> self(this);
    auto cleared = BroadcastService::clearAll();
    co_await cleared;
    if (self)
        takeInbox({});
}

QVariant AnnouncementsController::liveValue() const
{
    return m_live ? QVariant(InboxModel::announcementToMap(*m_live)) : QVariant();
}

int AnnouncementsController::liveShowMs() const
{
    return m_liveTimer.isActive() ? m_liveTimer.interval() : 0;
}

int AnnouncementsController::pollIntervalMs() const
{
    return m_pollTimer.isActive() ? m_pollTimer.interval() : 0;
}

void AnnouncementsController::setPollIntervalMs(int ms)
{
    // Also starts a stopped timer, and the new period stays in force for a later start(), which
    // passes none.
    m_pollTimer.start(ms);
}
