#include "core/announcement_limits.h"
#include "services/broadcast_service.h"
#include "services/preference_store.h"
#include "services/prefs_service.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponse>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkInterface>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <optional>

#include <sys/socket.h>

using core::Announcement;
using Inbox = BroadcastService::Inbox;
using namespace Qt::StringLiterals;

namespace {

QByteArray item(const QString &id, const QString &title = u"Title"_s)
{
    return u"{\"id\":\"%1\",\"title\":\"%2\"}"_s.arg(id, title).toUtf8();
}

QByteArray feedOf(const QStringList &ids)
{
    QByteArrayList items;
    for (const QString &id : ids)
        items.append(item(id));
    return "{\"announcements\":[" + items.join(',') + "]}";
}

QStringList numbered(const QString &prefix, int count)
{
    QStringList ids;
    for (int i = 0; i < count; ++i)
        ids.append(prefix + QString::number(i));
    return ids;
}

// A valid feed of exactly `size` bytes holding one announcement with the given id, padded in a
// member the program does not read.
QByteArray paddedFeed(const QString &id, qsizetype size)
{
    const QByteArray head = "[{\"id\":\"" + id.toUtf8() + "\",\"title\":\"big\",\"padding\":\"";
    const QByteArray tail = "\"}]";
    return head + QByteArray(size - head.size() - tail.size(), 'x') + tail;
}

QStringList ids(const Inbox &inbox)
{
    QStringList out;
    for (const Announcement &a : inbox)
        out.append(a.id);
    return out;
}

Inbox pollNow()
{
    return QCoro::waitFor(BroadcastService::poll());
}

Inbox inboxNow()
{
    return QCoro::waitFor(BroadcastService::getInbox());
}

// The feed served over HTTP by Qt's own server, as the program would meet it.
class FeedServer
{
public:
    explicit FeedServer(const QHostAddress &address = QHostAddress::LocalHost)
    {
        m_server.route(u"/announcements.json"_s, [this](const QHttpServerRequest &) {
            ++hits;
            return QHttpServerResponse("application/json"_ba, body, status);
        });
        // /hop/<n> redirects n times before it reaches the feed.
        m_server.route(u"/hop/"_s, [this](int n, const QHttpServerRequest &) {
            QHttpServerResponse response(QHttpServerResponse::StatusCode::Found);
            response.setHeader("Location"_ba, n <= 1 ? QByteArray("/announcements.json")
                                                     : "/hop/" + QByteArray::number(n - 1));
            return response;
        });
        m_server.route(u"/away"_s, [this](const QHttpServerRequest &) {
            QHttpServerResponse response(QHttpServerResponse::StatusCode::Found);
            response.setHeader("Location"_ba, redirectTarget.toEncoded());
            return response;
        });
        port = m_server.listen(address, 0);
    }

    QString url(const QString &path = u"/announcements.json"_s,
                const QString &host = u"127.0.0.1"_s) const
    {
        return u"http://%1:%2%3"_s.arg(host).arg(port).arg(path);
    }

    QByteArray body = "[]";
    QHttpServerResponse::StatusCode status = QHttpServerResponse::StatusCode::Ok;
    QUrl redirectTarget;
    int hits = 0;
    quint16 port = 0;

private:
    QHttpServer m_server;
};

// Servers that misbehave at the socket level, which QHttpServer cannot be made to do.
class RawServer : public QTcpServer
{
public:
    enum Mode
    {
        Silent,         // accepts and never answers
        TrickleHeaders, // sends a header line now and then, never ending the headers
        TrickleBody,    // answers, then sends the body a byte now and then
        Unsized2MiB,    // answers without a length and streams 2 MiB until it closes
        Resets,         // drops the connection with a reset as soon as the request is in
        BytePerSecond,  // answers with a body of 100 bytes, sent one byte a second
    };

    explicit RawServer(Mode mode) : m_mode(mode)
    {
        listen(QHostAddress::LocalHost, 0);
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = nextPendingConnection())
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { answer(socket); });
        });
    }

    QString url() const { return u"http://127.0.0.1:%1/announcements.json"_s.arg(serverPort()); }

private:
    void answer(QTcpSocket *socket)
    {
        m_request += socket->readAll();
        if (!m_request.contains("\r\n\r\n") || m_answered)
            return;
        m_answered = true;
        switch (m_mode) {
        case Silent:
            return;
        case TrickleHeaders:
            socket->write("HTTP/1.1 200 OK\r\n");
            trickle(socket, "X-Slow: 1\r\n", 300);
            return;
        case TrickleBody:
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n"
                          "Content-Length: 100000\r\n\r\n[");
            trickle(socket, " ", 300);
            return;
        case Resets: {
            // No lingering: closing sends a reset instead of an orderly end.
            const linger hard{1, 0};
            ::setsockopt(int(socket->socketDescriptor()), SOL_SOCKET, SO_LINGER, &hard,
                         sizeof hard);
            socket->abort();
            return;
        }
        case BytePerSecond:
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n"
                          "Content-Length: 100\r\n\r\n[");
            trickle(socket, " ", 1000);
            return;
        case Unsized2MiB:
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n"
                          "Connection: close\r\n\r\n");
            socket->write(paddedFeed(u"huge"_s, 2 * 1024 * 1024));
            socket->disconnectFromHost();
            return;
        }
    }

    void trickle(QTcpSocket *socket, const QByteArray &piece, int everyMs)
    {
        auto *timer = new QTimer(socket);
        connect(timer, &QTimer::timeout, socket, [socket, piece] { socket->write(piece); });
        timer->start(everyMs);
    }

    Mode m_mode;
    QByteArray m_request;
    bool m_answered = false;
};

// What the store holds for the announcements.
struct StoredState
{
    QStringList inbox;
    QSet<QString> seen;
    friend bool operator==(const StoredState &, const StoredState &) = default;
};

StoredState stored()
{
    QStringList inbox;
    for (const QJsonObject &record : PrefsService::getBroadcastInbox())
        inbox.append(record.value(u"id"_s).toString());
    return {inbox, PrefsService::getBroadcastSeen()};
}

} // namespace

class BroadcastServiceTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void newAnnouncementsArriveNewestFirst();
    void inboxKeepsTheNewAndTheNewestOld();
    void deletedAndClearedEntriesNeverComeBack();
    void markAllReadIsStored();
    void storedRecordsKeepTheirMemberOrder();
    void failedFetchChangesNothing_data();
    void failedFetchChangesNothing();
    void wronglyTypedMemberRecordsNothing();
    void bodyOfExactlyTheLimitIsRead();
    void unresponsiveServersAreLeftInTime_data();
    void unresponsiveServersAreLeftInTime();
    void redirectsAreFollowedWithinLimits();
    void plainHttpOnlyToThisMachine();
    void plainHttpOnlyToTheGivenFeedsPlace();
    void overlappingPollsTakeEachAnnouncementOnce();
    void hostileFeedLeavesThePreferencesFileBounded();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<FeedServer> m_feed;
};

void BroadcastServiceTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    PreferenceStore::setLocationForTesting(m_dir->path());
    m_feed = std::make_unique<FeedServer>();
    QVERIFY(m_feed->port != 0);
    qputenv("VELTRIX_FEED_URL", m_feed->url().toUtf8());
}

void BroadcastServiceTest::cleanup()
{
    m_feed.reset();
    PreferenceStore::setLocationForTesting(QString());
    m_dir.reset();
    qunsetenv("VELTRIX_FEED_URL");
}

void BroadcastServiceTest::newAnnouncementsArriveNewestFirst()
{
    m_feed->body = feedOf({u"A"_s, u"B"_s, u"C"_s});
    const qint64 before = QDateTime::currentMSecsSinceEpoch();
    const Inbox taken = pollNow();
    QCOMPARE(ids(taken), (QStringList{u"A"_s, u"B"_s, u"C"_s}));

    const Inbox inbox = inboxNow();
    QCOMPARE(ids(inbox), (QStringList{u"C"_s, u"B"_s, u"A"_s}));
    for (const Announcement &a : inbox) {
        QCOMPARE(a.read, false);
        QVERIFY(a.ts >= before && a.ts <= QDateTime::currentMSecsSinceEpoch());
        QCOMPARE(a.title, u"Title"_s);
    }
    QCOMPARE(PrefsService::getBroadcastSeen(), (QSet<QString>{u"A"_s, u"B"_s, u"C"_s}));

    // Taken in once: the same feed again brings nothing.
    QVERIFY(pollNow().isEmpty());
    QCOMPARE(ids(inboxNow()), (QStringList{u"C"_s, u"B"_s, u"A"_s}));
}

void BroadcastServiceTest::inboxKeepsTheNewAndTheNewestOld()
{
    const QStringList old = numbered(u"old"_s, 60);
    m_feed->body = feedOf(old);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(pollNow().size(), 20);

    const QStringList fresh = numbered(u"new"_s, 5);
    m_feed->body = feedOf(old + fresh);
    QCOMPARE(ids(pollNow()), fresh);

    QStringList expected;
    for (int i = 4; i >= 0; --i)
        expected.append(fresh.at(i));
    for (int i = 59; i >= 5; --i)
        expected.append(old.at(i));
    QCOMPARE(ids(inboxNow()), expected);
}

void BroadcastServiceTest::deletedAndClearedEntriesNeverComeBack()
{
    m_feed->body = feedOf({u"A"_s, u"B"_s, u"C"_s});
    QCOMPARE(pollNow().size(), 3);

    const Inbox afterDelete = QCoro::waitFor(BroadcastService::remove(u"B"_s));
    QCOMPARE(ids(afterDelete), (QStringList{u"C"_s, u"A"_s}));
    QVERIFY(pollNow().isEmpty());
    QCOMPARE(ids(inboxNow()), (QStringList{u"C"_s, u"A"_s}));

    QCoro::waitFor(BroadcastService::clearAll());
    QVERIFY(inboxNow().isEmpty());
    QVERIFY(pollNow().isEmpty());
    QVERIFY(inboxNow().isEmpty());
    QCOMPARE(PrefsService::getBroadcastSeen(), (QSet<QString>{u"A"_s, u"B"_s, u"C"_s}));

    // A new one still comes in.
    m_feed->body = feedOf({u"A"_s, u"B"_s, u"C"_s, u"D"_s});
    QCOMPARE(ids(pollNow()), QStringList{u"D"_s});
}

void BroadcastServiceTest::markAllReadIsStored()
{
    m_feed->body = feedOf({u"A"_s, u"B"_s});
    QCOMPARE(pollNow().size(), 2);
    const Inbox read = QCoro::waitFor(BroadcastService::markAllRead());
    QCOMPARE(ids(read), (QStringList{u"B"_s, u"A"_s}));
    for (const Announcement &a : read)
        QVERIFY(a.read);

    // What the file holds, read back by a fresh store.
    PreferenceStore::setLocationForTesting(m_dir->path());
    for (const Announcement &a : inboxNow())
        QVERIFY(a.read);
}

void BroadcastServiceTest::storedRecordsKeepTheirMemberOrder()
{
    m_feed->body =
        "[{\"dismissible\":false,\"buttons\":[{\"url\":\"https://e.com\",\"label\":\"Go\"}],"
        "\"accent\":\"#00C9A7\",\"title\":\"T\",\"id\":\"A\",\"showSeconds\":3}]";
    QCOMPARE(pollNow().size(), 1);
    QCoro::waitFor(BroadcastService::markAllRead());
    PreferenceStore::instance().flush();

    QFile file(PreferenceStore::instance().filePath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString stored =
        QJsonDocument::fromJson(file.readAll()).object().value(u"bc_inbox"_s).toString();
    static const QRegularExpression expected(
        uR"(^\[\{"id":"A","title":"T","body":null,"icon":null,"accent":"#00C9A7",)"
        uR"("buttons":\[\{"label":"Go","url":"https://e.com"\}\],"secs":3,"gap":2,)"
        uR"("dismiss":false,"ts":\d+,"read":true\}\]$)"_s);
    QVERIFY2(expected.match(stored).hasMatch(), qPrintable(stored));
}

void BroadcastServiceTest::failedFetchChangesNothing_data()
{
    using Status = QHttpServerResponse::StatusCode;
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<Status>("status");
    const QByteArray good = feedOf({u"fresh"_s});
    QTest::newRow("status 500") << good << Status::InternalServerError;
    QTest::newRow("status 204") << QByteArray() << Status::NoContent;
    QTest::newRow("status 203 with a feed") << good << Status::NonAuthoritativeInformation;
    QTest::newRow("malformed UTF-8")
        << QByteArray("[{\"id\":\"fresh\",\"title\":\"caf\xe9\"}]") << Status::Ok;
    QTest::newRow("UTF-8 cut off at the end")
        << QByteArray("[{\"id\":\"fresh\",\"title\":\"x\"}] \xc3") << Status::Ok;
    QTest::newRow("2 MiB") << paddedFeed(u"fresh"_s, 2 * 1024 * 1024) << Status::Ok;
    QTest::newRow("one byte over 1 MiB") << paddedFeed(u"fresh"_s, 1024 * 1024 + 1) << Status::Ok;
    QTest::newRow("not JSON") << QByteArray("[{\"id\":\"fresh\",") << Status::Ok;
    QTest::newRow("root a text") << QByteArray("\"fresh\"") << Status::Ok;
    QTest::newRow("announcements an object")
        << QByteArray("{\"announcements\":" + item(u"fresh"_s) + "}") << Status::Ok;
}

void BroadcastServiceTest::failedFetchChangesNothing()
{
    QFETCH(QByteArray, body);
    QFETCH(QHttpServerResponse::StatusCode, status);
    m_feed->body = feedOf({u"A"_s});
    QCOMPARE(pollNow().size(), 1);
    const StoredState before = stored();

    m_feed->body = body;
    m_feed->status = status;
    QVERIFY(pollNow().isEmpty());
    QCOMPARE(stored(), before);

    // Nothing was marked seen: once the feed is sound again, the announcement comes in.
    m_feed->body = feedOf({u"A"_s, u"fresh"_s});
    m_feed->status = QHttpServerResponse::StatusCode::Ok;
    QCOMPARE(ids(pollNow()), QStringList{u"fresh"_s});
}

void BroadcastServiceTest::wronglyTypedMemberRecordsNothing()
{
    m_feed->body =
        "[" + item(u"good"_s) + ",{\"id\":\"bad\",\"title\":\"x\",\"dismissible\":\"no\"}]";
    QVERIFY(pollNow().isEmpty());
    QCOMPARE(stored(), StoredState());
    // Every later poll fails the same way while the object stays.
    QVERIFY(pollNow().isEmpty());

    m_feed->body = "[" + item(u"good"_s) + "]";
    QCOMPARE(ids(pollNow()), QStringList{u"good"_s});
}

void BroadcastServiceTest::bodyOfExactlyTheLimitIsRead()
{
    m_feed->body = paddedFeed(u"big"_s, BroadcastService::kMaxBodyBytes);
    QCOMPARE(ids(pollNow()), QStringList{u"big"_s});
}

void BroadcastServiceTest::unresponsiveServersAreLeftInTime_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("never answers") << int(RawServer::Silent);
    QTest::newRow("headers trickle") << int(RawServer::TrickleHeaders);
    QTest::newRow("body trickles") << int(RawServer::TrickleBody);
    QTest::newRow("2 MiB without a length") << int(RawServer::Unsized2MiB);
    QTest::newRow("resets the connection") << int(RawServer::Resets);
    QTest::newRow("a byte a second") << int(RawServer::BytePerSecond);
    QTest::newRow("nothing listens") << -1;
    // An address that is never routed (TEST-NET-1): no network on the way to it.
    QTest::newRow("no route") << -2;
}

void BroadcastServiceTest::unresponsiveServersAreLeftInTime()
{
    QFETCH(int, mode);
    std::optional<RawServer> server;
    if (mode >= 0) {
        server.emplace(RawServer::Mode(mode));
        QVERIFY(server->isListening());
        qputenv("VELTRIX_FEED_URL", server->url().toUtf8());
    } else if (mode == -2) {
        qputenv("VELTRIX_FEED_URL", "https://192.0.2.1/announcements.json");
    } else {
        // A port that was free a moment ago: the connection is refused.
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
        const quint16 port = probe.serverPort();
        probe.close();
        qputenv("VELTRIX_FEED_URL", u"http://127.0.0.1:%1/announcements.json"_s.arg(port).toUtf8());
    }

    // The poll is asynchronous: the event loop keeps turning while it waits. A blocking wait
    // would stop the ticks for a whole time-out.
    QElapsedTimer clock;
    clock.start();
    qint64 lastTick = 0;
    qint64 longestGap = 0;
    int ticks = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        longestGap = std::max(longestGap, now - lastTick);
        lastTick = now;
        ++ticks;
    });
    ticker.start(20);

    bool finished = false;
    Inbox result{Announcement()};
    auto run = [&]() -> QCoro::Task<> {
        result = co_await BroadcastService::poll();
        finished = true;
    };
    QCoro::Task<> task = run();
    // The longest a fetch may take: the answer within two steps, the body within one more.
    // The margin is for a loaded machine; a fetch that hangs never gets here.
    QTRY_VERIFY_WITH_TIMEOUT(finished, 3 * BroadcastService::kStepTimeoutMs + 10000);
    ticker.stop();
    QVERIFY(result.isEmpty());
    QCOMPARE(stored(), StoredState());
    if (clock.elapsed() > 1000) {
        QVERIFY(ticks > 0);
        QVERIFY2(longestGap < BroadcastService::kStepTimeoutMs / 2,
                 qPrintable(u"the event loop stood still for %1 ms"_s.arg(longestGap)));
    }
}

void BroadcastServiceTest::redirectsAreFollowedWithinLimits()
{
    m_feed->body = feedOf({u"A"_s});
    qputenv("VELTRIX_FEED_URL", m_feed->url(u"/hop/3"_s).toUtf8());
    QCOMPARE(ids(pollNow()), QStringList{u"A"_s});

    m_feed->body = feedOf({u"B"_s});
    qputenv("VELTRIX_FEED_URL", m_feed->url(u"/hop/6"_s).toUtf8());
    QVERIFY(pollNow().isEmpty());
    QCOMPARE(m_feed->hits, 1);

    // A redirect that leaves what the address itself may be is not followed.
    qputenv("VELTRIX_FEED_URL", m_feed->url(u"/away"_s).toUtf8());
    for (const QString &target :
         {u"ftp://127.0.0.1/announcements.json"_s, u"file:///etc/hostname"_s}) {
        m_feed->redirectTarget = QUrl(target);
        QVERIFY(pollNow().isEmpty());
    }
    QCOMPARE(m_feed->hits, 1);
    QCOMPARE(ids(inboxNow()), QStringList{u"A"_s});
}

void BroadcastServiceTest::plainHttpOnlyToThisMachine()
{
    // This machine's own address on the network is not a loopback address, so plain http to it
    // stands for any remote server; a server listening there would be reached if allowed.
    QString remoteLooking;
    for (const QHostAddress &address : QNetworkInterface::allAddresses()) {
        if (address.protocol() == QAbstractSocket::IPv4Protocol && !address.isLoopback()) {
            remoteLooking = address.toString();
            break;
        }
    }
    if (remoteLooking.isEmpty())
        QSKIP("no network address besides the loopback one");

    FeedServer everywhere(QHostAddress::AnyIPv4);
    QVERIFY(everywhere.port != 0);
    everywhere.body = feedOf({u"A"_s});

    qputenv("VELTRIX_FEED_URL", everywhere.url(u"/announcements.json"_s, remoteLooking).toUtf8());
    QVERIFY(pollNow().isEmpty());
    QCOMPARE(everywhere.hits, 0);

    // Nor does a redirect from this machine lead there.
    m_feed->redirectTarget = QUrl(everywhere.url(u"/announcements.json"_s, remoteLooking));
    qputenv("VELTRIX_FEED_URL", m_feed->url(u"/away"_s).toUtf8());
    QVERIFY(pollNow().isEmpty());
    QCOMPARE(everywhere.hits, 0);

    // The same server by its loopback address is fetched.
    qputenv("VELTRIX_FEED_URL", everywhere.url().toUtf8());
    QCOMPARE(ids(pollNow()), QStringList{u"A"_s});
    QCOMPARE(everywhere.hits, 1);
}

void BroadcastServiceTest::plainHttpOnlyToTheGivenFeedsPlace()
{
    // Another service on this machine, which a feed must not be able to point the program at.
    FeedServer service;
    QVERIFY(service.port != 0);
    service.body = feedOf({u"A"_s});

    m_feed->redirectTarget = QUrl(service.url());
    qputenv("VELTRIX_FEED_URL", m_feed->url(u"/away"_s).toUtf8());
    QVERIFY(pollNow().isEmpty());
    m_feed->redirectTarget = QUrl(service.url(u"/announcements.json"_s, u"localhost"_s));
    QVERIFY(pollNow().isEmpty());
    QCOMPARE(service.hits, 0);
    QVERIFY(inboxNow().isEmpty());

    // Redirects within the given feed's own place are followed.
    m_feed->body = feedOf({u"B"_s});
    m_feed->redirectTarget = QUrl(m_feed->url());
    QCOMPARE(ids(pollNow()), QStringList{u"B"_s});
}

void BroadcastServiceTest::overlappingPollsTakeEachAnnouncementOnce()
{
    m_feed->body = feedOf({u"A"_s, u"B"_s, u"C"_s});
    QList<Inbox> results;
    auto run = [&results]() -> QCoro::Task<> { results.append(co_await BroadcastService::poll()); };
    // Both start before either has its answer, as a forced poll during a slow timed one.
    QCoro::Task<> first = run();
    QCoro::Task<> second = run();
    QTRY_COMPARE(results.size(), 2);

    QStringList taken;
    for (const Inbox &r : results)
        taken += ids(r);
    QCOMPARE(taken, (QStringList{u"A"_s, u"B"_s, u"C"_s}));
    QCOMPARE(ids(inboxNow()), (QStringList{u"C"_s, u"B"_s, u"A"_s}));
    QCOMPARE(m_feed->hits, 1);

    // Once the first is over, the next poll runs again.
    m_feed->body = feedOf({u"A"_s, u"B"_s, u"C"_s, u"D"_s});
    QCOMPARE(ids(pollNow()), QStringList{u"D"_s});
}

void BroadcastServiceTest::hostileFeedLeavesThePreferencesFileBounded()
{
    // Every poll the feed brings 25 new announcements at the limits and four over them: a
    // 100 KiB id, a title and a body a little over, nine buttons and an oversized address.
    auto padded = [](const QString &head, qsizetype bytes) {
        return head + QString(bytes - head.size(), u'x');
    };
    auto feedFor = [&](int round, QStringList &fitting) {
        QJsonArray list;
        list.append(QJsonObject{{u"id"_s, padded(u"huge%1-"_s.arg(round), 100 * 1024)},
                                {u"title"_s, u"t"_s}});
        list.append(QJsonObject{{u"id"_s, u"title%1"_s.arg(round)},
                                {u"title"_s, padded({}, core::kMaxAnnouncementTitleBytes + 1)}});
        list.append(QJsonObject{{u"id"_s, u"body%1"_s.arg(round)},
                                {u"body"_s, padded({}, core::kMaxAnnouncementBodyBytes + 1)}});
        QJsonArray buttons;
        for (int i = 0; i <= core::kMaxAnnouncementButtons; ++i)
            buttons.append(QJsonObject{{u"label"_s, u"Go"_s}, {u"url"_s, u"https://e.com"_s}});
        list.append(QJsonObject{{u"id"_s, u"buttons%1"_s.arg(round)}, {u"buttons"_s, buttons}});
        list.append(QJsonObject{
            {u"id"_s, u"url%1"_s.arg(round)},
            {u"button"_s,
             QJsonObject{{u"label"_s, u"Go"_s},
                         {u"url"_s, padded(u"https://e.com/"_s,
                                           core::kMaxAnnouncementShortTextBytes + 1)}}}});
        fitting.clear();
        for (int i = 0; i < 25; ++i) {
            fitting.append(padded(u"r%1-%2-"_s.arg(round).arg(i), core::kMaxAnnouncementIdBytes));
            list.append(QJsonObject{{u"id"_s, fitting.constLast()},
                                    {u"title"_s, padded({}, core::kMaxAnnouncementTitleBytes)},
                                    {u"body"_s, padded({}, core::kMaxAnnouncementBodyBytes)}});
        }
        const QByteArray body = QJsonDocument(list).toJson(QJsonDocument::Compact);
        QVERIFY(body.size() <= BroadcastService::kMaxBodyBytes);
        m_feed->body = body;
    };

    QStringList fitting;
    for (int round = 0; round < 8; ++round) {
        feedFor(round, fitting);
        if (QTest::currentTestFailed())
            return;
        // At most 20 a poll; the others come with the next one.
        QCOMPARE(ids(pollNow()), fitting.first(core::kMaxNewAnnouncementsPerPoll));
        QCOMPARE(ids(pollNow()), fitting.mid(core::kMaxNewAnnouncementsPerPoll));
        QVERIFY(pollNow().isEmpty());
    }

    const Inbox inbox = inboxNow();
    QCOMPARE(inbox.size(), 60);
    for (const QString &id : PrefsService::getBroadcastSeen())
        QVERIFY2(id.startsWith(u'r') && id.size() == core::kMaxAnnouncementIdBytes,
                 qPrintable(id.left(20)));
    PreferenceStore::instance().flush();

    // The stated bound: 60 inbox entries of an id, a title and a body at their limits plus
    // 1 KiB for the other members and escaping, 500 seen ids with 16 bytes of layout each, and
    // 4 KiB for the rest of the file: about 1.2 MiB.
    const qint64 bound = 60 * (core::kMaxAnnouncementIdBytes + core::kMaxAnnouncementTitleBytes +
                               core::kMaxAnnouncementBodyBytes + 1024) +
                         500 * (core::kMaxAnnouncementIdBytes + 16) + 4096;
    const qint64 size = QFileInfo(PreferenceStore::instance().filePath()).size();
    QVERIFY2(size > 0 && size < bound, qPrintable(u"%1 bytes, bound %2"_s.arg(size).arg(bound)));
}

QTEST_GUILESS_MAIN(BroadcastServiceTest)
#include "tst_broadcast_service.moc"
