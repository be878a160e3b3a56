// The screen's side of announcements: polling, the live card queue and the inbox commands,
// against a real local feed server and a real preferences file.

#include "screens/player_screen_state.h"
#include "services/preference_store.h"
#include "services/prefs_service.h"

#include <QElapsedTimer>
#include <QFile>
#include <QHostAddress>
#include <QHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponse>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using core::Announcement;
using namespace Qt::StringLiterals;

namespace {

// The feed as the program meets it, served by Qt's own HTTP server.
class FeedServer
{
public:
    FeedServer()
    {
        m_server.route(u"/announcements.json"_s, [this](const QHttpServerRequest &) {
            ++hits;
            return QHttpServerResponse("application/json"_ba, body);
        });
        port = m_server.listen(QHostAddress::LocalHost, 0);
    }
    QByteArray url() const
    {
        return "http://127.0.0.1:" + QByteArray::number(port) + "/announcements.json";
    }

    QByteArray body = "[]";
    int hits = 0;
    quint16 port = 0;

private:
    QHttpServer m_server;
};

// Short-lived cards, so a test sees several of them in turn.
QByteArray quickFeed(const QStringList &ids)
{
    QByteArrayList items;
    for (const QString &id : ids)
        items.append(
            u"{\"id\":\"%1\",\"title\":\"Title %1\",\"showSeconds\":1,\"gapSeconds\":0,"
            "\"buttons\":[{\"label\":\"Open\",\"url\":\"https://example.com/%1\"}]}"_s.arg(id)
                .toUtf8());
    return "{\"announcements\":[" + items.join(',') + "]}";
}

QStringList ids(const QList<Announcement> &list)
{
    QStringList out;
    for (const Announcement &a : list)
        out.append(a.id);
    return out;
}

QStringList storedIds()
{
    QStringList out;
    for (const QJsonObject &record : PrefsService::getBroadcastInbox())
        out.append(record.value(u"id"_s).toString());
    return out;
}

QString liveId(const PlayerScreenState &screen)
{
    return screen._live ? screen._live->id : QString();
}

} // namespace

class ScreenAnnouncementsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void newAnnouncementsComeAsLiveCardsInFeedOrder();
    void viewsGetPlainValues();
    void pollsAreThrottledUnlessForced();
    void timerPollsOnlyWhilePlaying();
    void openingTheCenterMarksAllRead();
    void openingTheCenterWithNothingUnreadWritesNothing();
    void deleteAndClearLeaveTheLiveCardAlone();
    void disposedScreenIgnoresAPendingPoll();

private:
    void poll(bool force = true) { QCoro::waitFor(m_screen->_pollBroadcasts(force)); }

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<FeedServer> m_feed;
    std::unique_ptr<PlayerScreenState> m_screen;
};

void ScreenAnnouncementsTest::initTestCase()
{
    PlayerScreenState::setHeadlessEngineForTesting(true);
    // One server for every test: the engines' threads read the environment, so it is set
    // before the first engine starts and never changed while one runs.
    m_feed = std::make_unique<FeedServer>();
    QVERIFY(m_feed->port != 0);
    qputenv("VELTRIX_FEED_URL", m_feed->url());
}

void ScreenAnnouncementsTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    PreferenceStore::setLocationForTesting(m_dir->path());
    m_feed->body = "[]";
    m_feed->hits = 0;
    m_screen = std::make_unique<PlayerScreenState>();
    m_screen->initState();
}

void ScreenAnnouncementsTest::cleanup()
{
    m_screen.reset();
    PreferenceStore::setLocationForTesting(QString());
    m_dir.reset();
}

void ScreenAnnouncementsTest::newAnnouncementsComeAsLiveCardsInFeedOrder()
{
    m_feed->body = quickFeed({u"A"_s, u"B"_s, u"C"_s});
    poll();
    QCOMPARE(ids(m_screen->_inbox), (QStringList{u"C"_s, u"B"_s, u"A"_s}));
    QCOMPARE(m_screen->_unread, 3);
    QCOMPARE(liveId(*m_screen), u"A"_s);
    QCOMPARE(ids(m_screen->_liveQueue), (QStringList{u"B"_s, u"C"_s}));

    // One second asked for, two shown; then the card leaves by itself.
    QVERIFY(m_screen->_liveTimer.isActive());
    QCOMPARE(m_screen->_liveTimer.interval(), 2000);
    QElapsedTimer clock;
    clock.start();
    QTRY_VERIFY_WITH_TIMEOUT(!m_screen->_live, 10000);
    QVERIFY(clock.elapsed() >= 1900);

    // No gap asked for: a quarter of a second before the next.
    clock.restart();
    QTRY_COMPARE_WITH_TIMEOUT(liveId(*m_screen), u"B"_s, 10000);
    QVERIFY(clock.elapsed() >= 200);

    // Closed by hand, the same way.
    m_screen->_dismissLive();
    QVERIFY(!m_screen->_live);
    QVERIFY(!m_screen->_liveTimer.isActive());
    clock.restart();
    QTRY_COMPARE_WITH_TIMEOUT(liveId(*m_screen), u"C"_s, 10000);
    QVERIFY(clock.elapsed() >= 200);

    m_screen->_dismissLive();
    QTest::qWait(500);
    QVERIFY(!m_screen->_live);
    QVERIFY(m_screen->_liveQueue.isEmpty());
    // Showing cards marks nothing read.
    QCOMPARE(m_screen->_unread, 3);
}

void ScreenAnnouncementsTest::viewsGetPlainValues()
{
    m_feed->body =
        "[{\"id\":7,\"title\":\"Hello\",\"accent\":\"#00C9A7\",\"dismissible\":false,"
        "\"showSeconds\":30,\"gapSeconds\":4,"
        "\"buttons\":[{\"label\":\"Go\",\"url\":\"example.com\"},{\"label\":\"Later\"}]}]";
    poll();

    const QVariantMap live = m_screen->liveValue().toMap();
    QCOMPARE(live.value(u"id"_s), QVariant(u"7"_s));
    QCOMPARE(live.value(u"title"_s), QVariant(u"Hello"_s));
    QCOMPARE(live.value(u"accent"_s), QVariant(u"#00C9A7"_s));
    // Absent texts are null, not empty, for the views to tell apart.
    QVERIFY(live.contains(u"body"_s) && live.value(u"body"_s).isNull());
    QVERIFY(live.value(u"icon"_s).isNull());
    QCOMPARE(live.value(u"secs"_s), QVariant(30));
    QCOMPARE(live.value(u"gap"_s), QVariant(4));
    QCOMPARE(live.value(u"dismissible"_s), QVariant(false));
    QCOMPARE(live.value(u"read"_s), QVariant(false));
    const QVariantList buttons = live.value(u"buttons"_s).toList();
    QCOMPARE(buttons.size(), 2);
    QCOMPARE(buttons.at(0).toMap(),
             (QVariantMap{{u"label"_s, u"Go"_s}, {u"url"_s, u"example.com"_s}}));
    QCOMPARE(buttons.at(1).toMap(), (QVariantMap{{u"label"_s, u"Later"_s}, {u"url"_s, u""_s}}));

    const QVariantList inbox = m_screen->inboxList();
    QCOMPARE(inbox.size(), 1);
    QCOMPARE(inbox.at(0).toMap(), live);

    m_screen->_dismissLive();
    QVERIFY(m_screen->liveValue().isNull());
}

void ScreenAnnouncementsTest::pollsAreThrottledUnlessForced()
{
    m_feed->body = quickFeed({u"A"_s});
    poll(false);
    QCOMPARE(m_feed->hits, 1);
    QCOMPARE(ids(m_screen->_inbox), QStringList{u"A"_s});

    m_feed->body = quickFeed({u"A"_s, u"B"_s});
    poll(false);
    QCOMPARE(m_feed->hits, 1);
    QCOMPARE(ids(m_screen->_inbox), QStringList{u"A"_s});

    poll(true);
    QCOMPARE(m_feed->hits, 2);
    QCOMPARE(ids(m_screen->_inbox), (QStringList{u"B"_s, u"A"_s}));

    // Eight seconds after the last poll the next one runs.
    m_screen->_lastPoll = QDateTime::currentDateTimeUtc().addSecs(-8);
    poll(false);
    QCOMPARE(m_feed->hits, 3);

    // A clock set back behind the last poll does not hold polls off.
    m_screen->_lastPoll = QDateTime::currentDateTimeUtc().addSecs(3600);
    poll(false);
    QCOMPARE(m_feed->hits, 4);
}

void ScreenAnnouncementsTest::timerPollsOnlyWhilePlaying()
{
    QVERIFY(m_screen->_pollTimer.isActive());
    QCOMPARE(m_screen->_pollTimer.interval(), 10000);
    m_feed->body = quickFeed({u"A"_s});
    m_screen->_pollTimer.start(50);

    QTest::qWait(400);
    QCOMPARE(m_feed->hits, 0);

    m_screen->_hasMedia = true;
    m_screen->_ended = true;
    QTest::qWait(400);
    QCOMPARE(m_feed->hits, 0);

    m_screen->_ended = false;
    QTRY_COMPARE(liveId(*m_screen), u"A"_s);
    // Ticks keep coming, the throttle holds them back.
    QTest::qWait(400);
    QCOMPARE(m_feed->hits, 1);
}

void ScreenAnnouncementsTest::openingTheCenterMarksAllRead()
{
    m_feed->body = quickFeed({u"A"_s, u"B"_s});
    poll();
    QCOMPARE(m_screen->_unread, 2);
    QSignalSpy rebuilt(m_screen.get(), &PlayerScreenState::changed);

    QCoro::Task<> opening = m_screen->toggleBroadcastCenterAsync();
    // Shown at once, before the store answers.
    QVERIFY(m_screen->_centerOpen);
    QVERIFY(rebuilt.size() >= 1);
    QCoro::waitFor(std::move(opening));
    QCOMPARE(m_screen->_unread, 0);
    for (const Announcement &a : m_screen->_inbox)
        QVERIFY(a.read);
    for (const QJsonObject &stored : PrefsService::getBroadcastInbox())
        QCOMPARE(stored.value(u"read"_s), QJsonValue(true));
    QCOMPARE(m_screen->unread(), 0);

    QCoro::waitFor(m_screen->toggleBroadcastCenterAsync());
    QVERIFY(!m_screen->_centerOpen);

    // New ones count again; the live card marks nothing read.
    m_feed->body = quickFeed({u"A"_s, u"B"_s, u"C"_s});
    poll();
    QCOMPARE(m_screen->_unread, 1);
}

void ScreenAnnouncementsTest::openingTheCenterWithNothingUnreadWritesNothing()
{
    m_feed->body = quickFeed({u"A"_s});
    poll();
    QCoro::waitFor(m_screen->toggleBroadcastCenterAsync());
    QCoro::waitFor(m_screen->toggleBroadcastCenterAsync());
    QCOMPARE(m_screen->_unread, 0);

    // Any write would bring the file back.
    PreferenceStore::instance().flush();
    const QString file = PreferenceStore::instance().filePath();
    QVERIFY(QFile::remove(file));
    QCoro::waitFor(m_screen->toggleBroadcastCenterAsync());
    QVERIFY(m_screen->_centerOpen);
    PreferenceStore::instance().flush();
    QVERIFY(!QFile::exists(file));
}

void ScreenAnnouncementsTest::deleteAndClearLeaveTheLiveCardAlone()
{
    m_feed->body = quickFeed({u"A"_s, u"B"_s, u"C"_s});
    poll();
    QCOMPARE(liveId(*m_screen), u"A"_s);

    QCoro::waitFor(m_screen->deleteBroadcastAsync(u"B"_s));
    QCOMPARE(ids(m_screen->_inbox), (QStringList{u"C"_s, u"A"_s}));
    QCOMPARE(m_screen->_unread, 2);
    QCOMPARE(storedIds(), (QStringList{u"C"_s, u"A"_s}));

    QCoro::waitFor(m_screen->clearBroadcastsAsync());
    QVERIFY(m_screen->_inbox.isEmpty());
    QCOMPARE(m_screen->_unread, 0);
    QVERIFY(PrefsService::getBroadcastInbox().isEmpty());
    QCOMPARE(liveId(*m_screen), u"A"_s);
    QCOMPARE(ids(m_screen->_liveQueue), (QStringList{u"B"_s, u"C"_s}));

    // Cleared entries do not come back.
    poll();
    QVERIFY(m_screen->_inbox.isEmpty());
}

void ScreenAnnouncementsTest::disposedScreenIgnoresAPendingPoll()
{
    m_feed->body = quickFeed({u"A"_s});
    QCoro::Task<> pending = m_screen->_pollBroadcasts(true);
    m_screen->dispose();
    QCoro::waitFor(std::move(pending));
    QVERIFY(m_screen->_inbox.isEmpty());
    QVERIFY(!m_screen->_live);
    // The store still took the announcement in.
    QCOMPARE(PrefsService::getBroadcastInbox().size(), 1);
}

QTEST_MAIN(ScreenAnnouncementsTest)
#include "tst_screen_announcements.moc"
