// The screen's lifecycle against the real engine: resume saving, the engine rebuild, engine
// errors, the interface scale.
#include "screens/player_screen_state.h"
#include "services/player_service.h"
#include "services/preference_store.h"
#include "services/prefs_service.h"
#include "stall_watch.h"
#include "test_media.h"

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <thread>

#include <QCoro/QCoroTask>

using namespace Qt::StringLiterals;

namespace {
constexpr qint64 kSecond = 1000000;

struct Screen
{
    Screen()
    {
        PreferenceStore::setLocationForTesting(config.path());
        // Thumbnails of the files these tests leave go to a folder of their own.
        qputenv("LOCALAPPDATA", config.path().toUtf8());
        PlayerScreenState::setHeadlessEngineForTesting(true);
    }
    ~Screen()
    {
        // The screen's last save goes to this test's folder, before the store moves back.
        state.reset();
        PreferenceStore::setLocationForTesting({});
    }

    PlayerScreenState &start()
    {
        state = std::make_unique<PlayerScreenState>();
        state->initState();
        return *state;
    }

    QTemporaryDir config;
    std::unique_ptr<PlayerScreenState> state;
};

QDateTime longAgo()
{
    return QDateTime::fromMSecsSinceEpoch(0, Qt::UTC);
}
} // namespace

class TestScreenState : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The preferences file on a disk that answers late (here a pipe that gives its bytes only
    // after a second): the screen starts and its window goes on meanwhile; the values apply
    // once read.
    void aSlowPreferencesFileNeverHoldsTheWindow()
    {
        Screen s;
        const QByteArray file = QDir(s.config.path()).filePath(u"preferences.json"_s).toLocal8Bit();
        QCOMPARE(::mkfifo(file.constData(), 0600), 0);
        std::thread disk([file] {
            std::this_thread::sleep_for(std::chrono::milliseconds(1000));
            const int fd = ::open(file.constData(), O_WRONLY);
            const QByteArray json = R"({"volume": 33, "recent_files": ["/films/a.mkv"]})";
            if (fd >= 0) {
                [[maybe_unused]] const auto written = ::write(fd, json.constData(), json.size());
                ::close(fd);
            }
        });
        StallWatch watch;
        watch.begin();
        PlayerScreenState &st = s.start();
        const bool applied = QTest::qWaitFor(
            [&st] { return st._volume == 33 && !st.playlist()->recent().isEmpty(); }, 20000);
        watch.finish();
        disk.join();
        QVERIFY(applied);
        QCOMPARE(st.playlist()->recent(), QStringList{u"/films/a.mkv"_s});
        QVERIFY2(watch.longestMs() < kStallLimitMs,
                 qPrintable(u"the window stopped for %1 ms"_s.arg(watch.longestMs())));
    }

    void resumeSavingRules_data()
    {
        QTest::addColumn<qint64>("position");
        QTest::addColumn<qint64>("duration");
        QTest::addColumn<int>("secondsSinceLastSave");
        QTest::addColumn<qint64>("savedMs"); // -1: nothing saved
        QTest::addColumn<qint64>("savedDurationMs");

        QTest::newRow("an ordinary save")
            << 30 * kSecond << 120 * kSecond << 10 << 30000LL << 120000LL;
        QTest::newRow("before 3 s nothing") << 2900000LL << 120 * kSecond << 10 << -1LL << 0LL;
        QTest::newRow("at 3 s saved") << 3 * kSecond << 120 * kSecond << 10 << 3000LL << 120000LL;
        QTest::newRow("within 4 s of the last save nothing")
            << 30 * kSecond << 120 * kSecond << 3 << -1LL << 0LL;
        QTest::newRow("4 s after the last save")
            << 30 * kSecond << 120 * kSecond << 4 << 30000LL << 120000LL;
        QTest::newRow("the last 8 s never") << 112500000LL << 120 * kSecond << 10 << -1LL << 0LL;
        QTest::newRow("just before the last 8 s")
            << 112 * kSecond << 120 * kSecond << 10 << 112000LL << 120000LL;
        QTest::newRow("no duration saves 0") << 50 * kSecond << 0LL << 10 << 50000LL << 0LL;
    }
    void resumeSavingRules()
    {
        QFETCH(qint64, position);
        QFETCH(qint64, duration);
        QFETCH(int, secondsSinceLastSave);
        QFETCH(qint64, savedMs);
        QFETCH(qint64, savedDurationMs);
        Screen screen;
        PlayerScreenState &st = screen.start();
        const QString path = u"/videos/film.mkv"_s;
        st._currentPath = path;
        st._dur = duration;
        st._lastResumeSave = QDateTime::currentDateTimeUtc().addSecs(-secondsSinceLastSave);
        st._maybeSaveResume(position);
        const ProgressList all = PrefsService::getAllProgress();
        if (savedMs < 0) {
            QVERIFY(all.isEmpty());
        } else {
            QCOMPARE(all.size(), 1);
            QCOMPARE(all.first().first, path);
            QCOMPARE(all.first().second, ProgressPair(savedMs, savedDurationMs));
        }
    }

    void finalSaveOnDispose_data()
    {
        QTest::addColumn<qint64>("position");
        QTest::addColumn<qint64>("duration");
        QTest::addColumn<qint64>("savedMs");
        QTest::newRow("mid-file") << 65 * kSecond << 120 * kSecond << 65000LL;
        QTest::newRow("no duration") << 65 * kSecond << 0LL << 65000LL;
        QTest::newRow("within the last 8 s") << 115 * kSecond << 120 * kSecond << -1LL;
        QTest::newRow("before 3 s") << 2 * kSecond << 120 * kSecond << -1LL;
    }
    void finalSaveOnDispose()
    {
        QFETCH(qint64, position);
        QFETCH(qint64, duration);
        QFETCH(qint64, savedMs);
        Screen screen;
        PlayerScreenState &st = screen.start();
        st._currentPath = u"/videos/film.mkv"_s;
        st._pos = position;
        st._dur = duration;
        // The throttle does not apply to the last save.
        st._lastResumeSave = QDateTime::currentDateTimeUtc();
        st.dispose();
        QCOMPARE(PrefsService::getResume(u"/videos/film.mkv"_s), savedMs < 0 ? 0 : savedMs);
    }

    void playbackSavesTheResumePositionAsItGoes()
    {
        Screen screen;
        PlayerScreenState &st = screen.start();
        const QString clip = testMedia(u"long.mkv"_s);
        QCoro::waitFor(st.openFileAsync(clip));
        QVERIFY(st._playing);
        QTRY_VERIFY_WITH_TIMEOUT(PrefsService::getResume(clip) >= 3000, 30000);
        QCOMPARE(st._lastResumeSave.isValid(), true);
        const qint64 first = PrefsService::getResume(clip);
        QTRY_VERIFY_WITH_TIMEOUT(PrefsService::getResume(clip) > first, 30000);
        QVERIFY(PrefsService::getResume(clip) - first >= 3000);
        QVERIFY(st._lastResumeSave > longAgo());
    }

    void storedHardwareChoiceRebuildsTheEngine()
    {
        Screen screen;
        PrefsService::setHwAccel(true);
        PrefsService::setVolume(35);
        PlayerScreenState &st = screen.start();
        PlayerService *first = st._svc;
        QVERIFY(!st._hwAccel);
        QTRY_VERIFY_WITH_TIMEOUT(st._reloading, 20000);
        QTRY_VERIFY_WITH_TIMEOUT(!st._reloading, 15000);
        QVERIFY(st._hwAccel);
        QVERIFY(st._svc != first);
        QCOMPARE(st._volume, 35.0);
    }

    void rebuildKeepsTheFileItsPositionAndPlayState()
    {
        Screen screen;
        PlayerScreenState &st = screen.start();
        const QString clip = testMedia(u"long.mkv"_s);
        QCoro::waitFor(st.openFileAsync(clip));
        QTRY_VERIFY_WITH_TIMEOUT(st._pos > 2 * kSecond, 30000);
        const qint64 before = st._pos;
        QSignalSpy spinner(&st, &PlayerScreenState::changed);
        QCoro::waitFor(st._applyHwAccel(true));
        QVERIFY(!st._reloading);
        QCOMPARE(st._currentPath.value_or(QString()), clip);
        QVERIFY(st._playing);
        QTRY_VERIFY_WITH_TIMEOUT(st._pos >= before - kSecond / 2, 30000);
        QVERIFY(st._pos < before + 5 * kSecond);

        // Paused stays paused.
        QCoro::waitFor(st._svc->pause());
        QTRY_VERIFY(!st._playing);
        QCoro::waitFor(st._applyHwAccel(false));
        QTest::qWait(500);
        QVERIFY(!st._playing);
    }

    void engineErrorsBecomeFailureToastsUnlessBlank()
    {
        Screen screen;
        PlayerScreenState &st = screen.start();
        QSignalSpy toasts(&st, &PlayerScreenState::toastRequested);
        Q_EMIT st._svc->errorOccurred(u"   \n\t "_s);
        QCOMPARE(toasts.size(), 0);
        Q_EMIT st._svc->errorOccurred(u"  Failed to recognize file format.\n"_s);
        QCOMPARE(toasts.size(), 1);
        QCOMPARE(toasts.first().at(0).toString(), u"Failed to recognize file format."_s);
        QCOMPARE(toasts.first().at(1).toBool(), false);
    }

    // Behind the splash the screen has its engine but opens nothing and shows no toast; the
    // file named at start and the latest toast asked for meanwhile follow once it is shown.
    void nothingShowsUntilTheScreenIsShown()
    {
        Screen screen;
        screen.state = std::make_unique<PlayerScreenState>();
        PlayerScreenState &st = *screen.state;
        const QString clip = testMedia(u"clip.mkv"_s);
        st.setInitialFile(clip);
        st.setShown(false);
        st.initState();
        QVERIFY(st.service());
        QSignalSpy toasts(&st, &PlayerScreenState::toastRequested);
        QSignalSpy positions(&st, &PlayerScreenState::positionChanged);
        Q_EMIT st.service()->errorOccurred(u"first"_s);
        Q_EMIT st.service()->errorOccurred(u"second"_s);
        QTest::qWait(1500);
        QVERIFY(!st.hasMedia());
        QCOMPARE(st.currentPath(), QString());
        QCOMPARE(positions.size(), 0);
        QCOMPARE(toasts.size(), 0);

        st.setShown(true);
        QCOMPARE(toasts.size(), 1);
        QCOMPARE(toasts.first().at(0).toString(), u"second"_s);
        QCOMPARE(toasts.first().at(1).toBool(), false);
        QTRY_VERIFY_WITH_TIMEOUT(st.hasMedia() && st.playing() && st.position() > 0, 10000);
        QCOMPARE(st.currentPath(), clip);
    }

    void interfaceScale_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("height");
        QTest::addColumn<double>("scale");
        QTest::newRow("1000 x 500") << 1000.0 << 500.0 << 500.0 / 560.0;
        QTest::newRow("200 x 150") << 200.0 << 150.0 << 0.45;
        QTest::newRow("1920 x 1080") << 1920.0 << 1080.0 << 1.0;
    }
    void interfaceScale()
    {
        QFETCH(double, width);
        QFETCH(double, height);
        QFETCH(double, scale);
        QCOMPARE(PlayerScreenState::_uiScale(width, height), scale);
    }

    void chromeHidesOnlyInFullscreen()
    {
        Screen screen;
        PlayerScreenState &st = screen.start();
        st._onMouseMove();
        QVERIFY(!st._hideTimer.isActive());
        st._fullscreen = true;
        st._controlsVisible = false;
        st._onMouseMove();
        QVERIFY(st._controlsVisible);
        QVERIFY(st._hideTimer.isActive());
        QCOMPARE(st._hideTimer.interval(), 3000);
        QTRY_VERIFY_WITH_TIMEOUT(!st._controlsVisible, 20000);
        QVERIFY(!st._controlsVisible);
    }
};

QTEST_GUILESS_MAIN(TestScreenState)
#include "tst_screen_state.moc"
