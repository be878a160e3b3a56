// The screen's lifecycle against the real engine: resume saving, the engine rebuild, engine
// errors, the interface scale.
#include "screen_changes.h"
#include "screen_test_set.h"
#include "screens/player_screen_state.h"
#include "services/player_service.h"
#include "services/preference_store.h"
#include "services/prefs_service.h"
#include "stall_watch.h"
#include "test_media.h"

#include <QDir>
#include <QElapsedTimer>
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
    }
    ~Screen()
    {
        // The screen's last save goes to this test's folder, before the store moves back.
        state.reset();
        PreferenceStore::setLocationForTesting({});
    }

    PlayerScreenState &start()
    {
        state = std::make_unique<PlayerScreenState>(set.dependencies());
        state->initState();
        return *state;
    }

    QTemporaryDir config;
    ScreenTestSet set;
    std::unique_ptr<PlayerScreenState> state;
};

// How long the chrome stays in fullscreen after the last pointer move: 3 s, which a coarse
// timer may shorten by up to 5 %.
constexpr qint64 kHideFloorMs = 2850;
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
            [&st] { return st.volume() == 33 && !st.preferences()->recentFiles().isEmpty(); },
            20000);
        watch.finish();
        disk.join();
        QVERIFY(applied);
        QCOMPARE(st.preferences()->recentFiles(), QStringList{u"/films/a.mkv"_s});
        QVERIFY2(watch.longestMs() < kStallLimitMs,
                 qPrintable(u"the window stopped for %1 ms"_s.arg(watch.longestMs())));
    }

    // The rules of what is saved are pure (resume_saving); here, that the last save happens
    // when the screen closes, inside the 4 s throttle of the saves made while playing.
    void finalSaveOnDispose_data()
    {
        QTest::addColumn<qint64>("position");
        QTest::addColumn<bool>("saved");
        QTest::newRow("mid-file") << 65 * kSecond << true;
        QTest::newRow("within the last 8 s") << 115 * kSecond << false;
    }
    void finalSaveOnDispose()
    {
        QFETCH(qint64, position);
        QFETCH(bool, saved);
        Screen screen;
        PlayerScreenState &st = screen.start();
        const QString clip = testMedia(u"long.mkv"_s);
        QCoro::waitFor(st.openFileAsync(clip));
        QCoro::waitFor(st.service()->pause());
        QTRY_VERIFY_WITH_TIMEOUT(!st.playing(), 20000);
        // A save while playing at 60 s starts the throttle; the next position is not saved
        // until the screen closes.
        QCoro::waitFor(st.service()->seekTo(60 * kSecond));
        QTRY_VERIFY_WITH_TIMEOUT(PrefsService::getResume(clip) / 1000 == 60, 20000);
        QCoro::waitFor(st.service()->seekTo(position));
        QTRY_VERIFY_WITH_TIMEOUT(qAbs(st.positionUs() - position) < kSecond / 2, 20000);
        QCOMPARE(PrefsService::getResume(clip) / 1000, 60);
        st.dispose();
        QCOMPARE(PrefsService::getResume(clip) / 1000, saved ? position / kSecond : 60);
    }

    void playbackSavesTheResumePositionAsItGoes()
    {
        Screen screen;
        PlayerScreenState &st = screen.start();
        const QString clip = testMedia(u"long.mkv"_s);
        QCoro::waitFor(st.openFileAsync(clip));
        QVERIFY(st.playing());
        QTRY_VERIFY_WITH_TIMEOUT(PrefsService::getResume(clip) >= 3000, 30000);
        const qint64 first = PrefsService::getResume(clip);
        QTRY_VERIFY_WITH_TIMEOUT(PrefsService::getResume(clip) > first, 30000);
        QVERIFY(PrefsService::getResume(clip) - first >= 3000);
    }

    void storedHardwareChoiceRebuildsTheEngine()
    {
        Screen screen;
        PrefsService::setHwAccel(true);
        PrefsService::setVolume(35);
        PlayerScreenState &st = screen.start();
        PlayerService *first = st.service();
        QVERIFY(!st.hwAccel());
        QTRY_VERIFY_WITH_TIMEOUT(st.reloading(), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(!st.reloading(), 15000);
        QVERIFY(st.hwAccel());
        QVERIFY(st.service() != first);
        QCOMPARE(st.volume(), 35.0);
    }

    void rebuildKeepsTheFileItsPositionAndPlayState()
    {
        Screen screen;
        PlayerScreenState &st = screen.start();
        const QString clip = testMedia(u"long.mkv"_s);
        QCoro::waitFor(st.openFileAsync(clip));
        QTRY_VERIFY_WITH_TIMEOUT(st.positionUs() > 2 * kSecond, 30000);
        const qint64 before = st.positionUs();
        QCoro::waitFor(st._applyHwAccel(true));
        QVERIFY(!st.reloading());
        QCOMPARE(st.currentPath(), clip);
        QVERIFY(st.playing());
        QTRY_VERIFY_WITH_TIMEOUT(st.positionUs() >= before - kSecond / 2, 30000);
        QVERIFY(st.positionUs() < before + 5 * kSecond);

        // Paused stays paused.
        QCoro::waitFor(st.service()->pause());
        QTRY_VERIFY(!st.playing());
        QCoro::waitFor(st._applyHwAccel(false));
        QTest::qWait(500);
        QVERIFY(!st.playing());
    }

    void engineErrorsBecomeFailureToastsUnlessBlank()
    {
        Screen screen;
        PlayerScreenState &st = screen.start();
        QSignalSpy toasts(&st, &PlayerScreenState::toastRequested);
        Q_EMIT st.service()->errorOccurred(u"   \n\t "_s);
        QCOMPARE(toasts.size(), 0);
        Q_EMIT st.service()->errorOccurred(u"  Failed to recognize file format.\n"_s);
        QCOMPARE(toasts.size(), 1);
        QCOMPARE(toasts.first().at(0).toString(), u"Failed to recognize file format."_s);
        QCOMPARE(toasts.first().at(1).toBool(), false);
    }

    // Behind the splash the screen has its engine but opens nothing and shows no toast; the
    // file named at start and the latest toast asked for meanwhile follow once it is shown.
    void nothingShowsUntilTheScreenIsShown()
    {
        Screen screen;
        screen.state = std::make_unique<PlayerScreenState>(screen.set.dependencies());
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
        PlatformDoubles platform;
        Screen screen;
        PlayerScreenState &st = screen.start();
        QSignalSpy visibility(&st, &PlayerScreenState::controlsVisibleChanged);
        st._onMouseMove();
        QTest::qWait(kHideFloorMs + 1000);
        QVERIFY(st.controlsVisible());
        QCOMPARE(visibility.size(), 0);

        st._toggleFullscreen();
        QTRY_VERIFY_WITH_TIMEOUT(!st.controlsVisible(), 20000);
        QElapsedTimer since;
        since.start();
        ScreenChanges moved(&st);
        st._onMouseMove();
        QVERIFY(st.controlsVisible());
        // A pointer move touches the controls' visibility alone.
        QCOMPARE(moved.names(), QStringList{u"controlsVisible"_s});
        QTRY_VERIFY_WITH_TIMEOUT(!st.controlsVisible(), 20000);
        QVERIFY2(since.elapsed() >= kHideFloorMs, qPrintable(QString::number(since.elapsed())));
        // Hidden, shown, hidden again: each change announced once.
        QCOMPARE(visibility.size(), 3);
    }
};

QTEST_GUILESS_MAIN(TestScreenState)
#include "tst_screen_state.moc"
