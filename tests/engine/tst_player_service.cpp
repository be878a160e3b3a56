// The playback service against the real engine on generated clips, without a video surface.
#include "services/player_service.h"
#include "services/video_controller.h"
#include "test_media.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <QCoro/QCoroTask>

#include <mpv/client.h>

using namespace Qt::StringLiterals;

namespace {
// Positions and durations travel in microseconds. Integer division by this constant drops the
// fraction, so a check for 4 accepts anything from 4.0 up to just under 5 seconds.
constexpr qint64 kSecond = 1000000;

std::unique_ptr<PlayerService> makeService()
{
    PlayerService::Options options;
    options.headless = true;
    return std::make_unique<PlayerService>(options);
}

// Asks the engine itself instead of trusting what the service reports. The status code is ignored:
// if the read fails, v keeps its -1, which matches none of the values the tests expect.
double engineDouble(PlayerService &svc, const char *name)
{
    double v = -1;
    mpv_get_property(svc.controller()->handle()->get(), name, MPV_FORMAT_DOUBLE, &v);
    return v;
}

// Follows the service's streams so tests can wait for the values they expect.
struct Streams
{
    // The lambdas capture this, so the object must stay where it was built: a copy would not
    // receive any updates.
    explicit Streams(PlayerService &svc)
    {
        QObject::connect(&svc, &PlayerService::positionChanged, [this](qint64 v) { position = v; });
        QObject::connect(&svc, &PlayerService::durationChanged, [this](qint64 v) { duration = v; });
        QObject::connect(&svc, &PlayerService::playingChanged, [this](bool v) { playing = v; });
        QObject::connect(&svc, &PlayerService::completedChanged, [this](bool v) { completed = v; });
        QObject::connect(&svc, &PlayerService::tracksChanged,
                         [this](const core::Tracks &t) { tracks = t; });
        QObject::connect(&svc, &PlayerService::errorOccurred,
                         [this](const QString &e) { errors.append(e); });
    }
    // Starting at -1 keeps "nothing reported yet" apart from a reported 0, which the service also
    // sends when it resets.
    qint64 position = -1;
    qint64 duration = -1;
    bool playing = false;
    bool completed = false;
    core::Tracks tracks;
    QStringList errors;
};

// The end of open() does not mean the length is known, so this polls until a positive duration
// arrives. It needs a fresh Streams: a duration kept from an earlier file would satisfy the wait
// at once.
void openAndWaitForDuration(PlayerService &svc, Streams &s, const QString &path)
{
    QCoro::waitFor(svc.open(path));
    QTRY_VERIFY_WITH_TIMEOUT(s.duration > 0, 30000);
}
} // namespace

// Each test builds its own service and Streams, so no playback state passes from one to the next
// and their order does not matter.
class TestPlayerService : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void relativeSeeksStayInsideTheMedia()
    {
        auto svc = makeService();
        Streams s(*svc);
        openAndWaitForDuration(*svc, s, testMedia(u"long.mkv"_s));
        QCOMPARE(s.duration / kSecond, 120);

        QCoro::waitFor(svc->seekTo(4 * kSecond));
        QTRY_COMPARE_WITH_TIMEOUT(s.position / kSecond, 4, 20000);
        QSignalSpy seeks(svc.get(), &PlayerService::seekIssued);
        // Relative seeks take seconds, while seekTo takes microseconds. From about 4 s, going back
        // 10 would give -6 s, so the issued target must be clamped to 0.
        QCoro::waitFor(svc->seekRelative(-10));
        QCOMPARE(seeks.last().at(0).toLongLong(), 0);
        QTRY_VERIFY_WITH_TIMEOUT(s.position < kSecond, 20000);

        QCoro::waitFor(svc->seekTo(115 * kSecond));
        QTRY_COMPARE_WITH_TIMEOUT(s.position / kSecond, 115, 20000);
        QCoro::waitFor(svc->seekRelative(10));
        // 115 + 10 = 125 s lies past the 120 s file, so the target is clamped to the end. It is
        // compared with the exact reported duration, as the file need not last a whole number of
        // seconds.
        QCOMPARE(seeks.last().at(0).toLongLong(), s.duration);
    }

    // The engine refuses a seek until the file is loaded, though it may report the length
    // before that; a seek asked for at once after the open lands all the same.
    void aSeekAskedWhileTheFileLoadsLands()
    {
        auto svc = makeService();
        Streams s(*svc);
        for (int round = 0; round < 4; ++round) {
            // The targets are 40, 50, 60 and 70 s. With 10 s between them and a tolerance under 1
            // s, a position left over from the previous round cannot pass for the new one.
            const qint64 target = (40 + 10 * round) * kSecond;
            QCoro::waitFor(svc->open(testMedia(u"long.mkv"_s)));
            // No wait for the duration here: the seek has to be asked for while the file may still
            // be loading.
            QCoro::waitFor(svc->seekTo(target));
            QTRY_VERIFY2_WITH_TIMEOUT(
                qAbs(s.position - target) < kSecond,
                qPrintable(u"round %1: at %2 s"_s.arg(round).arg(double(s.position) / kSecond)),
                20000);
        }
    }

    void scrubbingKeepsOnlyTheNewestTarget()
    {
        auto svc = makeService();
        Streams s(*svc);
        openAndWaitForDuration(*svc, s, testMedia(u"long.mkv"_s));
        QSignalSpy seeks(svc.get(), &PlayerService::seekIssued);
        // None of the three calls is awaited. The first goes out at once; while it is under way,
        // 20 s is stored and then replaced by 30 s, so only 10 and 30 are issued.
        svc->scrubTo(10 * kSecond);
        svc->scrubTo(20 * kSecond);
        svc->scrubTo(30 * kSecond);
        QTRY_COMPARE_WITH_TIMEOUT(seeks.size(), 2, 20000);
        // The count has just reached 2; this pause gives an unwanted third seek time to show up
        // before the count is checked again.
        QTest::qWait(300);
        QCOMPARE(seeks.size(), 2);
        QCOMPARE(seeks.at(0).at(0).toLongLong(), 10 * kSecond);
        QCOMPARE(seeks.at(1).at(0).toLongLong(), 30 * kSecond);
        QTRY_COMPARE_WITH_TIMEOUT(s.position / kSecond, 30, 20000);
    }

    // The cache's extent usually goes out with the next position; paused, it goes out alone.
    void theCacheExtentGoesOutWhilePaused()
    {
        auto svc = makeService();
        Streams s(*svc);
        openAndWaitForDuration(*svc, s, testMedia(u"long.mkv"_s));
        QVERIFY(!s.playing);
        qint64 buffered = -1;
        QObject::connect(svc.get(), &PlayerService::bufferChanged,
                         [&buffered](qint64 v) { buffered = v; });
        QCoro::waitFor(svc->seekTo(30 * kSecond));
        QTRY_COMPARE_WITH_TIMEOUT(s.position / kSecond, 30, 20000);
        // A fixed copy, so the cache is measured against one position even if another report
        // arrives during the wait.
        const qint64 position = s.position;
        // Paused, the engine reads on a second or so past the seek target.
        QTRY_VERIFY2_WITH_TIMEOUT(
            buffered > position + kSecond,
            qPrintable(u"cache to %1 s at %2 s"_s.arg(double(buffered) / kSecond)
                           .arg(double(position) / kSecond)),
            20000);
    }

    void openingASecondFileResetsAndStaysPaused()
    {
        auto svc = makeService();
        Streams s(*svc);
        openAndWaitForDuration(*svc, s, testMedia(u"clip.mkv"_s));
        QCoro::waitFor(svc->play());
        QTRY_VERIFY_WITH_TIMEOUT(s.position > kSecond / 2, 20000);
        // The track list must be filled first, or the reset to an empty one below would prove
        // nothing.
        QTRY_COMPARE_WITH_TIMEOUT(s.tracks.audio.size(), 4, 20000);

        QSignalSpy durations(svc.get(), &PlayerService::durationChanged);
        QSignalSpy tracks(svc.get(), &PlayerService::tracksChanged);
        QCoro::waitFor(svc->open(testMedia(u"long.mkv"_s)));
        // The first emission is checked, not the last, because the new file's real length may
        // already have followed the reset to 0.
        QCOMPARE(durations.first().at(0).toLongLong(), 0);
        QCOMPARE(tracks.first().at(0).value<core::Tracks>(), core::Tracks{});
        QVERIFY(!s.playing);
        QTRY_COMPARE_WITH_TIMEOUT(s.duration / kSecond, 120, 30000);
        // Leaves time for playback to start by mistake; the position check below would then catch
        // it as well.
        QTest::qWait(500);
        QVERIFY(!s.playing);
        QVERIFY(s.position < kSecond / 2);
    }

    // The engine's pause reports trail the commands: a report left over from an earlier
    // command must not flip the state the latest command reported.
    void quickPauseAndPlayReportEachStateOnce()
    {
        auto svc = makeService();
        Streams s(*svc);
        openAndWaitForDuration(*svc, s, testMedia(u"long.mkv"_s));
        QCoro::waitFor(svc->play());
        QTRY_VERIFY_WITH_TIMEOUT(s.position > kSecond / 2, 20000);
        // Created once playback is running, so the first change to playing is not among the
        // recorded states.
        QSignalSpy states(svc.get(), &PlayerService::playingChanged);
        for (int round = 0; round < 3; ++round) {
            svc->pause();
            // A seek's own events come first; the pause report follows them.
            auto sought = svc->scrubTo((20 + 10 * round) * kSecond);
            QCoro::waitFor(sought);
            svc->play();
        }
        // The last round left the service playing, so this toggle pauses and the next one plays.
        // Three rounds of false, true plus this pair make the eight states expected below.
        auto played = svc->playPause();
        QCoro::waitFor(played);
        auto again = svc->playPause();
        QCoro::waitFor(again);
        QTest::qWait(1000);
        QList<bool> reported;
        for (const QList<QVariant> &state : states)
            reported.append(state.at(0).toBool());
        QCOMPARE(reported, (QList<bool>{false, true, false, true, false, true, false, true}));
        QVERIFY(s.playing);
        // The reported state alone could be wrong, so the position must also advance by half a
        // second.
        const qint64 before = s.position;
        QTRY_VERIFY_WITH_TIMEOUT(s.position > before + kSecond / 2, 20000);
    }

    void playAfterTheEndRestartsAndTracksResetAtTheEnd()
    {
        auto svc = makeService();
        Streams s(*svc);
        openAndWaitForDuration(*svc, s, testMedia(u"clip.mkv"_s));
        QTRY_COMPARE_WITH_TIMEOUT(s.tracks.subtitle.size(), 4, 20000);
        // The clip lasts 10 s, so starting from 9 s reaches the end after about one second of
        // playback.
        QCoro::waitFor(svc->seekTo(9 * kSecond));
        QCoro::waitFor(svc->play());
        QTRY_VERIFY_WITH_TIMEOUT(s.completed, 30000);
        QVERIFY(!s.playing);
        QCOMPARE(s.tracks, core::Tracks{});

        QCoro::waitFor(svc->play());
        QVERIFY(s.playing);
        QVERIFY(!s.completed);
        // The upper bound tells a restart from a position still near the 10 s end, and the lower
        // bound shows that playback has moved off 0.
        QTRY_VERIFY_WITH_TIMEOUT(s.position > 0 && s.position < 3 * kSecond, 20000);
        // A late report from the first ending would have time to arrive here and must not stop the
        // new playback.
        QTest::qWait(300);
        QVERIFY(s.playing);
    }

    void volumeAndBrightnessAreClamped()
    {
        auto svc = makeService();
        Streams s(*svc);
        openAndWaitForDuration(*svc, s, testMedia(u"clip.mkv"_s));
        QCoro::waitFor(svc->setVolume(130));
        QCOMPARE(engineDouble(*svc, "volume"), 100.0);
        QCoro::waitFor(svc->setVolume(-5));
        QCOMPARE(engineDouble(*svc, "volume"), 0.0);
        svc->setBrightness(250);
        // setBrightness is not awaited, unlike setVolume, so the engine's value is polled until it
        // reaches the limit.
        QTRY_COMPARE_WITH_TIMEOUT(engineDouble(*svc, "brightness"), 100.0, 20000);
        // A rate of 0 is refused with false rather than clamped as the volume is.
        QVERIFY(!QCoro::waitFor(svc->setRate(0)));
        QVERIFY(QCoro::waitFor(svc->setRate(1.5)));
        QCOMPARE(engineDouble(*svc, "speed"), 1.5);
    }

    void aPathLongerThan260CharactersOpens()
    {
        QTemporaryDir dir;
        QString folder = dir.path();
        // The folder alone reaches 280 characters, past the classic 260-character Windows path
        // limit, before the file name is added. The length is built from many short names because
        // file systems also limit each single name.
        while (folder.size() < 280)
            folder += u"/a-rather-long-folder-name-for-testing"_s;
        QVERIFY(QDir().mkpath(folder));
        const QString path = folder + u"/clip with spaces.mkv"_s;
        QVERIFY(QFile::copy(testMedia(u"clip.mkv"_s), path));
        QVERIFY(path.size() > 260);
        auto svc = makeService();
        Streams s(*svc);
        openAndWaitForDuration(*svc, s, path);
        QCOMPARE(s.duration / kSecond, 10);
    }

    // Supplies the rows for the test of the same name, which Qt Test runs once per row.
    void brokenFilesReachTheErrorStream_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("truncated") << u"truncated.mp4"_s;
        QTest::newRow("not media") << u"notmedia.mkv"_s;
        QTest::newRow("empty") << u"empty.mkv"_s;
    }
    void brokenFilesReachTheErrorStream()
    {
        QFETCH(QString, file);
        auto svc = makeService();
        Streams s(*svc);
        QCoro::waitFor(svc->open(testMedia(file)));
        QCoro::waitFor(svc->play());
        QTRY_VERIFY_WITH_TIMEOUT(!s.errors.isEmpty(), 30000);
        // Messages must have text and arrive already trimmed: one ending in a newline would fail.
        for (const QString &e : s.errors)
            QVERIFY(!e.trimmed().isEmpty() && e == e.trimmed());
    }

    void screenshotIsAPngOfTheFrame()
    {
        auto svc = makeService();
        Streams s(*svc);
        openAndWaitForDuration(*svc, s, testMedia(u"clip.mkv"_s));
        QCoro::waitFor(svc->seekTo(2 * kSecond));
        QTRY_COMPARE_WITH_TIMEOUT(s.position / kSecond, 2, 20000);
        const auto png = QCoro::waitFor(svc->screenshot());
        QVERIFY(png.has_value());
        QImage image;
        // Naming the format stops QImage from accepting image data of another kind.
        QVERIFY(image.loadFromData(*png, "PNG"));
        QCOMPARE(image.size(), QSize(1280, 720));
    }

    // Waits for the engine or for a seek's frame end when the service goes away: nothing is
    // left waiting for good.
    void destroyingTheServiceEndsWhatWaitsForIt()
    {
        auto svc = makeService();
        auto waiting = svc->setRate(1.5); // waits for the engine to start
        // Confirms the call is still pending; if it had already finished, destroying the service
        // would show nothing about waiting calls.
        QVERIFY(!waiting.isReady());
        svc.reset();
        QTRY_VERIFY_WITH_TIMEOUT(waiting.isReady(), 20000);
        // A call cut off by the destruction ends with false, the same answer as a refused rate.
        QVERIFY(!QCoro::waitFor(waiting));

        svc = makeService();
        Streams s(*svc);
        openAndWaitForDuration(*svc, s, testMedia(u"clip.mkv"_s));
        QSignalSpy seeks(svc.get(), &PlayerService::seekIssued);
        auto scrub = svc->scrubTo(5 * kSecond);
        // The first seek must be on its way before the second is asked for, so that the second has
        // something to wait behind.
        QTRY_COMPARE_WITH_TIMEOUT(seeks.size(), 1, 10000);
        svc->scrubTo(6 * kSecond); // waits for the first seek's frame
        svc.reset();
        QTRY_VERIFY_WITH_TIMEOUT(scrub.isReady(), 20000);
    }

    void disposedServiceRefusesEverything()
    {
        auto svc = makeService();
        Streams s(*svc);
        openAndWaitForDuration(*svc, s, testMedia(u"clip.mkv"_s));
        // Attached after the file is open, so only changes from dispose() onwards count.
        QSignalSpy anything(svc.get(), &PlayerService::playingChanged);
        QCoro::waitFor(svc->dispose());
        QVERIFY(svc->isDisposed());
        // After dispose() the object still exists and may be called: play() must finish without
        // reporting a state, and screenshot() must return an empty optional.
        QCoro::waitFor(svc->play());
        QVERIFY(!QCoro::waitFor(svc->screenshot()).has_value());
        QCOMPARE(anything.size(), 0);
    }
};

// Creates a QCoreApplication without a GUI, which is enough for headless services and still
// provides the event loop that the waits rely on.
QTEST_GUILESS_MAIN(TestPlayerService)
#include "tst_player_service.moc"
