// The screen's side of announcements: polling, the live card queue and the inbox commands,
// against a real local feed server and a real preferences file.

#include "screen_test_set.h"
#include "screens/announcements_controller.h"
#include "screens/inbox_model.h"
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
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <QtQml/qqmlextensionplugin.h>

#include <memory>

// Drives a real player screen's announcements controller through polls, live cards, inbox commands
// and the QML center that lists the inbox. One local feed server lasts the whole run, while each
// test gets its own preferences folder, test set and screen, built in that order and taken down in
// reverse. A test usually sets the feed body, waits for a poll to finish, then compares what the
// controller, the inbox model and the stored preferences hold. Waiting runs the event loop, and
// the server needs that loop to answer, because it lives in the same thread as the tests.
Q_IMPORT_QML_PLUGIN(VeltrixPlugin)

using core::Announcement;
using namespace Qt::StringLiterals;

namespace {

// The feed as the program meets it, served by Qt's own HTTP server.
class FeedServer
{
public:
    FeedServer()
    {
        // The handler reads body when a request arrives, so a test changes the feed simply by
        // assigning body before its next poll. It captures this, so the server object has to stay
        // where it was built.
        m_server.route(u"/announcements.json"_s, [this](const QHttpServerRequest &) {
            ++hits;
            return QHttpServerResponse("application/json"_ba, body);
        });
        // Port 0 lets the system pick a free port. The result is 0 when listening fails, which
        // initTestCase() checks before any test runs.
        port = m_server.listen(QHostAddress::LocalHost, 0);
    }
    QByteArray url() const
    {
        return "http://127.0.0.1:" + QByteArray::number(port) + "/announcements.json";
    }

    // Tests serve two shapes: a bare array, as here, and an object with an "announcements" array,
    // as quickFeed() builds.
    QByteArray body = "[]";
    int hits = 0;
    quint16 port = 0;

private:
    QHttpServer m_server;
};

// Short-lived cards, so a test sees several of them in turn.
QByteArray quickFeed(const QStringList &ids)
{
    // arg() replaces every %1, so id "A" gives the title "Title A" and a link ending in /A. Ids go
    // in unescaped and must not contain characters that JSON would need escaped.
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

// The items of a view tree with that object name, in tree order.
QList<QQuickItem *> itemsNamed(QQuickItem *root, const QString &name)
{
    QList<QQuickItem *> found;
    if (root->objectName() == name)
        found.append(root);
    // Follows visual children, not QObject children, because items a view creates from a delegate
    // need not be its QObject descendants.
    for (QQuickItem *child : root->childItems())
        found.append(itemsNamed(child, name));
    return found;
}

QStringList storedIds()
{
    // Reads the store and not the controller, so a test can tell a change that was saved from one
    // that only reached the model.
    QStringList out;
    for (const QJsonObject &record : PrefsService::getBroadcastInbox())
        out.append(record.value(u"id"_s).toString());
    return out;
}

QString liveId(const AnnouncementsController &announcements)
{
    // With no live card the null value becomes an empty map and then an empty string, so a
    // retrying comparison just keeps waiting for the next card.
    return announcements.liveValue().toMap().value(u"id"_s).toString();
}

// The inbox as the views see it: the model's rows.
QStringList inboxIds(const AnnouncementsController &announcements)
{
    const InboxModel *model = announcements.inbox();
    QStringList out;
    for (int row = 0; row < model->rowCount(); ++row)
        out.append(model->data(model->index(row), InboxModel::IdRole).toString());
    return out;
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
    void theInboxAnnouncesOnlyTheRowsThatChange();
    void theCenterListsTheInboxModel();
    void disposedScreenIgnoresAPendingPoll();

private:
    // Returns only when the whole poll is done, so its results can be compared on the next line.
    // Forced by default, or the throttle would swallow a second poll in the same test.
    void poll(bool force = true) { QCoro::waitFor(ann()->_pollBroadcasts(force)); }
    // Asks the current screen each time, since init() builds a new one for each test.
    AnnouncementsController *ann() const { return m_screen->announcements(); }

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<FeedServer> m_feed;
    std::unique_ptr<ScreenTestSet> m_set;
    std::unique_ptr<PlayerScreenState> m_screen;
};

void ScreenAnnouncementsTest::initTestCase()
{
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
    // Set before the test set and the screen exist, so whatever they load or save lands in this
    // test's own folder.
    PreferenceStore::setLocationForTesting(m_dir->path());
    m_feed->body = "[]";
    // The server outlives the test, so its count and body have to be put back by hand.
    m_feed->hits = 0;
    m_set = std::make_unique<ScreenTestSet>();
    m_screen = std::make_unique<PlayerScreenState>(m_set->dependencies());
    m_screen->initState();
}

void ScreenAnnouncementsTest::cleanup()
{
    // The screen was built from the set's dependencies and goes first. The folder goes last, once
    // nothing that might still write to it is left.
    m_screen.reset();
    m_set.reset();
    PreferenceStore::setLocationForTesting(QString());
    m_dir.reset();
}

void ScreenAnnouncementsTest::newAnnouncementsComeAsLiveCardsInFeedOrder()
{
    m_feed->body = quickFeed({u"A"_s, u"B"_s, u"C"_s});
    poll();
    // The inbox is newest first, so feed order A, B, C reads C, B, A here, while the cards keep
    // feed order: A is live, B and C wait.
    QCOMPARE(inboxIds(*ann()), (QStringList{u"C"_s, u"B"_s, u"A"_s}));
    QCOMPARE(ann()->unread(), 3);
    QCOMPARE(liveId(*ann()), u"A"_s);
    QCOMPARE(ids(ann()->liveQueue()), (QStringList{u"B"_s, u"C"_s}));

    // One second asked for, two shown; then the card leaves by itself.
    QCOMPARE(ann()->liveShowMs(), 2000);
    // The clock starts a little after the card appeared, so it can measure slightly under 2000 ms;
    // the 1900 bound allows for that. The 10000 is only a limit for slow machines.
    QElapsedTimer clock;
    clock.start();
    QTRY_VERIFY_WITH_TIMEOUT(ann()->liveValue().isNull(), 10000);
    QVERIFY(clock.elapsed() >= 1900);

    // No gap asked for: a quarter of a second before the next.
    clock.restart();
    QTRY_COMPARE_WITH_TIMEOUT(liveId(*ann()), u"B"_s, 10000);
    // The gap was already running when the retry loop noticed the empty card and restarted the
    // clock, hence 200 and not the full 250.
    QVERIFY(clock.elapsed() >= 200);

    // Closed by hand, the same way.
    ann()->_dismissLive();
    // Checked with no event loop in between: dismissing clears the card within the call itself.
    QVERIFY(ann()->liveValue().isNull());
    QCOMPARE(ann()->liveShowMs(), 0);
    clock.restart();
    QTRY_COMPARE_WITH_TIMEOUT(liveId(*ann()), u"C"_s, 10000);
    QVERIFY(clock.elapsed() >= 200);

    // C was the last card. Waiting 500 ms, twice the gap, would reveal any further card.
    ann()->_dismissLive();
    QTest::qWait(500);
    QVERIFY(ann()->liveValue().isNull());
    QVERIFY(ann()->liveQueue().isEmpty());
    // Showing cards marks nothing read.
    QCOMPARE(ann()->unread(), 3);
}

void ScreenAnnouncementsTest::viewsGetPlainValues()
{
    // The id is a number here and comes out as the text "7". The second button has no url on
    // purpose.
    m_feed->body =
        "[{\"id\":7,\"title\":\"Hello\",\"accent\":\"#00C9A7\",\"dismissible\":false,"
        "\"showSeconds\":30,\"gapSeconds\":4,"
        "\"buttons\":[{\"label\":\"Go\",\"url\":\"example.com\"},{\"label\":\"Later\"}]}]";
    poll();

    const QVariantMap live = ann()->liveValue().toMap();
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
    // A missing url becomes an empty string, unlike a missing body or icon, which stays null.
    QCOMPARE(buttons.at(1).toMap(), (QVariantMap{{u"label"_s, u"Later"_s}, {u"url"_s, u""_s}}));

    // The inbox row carries the same values, whole and by role.
    const InboxModel *inbox = ann()->inbox();
    QCOMPARE(inbox->rowCount(), 1);
    const QModelIndex row = inbox->index(0);
    QCOMPARE(inbox->data(row, InboxModel::AnnouncementRole).toMap(), live);
    const QHash<int, QByteArray> roles = inbox->roleNames();
    // Walks the model's own role list, so a role added later is checked too. This needs each role
    // name to equal its key in the live map; the whole-announcement role has no such key and is
    // left out.
    for (auto it = roles.cbegin(); it != roles.cend(); ++it) {
        if (it.key() != InboxModel::AnnouncementRole)
            QCOMPARE(inbox->data(row, it.key()), live.value(QString::fromUtf8(it.value())));
    }

    // This card has dismissible false, yet the call still removes it: the flag is a value handed
    // to the views and does not block the controller.
    ann()->_dismissLive();
    QVERIFY(ann()->liveValue().isNull());
}

void ScreenAnnouncementsTest::pollsAreThrottledUnlessForced()
{
    m_feed->body = quickFeed({u"A"_s});
    poll(false);
    QCOMPARE(m_feed->hits, 1);
    QCOMPARE(inboxIds(*ann()), QStringList{u"A"_s});

    m_feed->body = quickFeed({u"A"_s, u"B"_s});
    // B is already in the feed, but a throttled poll sends no request at all, so the inbox cannot
    // know of it until the forced poll.
    poll(false);
    QCOMPARE(m_feed->hits, 1);
    QCOMPARE(inboxIds(*ann()), QStringList{u"A"_s});

    poll(true);
    QCOMPARE(m_feed->hits, 2);
    QCOMPARE(inboxIds(*ann()), (QStringList{u"B"_s, u"A"_s}));

    // Eight seconds after the last poll the next one runs.
    const QDateTime later = QDateTime::currentDateTimeUtc().addSecs(8);
    // Moves only the set's clock, so the test does not really wait eight seconds.
    m_set->now = later;
    poll(false);
    QCOMPARE(m_feed->hits, 3);

    // A clock set back behind the last poll does not hold polls off.
    m_set->now = later.addSecs(-3600);
    // The time since the last poll is now about minus 3600 seconds. A bare "less than eight
    // seconds" check would hold polls back for an hour.
    poll(false);
    QCOMPARE(m_feed->hits, 4);
}

void ScreenAnnouncementsTest::timerPollsOnlyWhilePlaying()
{
    QCOMPARE(ann()->pollIntervalMs(), 10000);
    m_feed->body = quickFeed({u"A"_s});
    // At 50 ms, each 400 ms wait below has room for about eight ticks, so a count of zero means
    // the ticks were held back and not merely late.
    ann()->setPollIntervalMs(50);

    QTest::qWait(400);
    QCOMPARE(m_feed->hits, 0);

    // This call and the next differ only in the second argument: with true nothing is requested,
    // with false polling starts.
    m_screen->setMediaStateForTesting(true, true);
    QTest::qWait(400);
    QCOMPARE(m_feed->hits, 0);

    m_screen->setMediaStateForTesting(true, false);
    QTRY_COMPARE(liveId(*ann()), u"A"_s);
    // Ticks keep coming, the throttle holds them back.
    QTest::qWait(400);
    QCOMPARE(m_feed->hits, 1);
}

void ScreenAnnouncementsTest::openingTheCenterMarksAllRead()
{
    m_feed->body = quickFeed({u"A"_s, u"B"_s});
    poll();
    QCOMPARE(ann()->unread(), 2);
    QSignalSpy shown(ann(), &AnnouncementsController::centerOpenChanged);
    QSignalSpy counted(ann(), &AnnouncementsController::unreadChanged);

    // The coroutine runs at the call up to its first suspension, so the open state can be checked
    // before the task is awaited.
    QCoro::Task<> opening = ann()->toggleBroadcastCenterAsync();
    // Shown at once, before the store answers.
    QVERIFY(ann()->centerOpen());
    QCOMPARE(shown.size(), 1);
    QCoro::waitFor(std::move(opening));
    QCOMPARE(ann()->unread(), 0);
    // One signal for the whole change from 2 to 0, not one for each entry marked.
    QCOMPARE(counted.size(), 1);
    const InboxModel *inbox = ann()->inbox();
    for (int row = 0; row < inbox->rowCount(); ++row)
        QVERIFY(inbox->data(inbox->index(row), InboxModel::ReadRole).toBool());
    for (const QJsonObject &stored : PrefsService::getBroadcastInbox())
        QCOMPARE(stored.value(u"read"_s), QJsonValue(true));
    // Reads through the meta-object, the way QML bindings do, and not through the C++ getter.
    QCOMPARE(ann()->property("unread"), QVariant(0));

    QCoro::waitFor(ann()->toggleBroadcastCenterAsync());
    QVERIFY(!ann()->centerOpen());

    // New ones count again; the live card marks nothing read.
    m_feed->body = quickFeed({u"A"_s, u"B"_s, u"C"_s});
    poll();
    QCOMPARE(ann()->unread(), 1);
}

void ScreenAnnouncementsTest::openingTheCenterWithNothingUnreadWritesNothing()
{
    m_feed->body = quickFeed({u"A"_s});
    poll();
    // Opening marks A read and the second toggle closes the center, so the opening under test
    // finds nothing to mark.
    QCoro::waitFor(ann()->toggleBroadcastCenterAsync());
    QCoro::waitFor(ann()->toggleBroadcastCenterAsync());
    QCOMPARE(ann()->unread(), 0);

    // Any write would bring the file back.
    PreferenceStore::instance().flush();
    const QString file = PreferenceStore::instance().filePath();
    // Removed only after the flush, since a save still pending from the steps above would recreate
    // the file and look like one made by the opening. The later flush pushes out anything the
    // opening itself queued.
    QVERIFY(QFile::remove(file));
    QCoro::waitFor(ann()->toggleBroadcastCenterAsync());
    QVERIFY(ann()->centerOpen());
    PreferenceStore::instance().flush();
    QVERIFY(!QFile::exists(file));
}

void ScreenAnnouncementsTest::deleteAndClearLeaveTheLiveCardAlone()
{
    m_feed->body = quickFeed({u"A"_s, u"B"_s, u"C"_s});
    poll();
    QCOMPARE(liveId(*ann()), u"A"_s);

    // B is still waiting in the live queue when it is deleted from the inbox; the queue check
    // further down shows that it keeps its place there.
    QCoro::waitFor(ann()->deleteBroadcastAsync(u"B"_s));
    QCOMPARE(inboxIds(*ann()), (QStringList{u"C"_s, u"A"_s}));
    QCOMPARE(ann()->unread(), 2);
    QCOMPARE(storedIds(), (QStringList{u"C"_s, u"A"_s}));

    QCoro::waitFor(ann()->clearBroadcastsAsync());
    QCOMPARE(ann()->inbox()->rowCount(), 0);
    QCOMPARE(ann()->unread(), 0);
    QVERIFY(PrefsService::getBroadcastInbox().isEmpty());
    QCOMPARE(liveId(*ann()), u"A"_s);
    QCOMPARE(ids(ann()->liveQueue()), (QStringList{u"B"_s, u"C"_s}));

    // Cleared entries do not come back.
    poll();
    // The feed still offers A, B and C and the poll was forced, so what has been seen must be
    // remembered apart from the inbox list.
    QCOMPARE(ann()->inbox()->rowCount(), 0);
}

void ScreenAnnouncementsTest::theInboxAnnouncesOnlyTheRowsThatChange()
{
    // The same model object serves the whole test, so spies attached once see every later change.
    InboxModel *inbox = ann()->inbox();
    QSignalSpy inserted(inbox, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(inbox, &QAbstractItemModel::rowsRemoved);
    QSignalSpy changed(inbox, &QAbstractItemModel::dataChanged);
    QSignalSpy reset(inbox, &QAbstractItemModel::modelReset);
    QSignalSpy counted(inbox, &InboxModel::countChanged);
    // Both row signals carry parent, first and last, so arguments 1 and 2 are the inclusive range.
    const auto rows = [](const QSignalSpy &spy, int i) {
        return std::pair(spy.at(i).at(1).toInt(), spy.at(i).at(2).toInt());
    };

    m_feed->body = quickFeed({u"A"_s, u"B"_s});
    poll();
    // Two new entries arrive as one insertion covering rows 0 to 1.
    QCOMPARE(inserted.size(), 1);
    QCOMPARE(rows(inserted, 0), std::pair(0, 1));

    // New ones arrive at the head; the rows already shown stay.
    m_feed->body = quickFeed({u"A"_s, u"B"_s, u"C"_s});
    poll();
    QCOMPARE(inserted.size(), 2);
    QCOMPARE(rows(inserted, 1), std::pair(0, 0));
    QCOMPARE(inboxIds(*ann()), (QStringList{u"C"_s, u"B"_s, u"A"_s}));

    QCoro::waitFor(ann()->deleteBroadcastAsync(u"B"_s));
    QCOMPARE(removed.size(), 1);
    // B was at row 1 of C, B, A.
    QCOMPARE(rows(removed, 0), std::pair(1, 1));

    // Marking read changes the rows in place.
    QCoro::waitFor(ann()->toggleBroadcastCenterAsync());
    // C and A were both unread, and each row reports its own change.
    QCOMPARE(changed.size(), 2);
    QCOMPARE(inserted.size(), 2);
    QCOMPARE(removed.size(), 1);

    QCoro::waitFor(ann()->clearBroadcastsAsync());
    QCOMPARE(removed.size(), 2);
    QCOMPARE(rows(removed, 1), std::pair(0, 1));
    QCOMPARE(inbox->count(), 0);
    // Two insertions and two removals make four; marking read leaves the count alone.
    QCOMPARE(counted.size(), 4);
    // A reset would make views drop and rebuild all their rows, which the fine-grained signals
    // avoid.
    QCOMPARE(reset.size(), 0);
}

void ScreenAnnouncementsTest::theCenterListsTheInboxModel()
{
    m_feed->body = quickFeed({u"A"_s, u"B"_s, u"C"_s});
    poll();
    QQmlEngine engine;
    // Lets the engine find the Veltrix module in the resources of the plugin imported at the top.
    engine.addImportPath(u"qrc:/"_s);
    QQmlComponent component(&engine);
    component.setData("import Veltrix\nBroadcastCenter { width: 800; height: 900 }", QUrl());
    // Initial properties are in place before creation completes, so the first cards already come
    // from the model. The view is declared after the engine and is therefore destroyed before it.
    std::unique_ptr<QObject> view(
        component.createWithInitialProperties({{u"items"_s, QVariant::fromValue(ann()->inbox())},
                                               {u"l10n"_s, QVariant::fromValue<QObject *>(nullptr)},
                                               {u"rtl"_s, false}}));
    QVERIFY2(view, qPrintable(component.errorString()));
    auto *center = qobject_cast<QQuickItem *>(view.get());
    // The signal is declared in QML and has no C++ member pointer, so the spy needs the string
    // form.
    QSignalSpy deleted(center, SIGNAL(deleteRequested(QString)));
    // Walks the tree anew at each call, because cards come and go with the model's rows.
    const auto cardTitles = [center] {
        QStringList titles;
        for (QQuickItem *card : itemsNamed(center, u"centerCard"_s))
            titles.append(card->property("announcement").toMap().value(u"title"_s).toString());
        return titles;
    };
    QCOMPARE(cardTitles(), (QStringList{u"Title C"_s, u"Title B"_s, u"Title A"_s}));
    QVERIFY(itemsNamed(center, u"clearAllButton"_s).at(0)->isVisible());

    // A row's delete button names its own announcement.
    QQuickItem *remove = itemsNamed(center, u"deleteButton"_s).at(1);
    // Emits the button's signal directly, as there is no window to send a mouse click to.
    QVERIFY(QMetaObject::invokeMethod(remove, "tapped"));
    QCOMPARE(deleted.size(), 1);
    QCOMPARE(deleted.at(0).at(0).toString(), u"B"_s);

    // The view only asks for a deletion and nothing here is connected to the request, so the test
    // carries it out; the cards then follow the model.
    QCoro::waitFor(ann()->deleteBroadcastAsync(u"B"_s));
    QCOMPARE(cardTitles(), (QStringList{u"Title C"_s, u"Title A"_s}));
    QCoro::waitFor(ann()->clearBroadcastsAsync());
    QVERIFY(cardTitles().isEmpty());
    QVERIFY(!itemsNamed(center, u"clearAllButton"_s).at(0)->isVisible());
}

void ScreenAnnouncementsTest::disposedScreenIgnoresAPendingPoll()
{
    m_feed->body = quickFeed({u"A"_s});
    // The poll has started, but no event loop runs before dispose(), so the feed's answer can only
    // be handled after the screen is disposed.
    QCoro::Task<> pending = ann()->_pollBroadcasts(true);
    m_screen->dispose();
    QCoro::waitFor(std::move(pending));
    QCOMPARE(ann()->inbox()->rowCount(), 0);
    QVERIFY(ann()->liveValue().isNull());
    // The store still took the announcement in.
    QCOMPARE(PrefsService::getBroadcastInbox().size(), 1);
}

// Creates a GUI application object, which the Qt Quick items need, and whose event handling also
// serves the timers and the feed server.
QTEST_MAIN(ScreenAnnouncementsTest)
#include "tst_screen_announcements.moc"
