// The desktop's media controls (MPRIS 2) drive the player screen over a real session bus:
// a client on its own connection calls the methods and reads the properties back while the
// screen plays real clips with the real engine. The test runs on a private bus of its own
// (it starts itself again under dbus-run-session); without any bus the screen still plays.
#include "core/desktop_entry.h"
#include "core/media_controls.h"
#include "platform/mpris_service.h"
#include "platform/platform.h"
#include "screen_test_set.h"
#include "screens/player_screen_state.h"
#include "services/preference_store.h"
#include "test_media.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCall>
#include <QDBusVariant>
#include <QDeadlineTimer>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <QCoro/QCoroDBusPendingCall>
#include <QCoro/QCoroTask>

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// Times on the bus are in microseconds, so 3 * kSecond is 3000000.
constexpr qint64 kSecond = 1000000;
// Set before the program starts itself again, so the second run goes on to the tests instead of
// starting another bus.
constexpr char kPrivateBusVar[] = "VELTRIX_MPRIS_TEST_BUS";
// First argument of the child that playsWithoutABus starts; the clip and the preference folder
// follow it.
constexpr char kWithoutBusArg[] = "--play-without-bus";

const QString kPath = u"/org/mpris/MediaPlayer2"_s;
const QString kRoot = u"org.mpris.MediaPlayer2"_s;
const QString kPlayer = u"org.mpris.MediaPlayer2.Player"_s;
const QString kProperties = u"org.freedesktop.DBus.Properties"_s;
// The track id expected while no file is open.
const QString kNoTrack = u"/org/mpris/MediaPlayer2/TrackList/NoTrack"_s;

// Records what the program asked of its window.
class RecordingWindow : public WindowControl
{
public:
    void setTitle(const QString &title) override { titles.append(title); }
    void minimize() override {}
    bool isMaximized() const override { return false; }
    void maximize() override {}
    void restore() override {}
    void setFullscreen(bool) override {}
    // Only counts the request, so a test can compare the count before and after Quit.
    void close() override { ++closed; }
    bool startSystemMove() override { return false; }

    QStringList titles;
    int closed = 0;
};

// The tests and the child process get their screens here, so none is used before initState has
// run.
std::unique_ptr<PlayerScreenState> startScreen(ScreenDependencies dependencies)
{
    auto screen = std::make_unique<PlayerScreenState>(std::move(dependencies));
    screen->initState();
    return screen;
}

// Where a paused file stands once the frames decoded before the pause have all come in (a
// loaded machine can deliver them well after the pause took effect).
qint64 settledPosition(const PlayerScreenState &screen)
{
    // Below any real position, so the first reading is not taken as settled.
    qint64 last = -1;
    // Two equal readings 300 ms apart count as settled. After 100 rounds, about 30 seconds, the
    // last reading is returned even if it was still moving.
    for (int i = 0; i < 100; ++i) {
        const auto now = qint64(screen.position());
        if (now == last)
            return now;
        last = now;
        QTest::qWait(300);
    }
    return last;
}

QVariantMap toMap(const QVariant &value)
{
    // A map nested in a D-Bus value arrives as a QDBusArgument that still has to be unpacked; one
    // already unpacked converts directly.
    if (value.userType() == qMetaTypeId<QDBusArgument>())
        return qdbus_cast<QVariantMap>(value.value<QDBusArgument>());
    return value.toMap();
}

} // namespace

// What the player announces on the bus, as a client sees it.
class BusEvents : public QObject
{
    Q_OBJECT

public:
    // One map per signal, oldest first, which is why lastChange searches from the end.
    QList<QVariantMap> playerChanges;
    QList<qlonglong> seeks;

    // The last announced value of a Player property.
    QVariant lastChange(const QString &name) const
    {
        // A signal carries just the properties it reports, so the newest map may lack the name and
        // an older one then answers.
        for (auto it = playerChanges.crbegin(); it != playerChanges.crend(); ++it) {
            if (it->contains(name))
                return it->value(name);
        }
        // An invalid value means that the property has not been announced so far.
        return {};
    }

public Q_SLOTS:
    // The bus connection finds these slots by name and signature, so both must match the SLOT()
    // strings in the test.
    void propertiesChanged(const QString &interface, const QVariantMap &changed,
                           const QStringList &)
    {
        // The same signal serves the object's other interfaces too; their changes are left out.
        if (interface == kPlayer)
            playerChanges.append(changed);
    }
    void seeked(qlonglong position) { seeks.append(position); }
};

// The tests act as a client of a screen that lives on the same thread, so waiting for the player
// has to run an event loop, as the QTRY macros and QCoro::waitFor do. The tests that use the bus
// put their screen in m_screen and wait for its name to be owned before the first call; cleanup
// takes the screen down again.
class MprisTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS"), "no private bus");
        QVERIFY(m_prefs.isValid());
        // Set before the first screen exists, so the screens keep their preferences in the
        // temporary folder.
        PreferenceStore::setLocationForTesting(m_prefs.path());
        // A folder of two clips, so there is a next file.
        QVERIFY(m_media.isValid());
        const QString clip = testMedia(u"clip.mkv"_s);
        QVERIFY(QFile::exists(clip));
        // Links give one clip two names, and the tests tell the files apart by title and path.
        QVERIFY(QFile::link(clip, m_media.filePath(u"one.mkv"_s)));
        QVERIFY(QFile::link(clip, m_media.filePath(u"two.mkv"_s)));
        // This first call opens the connection that the tests then share.
        QVERIFY(client().isConnected());
    }

    void cleanup()
    {
        // A failed check returns from its test early and leaves the screen up, so it is taken down
        // here. A test that has already reset it leaves nothing to do.
        if (m_screen) {
            m_screen->dispose();
            m_screen.reset();
        }
        // The next test starts with the name free again.
        QTRY_VERIFY_WITH_TIMEOUT(!nameOwned(MprisService::busName()), 20000);
    }

    void rootInterfaceDescribesTheProgram()
    {
        m_screen = startScreen(dependencies());
        QTRY_VERIFY_WITH_TIMEOUT(nameOwned(MprisService::busName()), 20000);
        QCOMPARE(get(kRoot, u"Identity"_s).toString(), u"Veltrix Player"_s);
        QCOMPARE(get(kRoot, u"DesktopEntry"_s).toString(),
                 QString::fromUtf16(core::kDesktopEntryId));
        QCOMPARE(get(kRoot, u"SupportedUriSchemes"_s).toStringList(), QStringList{u"file"_s});
        QCOMPARE(get(kRoot, u"SupportedMimeTypes"_s).toStringList(), core::videoMimeTypes());
        QCOMPARE(get(kRoot, u"CanQuit"_s).toBool(), true);
        QCOMPARE(get(kRoot, u"HasTrackList"_s).toBool(), false);
        // This screen has no window to raise.
        QCOMPARE(get(kRoot, u"CanRaise"_s).toBool(), false);
        // Raise still gets a normal reply, not an error, although CanRaise is false.
        QCOMPARE(call(kRoot, u"Raise"_s).type(), QDBusMessage::ReplyMessage);

        // Nothing open yet: nothing to play.
        QCOMPARE(get(kPlayer, u"PlaybackStatus"_s).toString(), u"Stopped"_s);
        QCOMPARE(get(kPlayer, u"CanPlay"_s).toBool(), false);
        // Stays true with no file open, unlike CanPlay.
        QCOMPARE(get(kPlayer, u"CanControl"_s).toBool(), true);
        QCOMPARE(trackId(metadata()), kNoTrack);
        QCOMPARE(get(kPlayer, u"MinimumRate"_s).toDouble(), 0.5);
        QCOMPARE(get(kPlayer, u"MaximumRate"_s).toDouble(), 3.0);

        // Quit closes the window as Control + W does.
        const int closedBefore = m_window.closed;
        QCOMPARE(call(kRoot, u"Quit"_s).type(), QDBusMessage::ReplyMessage);
        // Compared without waiting: once the reply is here, the window has already been asked to
        // close.
        QCOMPARE(m_window.closed, closedBefore + 1);
    }

    // Walks through one session: open, pause, seek by an offset, seek to a position, play, next.
    // Properties are read back by calls while signals collect in events, and the two are checked
    // separately because they reach the client separately. The pause comes before the seeks so
    // that their targets can be worked out exactly.
    void playPauseSeekAndNextThroughTheBus()
    {
        m_screen = startScreen(dependencies());
        QTRY_VERIFY_WITH_TIMEOUT(nameOwned(MprisService::busName()), 20000);
        BusEvents events;
        // Connected before the file is opened, so the change to Playing is recorded.
        QVERIFY(client().connect(MprisService::busName(), kPath, kProperties,
                                 u"PropertiesChanged"_s, &events,
                                 SLOT(propertiesChanged(QString, QVariantMap, QStringList))));
        QVERIFY(client().connect(MprisService::busName(), kPath, kPlayer, u"Seeked"_s, &events,
                                 SLOT(seeked(qlonglong))));

        const QString one = m_media.filePath(u"one.mkv"_s);
        QCoro::waitFor(m_screen->openFileAsync(one));
        QTRY_COMPARE_WITH_TIMEOUT(get(kPlayer, u"PlaybackStatus"_s).toString(), u"Playing"_s,
                                  20000);
        // The length may arrive later than the status, so the metadata is read again until it has
        // one.
        QTRY_VERIFY_WITH_TIMEOUT(metadata().value(u"mpris:length"_s).toLongLong() > 0, 10000);
        QVariantMap meta = metadata();
        QCOMPARE(meta.value(u"xesam:title"_s).toString(), u"one.mkv"_s);
        QCOMPARE(meta.value(u"xesam:url"_s).toString(), core::media_controls::fileUri(one));
        // The clip is about ten seconds long: 9.6 s would pass, 9.4 s would not.
        QVERIFY(qAbs(meta.value(u"mpris:length"_s).toLongLong() - 10 * kSecond) < kSecond / 2);
        // Kept to aim SetPosition at this file and to see that Next brings another id.
        const QString firstTrack = trackId(meta);
        QVERIFY(firstTrack != kNoTrack);
        // one.mkv is the first of two files, so there is a next one but no previous one.
        QCOMPARE(get(kPlayer, u"CanGoNext"_s).toBool(), true);
        QCOMPARE(get(kPlayer, u"CanGoPrevious"_s).toBool(), false);
        QCOMPARE(get(kPlayer, u"CanSeek"_s).toBool(), true);
        // The screen counts volume in percent and the bus as a fraction: 80 becomes 0.8.
        QCOMPARE(get(kPlayer, u"Volume"_s).toDouble(), m_screen->volume() / 100);
        QCOMPARE(get(kPlayer, u"Rate"_s).toDouble(), 1.0);
        // The changes reached the client as signals too.
        QTRY_COMPARE_WITH_TIMEOUT(events.lastChange(u"PlaybackStatus"_s).toString(), u"Playing"_s,
                                  20000);
        QTRY_COMPARE_WITH_TIMEOUT(trackId(toMap(events.lastChange(u"Metadata"_s))), firstTrack,
                                  20000);

        QCOMPARE(call(kPlayer, u"Pause"_s).type(), QDBusMessage::ReplyMessage);
        QTRY_VERIFY_WITH_TIMEOUT(!m_screen->playing(), 20000);
        QCOMPARE(get(kPlayer, u"PlaybackStatus"_s).toString(), u"Paused"_s);
        QTRY_COMPARE_WITH_TIMEOUT(events.lastChange(u"PlaybackStatus"_s).toString(), u"Paused"_s,
                                  20000);

        // A relative seek from where the file stands; the client hears where it went.
        const qint64 from = settledPosition(*m_screen);
        QCOMPARE(call(kPlayer, u"Seek"_s, {qlonglong(3 * kSecond)}).type(),
                 QDBusMessage::ReplyMessage);
        QTRY_COMPARE_WITH_TIMEOUT(events.seeks.size(), 1, 20000);
        // Exact, because the file stands still: from 1.2 s the announced position is 4200000.
        QCOMPARE(events.seeks.constLast(), from + 3 * kSecond);
        // The position the file really reaches is held to within half a second only, unlike the
        // announced target.
        QTRY_VERIFY_WITH_TIMEOUT(qAbs(m_screen->positionUs() - (from + 3 * kSecond)) < kSecond / 2,
                                 20000);
        QVERIFY(qAbs(get(kPlayer, u"Position"_s).toLongLong() - (from + 3 * kSecond)) <
                kSecond / 2);

        // An absolute position counts only for the file the client means.
        call(kPlayer, u"SetPosition"_s,
             {QVariant::fromValue(QDBusObjectPath(u"/org/veltrix/Player/Track/999"_s)),
              qlonglong(kSecond)});
        // The right track, but far past the end of the ten-second clip, so this call must do
        // nothing either.
        call(kPlayer, u"SetPosition"_s,
             {QVariant::fromValue(QDBusObjectPath(firstTrack)), qlonglong(60 * kSecond)});
        call(kPlayer, u"SetPosition"_s,
             {QVariant::fromValue(QDBusObjectPath(firstTrack)), qlonglong(2 * kSecond)});
        QTRY_COMPARE_WITH_TIMEOUT(events.seeks.size(), 2, 20000);
        // Two signals in all, the last at 2 s: neither the unknown track nor the 60 s position has
        // announced a seek.
        QCOMPARE(events.seeks.constLast(), 2 * kSecond);

        QCOMPARE(call(kPlayer, u"Play"_s).type(), QDBusMessage::ReplyMessage);
        QTRY_VERIFY_WITH_TIMEOUT(m_screen->playing(), 20000);
        QTRY_COMPARE_WITH_TIMEOUT(get(kPlayer, u"PlaybackStatus"_s).toString(), u"Playing"_s,
                                  20000);

        QCOMPARE(call(kPlayer, u"Next"_s).type(), QDBusMessage::ReplyMessage);
        QTRY_COMPARE_WITH_TIMEOUT(metadata().value(u"xesam:title"_s).toString(), u"two.mkv"_s,
                                  10000);
        QVERIFY(trackId(metadata()) != firstTrack);
        // two.mkv is the last file, so CanGoNext turns false and CanGoPrevious true.
        QTRY_COMPARE_WITH_TIMEOUT(get(kPlayer, u"CanGoNext"_s).toBool(), false, 20000);
        QCOMPARE(get(kPlayer, u"CanGoPrevious"_s).toBool(), true);
        // A property not yet announced gives an invalid value, which differs from false, so this
        // passes only after a real signal.
        QTRY_COMPARE_WITH_TIMEOUT(events.lastChange(u"CanGoNext"_s), QVariant(false), 20000);
        QCOMPARE(toMap(events.lastChange(u"Metadata"_s)).value(u"xesam:title"_s).toString(),
                 u"two.mkv"_s);

        // Clients follow the position themselves: it is never announced as a change.
        for (const QVariantMap &change : std::as_const(events.playerChanges))
            QVERIFY(!change.contains(u"Position"_s));
    }

    // Key bindings send the commands with dbus-send and do not wait: without --print-reply
    // dbus-send sends a signal addressed to the player, with --type=method_call a call that
    // asks for no reply. Both act like the calls.
    void commandsSentWithoutWaitingForAReply()
    {
        m_screen = startScreen(dependencies());
        QTRY_VERIFY_WITH_TIMEOUT(nameOwned(MprisService::busName()), 20000);
        QCoro::waitFor(m_screen->openFileAsync(m_media.filePath(u"one.mkv"_s)));
        QTRY_VERIFY_WITH_TIMEOUT(m_screen->playing(), 20000);

        // Without options this is the signal form; Play below uses the call form.
        dbusSend({}, u"Player.Pause"_s);
        // The end of dbus-send says nothing about the effect, so the commands are checked by
        // waiting on the screen or its window.
        QTRY_VERIFY_WITH_TIMEOUT(!m_screen->playing(), 20000);
        dbusSend({u"--type=method_call"_s}, u"Player.Play"_s);
        QTRY_VERIFY_WITH_TIMEOUT(m_screen->playing(), 20000);
        dbusSend({}, u"Player.PlayPause"_s);
        QTRY_VERIFY_WITH_TIMEOUT(!m_screen->playing(), 20000);

        // Arguments come along; a signal whose arguments do not fit is ignored.
        const qint64 paused = settledPosition(*m_screen);
        // The text is a number, but its D-Bus type is string where Seek takes a 64-bit integer.
        dbusSend({}, u"Player.Seek"_s, {u"string:3000000"_s});
        // There is no event to wait for when a command must have no effect, so it gets half a
        // second to show one.
        QTest::qWait(500);
        // The last frames before the pause may still come in; a seek would be 3 s off.
        QVERIFY(qAbs(m_screen->positionUs() - paused) < kSecond);
        dbusSend({}, u"Player.SetPosition"_s,
                 {u"objpath:"_s + trackId(metadata()), u"int64:5000000"_s});
        QTRY_VERIFY_WITH_TIMEOUT(qAbs(m_screen->positionUs() - 5 * kSecond) < kSecond / 2, 20000);

        dbusSend({}, u"Player.Next"_s);
        QTRY_COMPARE_WITH_TIMEOUT(m_screen->currentPath(), m_media.filePath(u"two.mkv"_s), 20000);
        const int closedBefore = m_window.closed;
        // Quit belongs to the root interface, so it goes without the Player prefix.
        dbusSend({}, u"Quit"_s);
        QTRY_COMPARE_WITH_TIMEOUT(m_window.closed, closedBefore + 1, 20000);
    }

    void openUriTakesLocalFilesOnly()
    {
        m_screen = startScreen(dependencies());
        QTRY_VERIFY_WITH_TIMEOUT(nameOwned(MprisService::busName()), 20000);
        // A web address, a file address that names another host, and a bare name that is no URI.
        const QStringList refused = {u"http://example.com/film.mp4"_s,
                                     u"file://fileserver/share/film.mp4"_s, u"film.mp4"_s};
        for (const QString &uri : refused) {
            const QDBusMessage reply = call(kPlayer, u"OpenUri"_s, {uri});
            QCOMPARE(reply.type(), QDBusMessage::ErrorMessage);
            QCOMPARE(reply.errorName(), u"org.freedesktop.DBus.Error.NotSupported"_s);
        }
        // Gives an open that was started in spite of the error time to show before the path is
        // checked.
        QTest::qWait(200);
        QCOMPARE(m_screen->currentPath(), QString());

        const QString two = m_media.filePath(u"two.mkv"_s);
        const QDBusMessage reply =
            call(kPlayer, u"OpenUri"_s, {core::media_controls::fileUri(two)});
        QCOMPARE(reply.type(), QDBusMessage::ReplyMessage);
        QTRY_COMPARE_WITH_TIMEOUT(m_screen->currentPath(), two, 20000);
        QTRY_COMPARE_WITH_TIMEOUT(get(kPlayer, u"PlaybackStatus"_s).toString(), u"Playing"_s,
                                  10000);
    }

    void nameLeavesTheBusWithTheScreen()
    {
        m_screen = startScreen(dependencies());
        QTRY_VERIFY_WITH_TIMEOUT(nameOwned(MprisService::busName()), 20000);
        // A second player in the same session takes the per-instance name.
        const QString instanceName = MprisService::busName() + u".instance"_s +
                                     QString::number(QCoreApplication::applicationPid());
        // Started only once the first screen owns the plain name; otherwise this one could take
        // it.
        auto second = startScreen(dependencies());
        QTRY_VERIFY_WITH_TIMEOUT(nameOwned(instanceName), 20000);
        QCOMPARE(getFrom(instanceName, kRoot, u"Identity"_s).toString(), u"Veltrix Player"_s);

        m_screen->dispose();
        QTRY_VERIFY_WITH_TIMEOUT(!nameOwned(MprisService::busName()), 20000);
        // Giving up the first name must leave the second player's name alone.
        QVERIFY(nameOwned(instanceName));
        // No dispose call here: destroying the screen must be enough to free its name.
        second.reset();
        QTRY_VERIFY_WITH_TIMEOUT(!nameOwned(instanceName), 20000);
        // Already disposed above; the reset keeps cleanup from disposing it a second time.
        m_screen.reset();
    }

    // Without a session bus the screen starts, plays and says nothing about the bus.
    void playsWithoutABus_data()
    {
        QTest::addColumn<bool>("addressSet");
        QTest::newRow("no bus address") << false;
        // The address names a socket that does not exist, so the connection is tried and fails.
        QTest::newRow("bus address without a bus") << true;
    }
    void playsWithoutABus()
    {
        QFETCH(bool, addressSet);
        QTemporaryDir runtime;
        QVERIFY(runtime.isValid());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Without an address, a D-Bus client may still find a bus through the X display or a
        // socket in the runtime folder. Both ways are closed here together with the address.
        env.remove(u"DISPLAY"_s);
        env.remove(u"DBUS_SESSION_BUS_ADDRESS"_s);
        env.insert(u"XDG_RUNTIME_DIR"_s, runtime.path());
        env.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
        if (addressSet)
            env.insert(u"DBUS_SESSION_BUS_ADDRESS"_s, u"unix:path="_s + runtime.filePath(u"bus"_s));
        QProcess child;
        child.setProcessEnvironment(env);
        // The child is this same program; main sees the argument and goes to playWithoutBus.
        child.start(
            QCoreApplication::applicationFilePath(),
            {QString::fromLatin1(kWithoutBusArg), m_media.filePath(u"one.mkv"_s), m_prefs.path()});
        // Leaves ample room beyond the 20 seconds the child itself allows for playback to get
        // going.
        QVERIFY(child.waitForFinished(60000));
        const QString out = QString::fromUtf8(child.readAllStandardOutput());
        const QString err = QString::fromUtf8(child.readAllStandardError());
        // The exit code and the printed word must agree; on failure all the child's output becomes
        // the message.
        QVERIFY2(child.exitCode() == 0 && out.contains(u"played"_s), qPrintable(out + err));
        QVERIFY2(!err.contains(u"dbus"_s, Qt::CaseInsensitive), qPrintable(err));
    }

private:
    static QDBusConnection client()
    {
        // A connection of its own, apart from Qt's shared session connection, so that calls cross
        // the bus as another program's would. Being static, it is opened once.
        static QDBusConnection connection =
            QDBusConnection::connectToBus(QDBusConnection::SessionBus, u"mpris-test-client"_s);
        return connection;
    }

    static bool nameOwned(const QString &name)
    {
        // The bus daemon answers this, not the player, so blocking here does not hold up a reply.
        return client().interface()->isServiceRegistered(name).value();
    }

    // The player answers on this thread, so the client waits in an event loop, never blocked.
    static QDBusMessage callOn(const QString &service, const QString &interface,
                               const QString &method, const QVariantList &args)
    {
        QDBusMessage message = QDBusMessage::createMethodCall(service, kPath, interface, method);
        message.setArguments(args);
        // After 5 seconds without an answer the call ends in an error reply, so a silent player
        // fails a check instead of hanging the test.
        QDBusPendingCall pending = client().asyncCall(message, 5000);
        return QCoro::waitFor(qCoro(pending).waitForFinished());
    }

    static QDBusMessage call(const QString &interface, const QString &method,
                             const QVariantList &args = {})
    {
        return callOn(MprisService::busName(), interface, method, args);
    }

    // The command line tool that key bindings use, sending member (of org.mpris.MediaPlayer2)
    // to the player and returning at once.
    static void dbusSend(const QStringList &options, const QString &member,
                         const QStringList &args = {})
    {
        // Options go before the object path and arguments after the member; Player.Pause is sent
        // as org.mpris.MediaPlayer2.Player.Pause.
        QStringList argv{u"--session"_s, u"--dest="_s + MprisService::busName()};
        argv += options;
        argv << kPath << kRoot + u'.' + member;
        argv += args;
        QProcess send;
        send.start(u"dbus-send"_s, argv);
        // This wait runs no event loop, which works because dbus-send does not wait for the
        // player. A failed check marks the test as failed but returns only from this helper.
        QVERIFY2(send.waitForFinished(10000), "dbus-send did not finish");
        QVERIFY2(send.exitCode() == 0, send.readAllStandardError().constData());
    }

    static QVariant getFrom(const QString &service, const QString &interface, const QString &name)
    {
        const QDBusMessage reply = callOn(service, kProperties, u"Get"_s, {interface, name});
        // An error reply becomes an invalid value, which the comparisons read as empty, false or
        // 0.
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
            return {};
        // Get wraps its result in a D-Bus variant, which is taken off here.
        return reply.arguments().constFirst().value<QDBusVariant>().variant();
    }

    static QVariant get(const QString &interface, const QString &name)
    {
        return getFrom(MprisService::busName(), interface, name);
    }

    static QVariantMap metadata() { return toMap(get(kPlayer, u"Metadata"_s)); }

    static QString trackId(const QVariantMap &metadata)
    {
        // The id travels as an object path, not as a string; a missing one gives an empty path.
        return metadata.value(u"mpris:trackid"_s).value<QDBusObjectPath>().path();
    }

    QTemporaryDir m_prefs;
    QTemporaryDir m_media;
    // Shared by all the tests, so its count keeps growing and is compared with one taken just
    // before.
    RecordingWindow m_window;
    ScreenTestSet m_set;
    // Declared last and so destroyed first, while the window and the test set still exist.
    std::unique_ptr<PlayerScreenState> m_screen;

    // The screens here close and title this window.
    ScreenDependencies dependencies()
    {
        ScreenDependencies set = m_set.dependencies();
        // Hands out a pointer to a member, so the screens must not outlive the test object.
        set.window = [this](QWindow *) -> WindowControl * { return &m_window; };
        return set;
    }
};

// The child process of playsWithoutABus: open the clip, play it a little, report.
static int playWithoutBus(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    // Needs the switch, the clip and the preference folder; 2 marks a wrong call, apart from 1 for
    // a failed run.
    if (argc < 4)
        return 2;
    PreferenceStore::setLocationForTesting(QString::fromLocal8Bit(argv[3]));
    ScreenTestSet set;
    auto screen = startScreen(set.dependencies());
    QCoro::waitFor(screen->openFileAsync(QString::fromLocal8Bit(argv[2])));
    QDeadlineTimer deadline(20000);
    // Ends as soon as playback has passed half a second, that is, a position above 500000.
    while (!deadline.hasExpired() && !(screen->playing() && screen->positionUs() > kSecond / 2))
        QTest::qWait(50);
    // Long enough for any attempt to reach a bus to have ended.
    QTest::qWait(500);
    // Looked up before the screen is disposed, since the service is one of its child objects.
    const auto *mpris = screen->findChild<MprisService *>();
    const bool played = screen->playing() && screen->positionUs() > kSecond / 2;
    // A service must exist and own no name; a missing service counts as a failure.
    const bool unpublished = mpris && mpris->ownedName().isEmpty();
    screen->dispose();
    screen.reset();
    std::printf("%s\n", played && unpublished ? "played" : "failed");
    return played && unpublished ? 0 : 1;
}

int main(int argc, char **argv)
{
    // Checked first: the child runs without a bus on purpose and must not be started again under
    // dbus-run-session.
    if (argc > 1 && std::strcmp(argv[1], kWithoutBusArg) == 0)
        return playWithoutBus(argc, argv);
    // A private session bus for this test alone, gone when the test ends.
    if (!qEnvironmentVariableIsSet(kPrivateBusVar)) {
        // The environment passes through execvp, so the next run finds this variable.
        qputenv(kPrivateBusVar, "1");
        std::vector<char *> args;
        args.push_back(const_cast<char *>("dbus-run-session"));
        // Ends the options of dbus-run-session, so the test's own arguments are not taken for
        // them.
        args.push_back(const_cast<char *>("--"));
        for (int i = 0; i < argc; ++i)
            args.push_back(argv[i]);
        // execvp reads the arguments up to this null pointer.
        args.push_back(nullptr);
        execvp("dbus-run-session", args.data());
        // Reached only when execvp failed, for example because the tool is not installed; on
        // success this process has been replaced.
        std::perror("dbus-run-session");
        return 1;
    }
    QGuiApplication app(argc, argv);
    MprisTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_mpris.moc"
