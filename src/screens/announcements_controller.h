#pragma once

#include "core/announcement.h"
#include "screens/inbox_model.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QTimer>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

// The screen's side of announcements: when to poll the feed, the inbox and its unread count,
// the notification center, and the queue of live cards with their timing. The feed and the
// stored inbox themselves are BroadcastService's.
class AnnouncementsController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by the player screen")

    Q_PROPERTY(InboxModel *inbox READ inbox CONSTANT)
    Q_PROPERTY(int unread READ unread NOTIFY unreadChanged)
    Q_PROPERTY(bool centerOpen READ centerOpen NOTIFY centerOpenChanged)
    // The announcement on the live card as plain values (see InboxModel::announcementToMap),
    // or undefined when none is shown.
    Q_PROPERTY(QVariant live READ liveValue NOTIFY liveChanged)

public:
    // mayPoll tells whether a timed poll may run now: only while a file is open and has not
    // ended, so nothing is fetched while the player sits idle.
    // now spaces the polls.
    AnnouncementsController(std::function<bool()> mayPoll, std::function<QDateTime()> now,
                            QObject *parent = nullptr);
    ~AnnouncementsController() override;

    // The screen is up: the stored inbox is loaded and the timed polls begin.
    void start();
    // The screen is going: the timers stop and answers still on their way are ignored.
    void stop();

    // Polls the feed and takes what is new in; unless forced, at most once in 8 seconds.
    QCoro::Task<> _pollBroadcasts(bool force = false);
    // Queues announcements for the live card, in the order given, and shows the first when no
    // card is up.
    void queueLive(const QList<core::Announcement> &fresh);
    void _showNextLive();
    Q_INVOKABLE void _dismissLive();
    QCoro::Task<> _loadInbox();
    Q_INVOKABLE void _toggleBroadcastCenter();
    QCoro::Task<> toggleBroadcastCenterAsync();
    Q_INVOKABLE void _deleteBroadcast(const QString &id);
    QCoro::Task<> deleteBroadcastAsync(QString id);
    Q_INVOKABLE void _clearBroadcasts();
    QCoro::Task<> clearBroadcastsAsync();

    InboxModel *inbox() const { return m_inbox; }
    int unread() const { return m_unread; }
    bool centerOpen() const { return m_centerOpen; }
    QVariant liveValue() const;
    const std::optional<core::Announcement> &live() const { return m_live; }
    // Announcements waiting for their live card, in arrival order.
    const QList<core::Announcement> &liveQueue() const { return m_liveQueue; }
    // How long the card on screen stays in all, in milliseconds; 0 when its time is not running.
    int liveShowMs() const;
    // The period of the timed polls in milliseconds; 0 while they are stopped.
    int pollIntervalMs() const;
    // Restarts the timed polls with another period (tests shorten it).
    void setPollIntervalMs(int ms);

Q_SIGNALS:
    void unreadChanged();
    void centerOpenChanged();
    void liveChanged();

private:
    void takeInbox(QList<core::Announcement> inbox);
    void setUnread(int unread);

    std::function<bool()> m_mayPoll;
    std::function<QDateTime()> m_now;
    InboxModel *m_inbox;
    int m_unread = 0;
    bool m_centerOpen = false;
    QList<core::Announcement> m_liveQueue;
    std::optional<core::Announcement> m_live;
    QTimer m_liveTimer;
    QTimer m_pollTimer;
    QDateTime m_lastPoll = QDateTime::fromMSecsSinceEpoch(0, Qt::UTC);
    bool m_active = false;
};
