// The gestures and their HUD on their own, against a screen that records what it is asked:
// the HUD's and the seek text's own timing, and the tap and double-tap decisions that need no
// engine. The gestures against the real engine are in the engine tests.
#include "screens/gesture_controller.h"
#include "screens/gesture_feedback.h"

#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {
class FakeScreen : public GestureHost
{
public:
    Snapshot screen{.mounted = true};
    int openFiles = 0;
    int fullscreenToggles = 0;

    Snapshot gestureSnapshot() const override { return screen; }
    PlayerService *gestureService() const override { return nullptr; }
    void gestureOpenFile() override { ++openFiles; }
    void gestureToggleFullscreen() override { ++fullscreenToggles; }
    void gestureApplyVolume(double) override {}
    void gestureStoreVolume(double) override {}
    void gestureApplyBrightness(double) override {}
    void gestureScrubStarted() override {}
    void gestureScrubEnded(qint64) override {}
};
} // namespace

class TestGestureController : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void hudShowsLevelsAndHidesItself()
    {
        GestureFeedback feedback;
        QSignalSpy changed(&feedback, &GestureFeedback::hudChanged);
        feedback.show(u"volume_up"_s, u"64%"_s, 0.64);
        QCOMPARE(changed.size(), 1);
        QVERIFY(feedback.shown());
        QCOMPARE(feedback.icon(), u"volume_up"_s);
        QCOMPARE(feedback.text(), u"64%"_s);
        QCOMPARE(feedback.level(), QVariant(0.64));

        // Without a level the view draws no bar.
        feedback.show(u"brightness_low"_s, u"10%"_s, std::nullopt);
        QVERIFY(!feedback.level().isValid());
        QTRY_VERIFY(!feedback.shown());
        QCOMPARE(feedback.icon(), QString());
        QCOMPARE(changed.size(), 3);
        // Hiding what is hidden tells no one.
        feedback.hide();
        QCOMPARE(changed.size(), 3);
    }

    void seekTextFlashesOrStaysForTheDrag()
    {
        GestureFeedback feedback;
        QSignalSpy changed(&feedback, &GestureFeedback::seekFlashChanged);
        feedback.flashSeek(u"»»  00:10"_s);
        QCOMPARE(feedback.seekFlashValue(), QVariant(u"»»  00:10"_s));
        QTRY_VERIFY(!feedback.seekFlash());
        QVERIFY(!feedback.seekFlashValue().isValid());
        QCOMPARE(changed.size(), 2);

        // A drag's text stays until the drag clears it.
        feedback.setSeekFlash(u"00:04 / 00:10   (+00:02)"_s);
        QTest::qWait(1000);
        QCOMPARE(feedback.seekFlash(), std::optional(u"00:04 / 00:10   (+00:02)"_s));
        feedback.clearSeekFlash();
        feedback.clearSeekFlash();
        QVERIFY(!feedback.seekFlash());
        QCOMPARE(changed.size(), 4);
    }

    void tapsDecideWithoutTheEngine_data()
    {
        QTest::addColumn<bool>("hasMedia");
        QTest::addColumn<bool>("locked");
        QTest::addColumn<bool>("rtl");
        QTest::addColumn<double>("x");
        QTest::addColumn<int>("openFiles");
        QTest::addColumn<int>("fullscreenToggles");
        QTest::addColumn<int>("fastDir");
        // One tap and one double tap at x on a surface 800 wide.
        QTest::newRow("nothing open") << false << false << false << 700.0 << 1 << 1 << 1;
        QTest::newRow("middle band, left edge") << true << false << false << 280.0 << 0 << 1 << -1;
        QTest::newRow("middle band, right edge") << true << false << false << 520.0 << 0 << 1 << 1;
        QTest::newRow("middle band, rtl") << true << false << true << 400.0 << 0 << 1 << -1;
        QTest::newRow("locked") << false << true << false << 400.0 << 0 << 0 << 1;
        QTest::newRow("left half, rtl") << true << false << true << 100.0 << 0 << 0 << 1;
    }

    void tapsDecideWithoutTheEngine()
    {
        QFETCH(bool, hasMedia);
        QFETCH(bool, locked);
        QFETCH(bool, rtl);
        QFETCH(double, x);
        FakeScreen screen;
        screen.screen.hasMedia = hasMedia;
        screen.screen.locked = locked;
        screen.screen.rtl = rtl;
        GestureController gestures(screen);

        gestures.tap();
        gestures.doubleTapDown(x, 10);
        gestures.doubleTap(800);
        QTEST(screen.openFiles, "openFiles");
        QTEST(screen.fullscreenToggles, "fullscreenToggles");
        QTEST(gestures.fastDirFor(x, 800), "fastDir");
        // Without an engine nothing starts: no seek text, no fast play.
        QVERIFY(!gestures.feedback()->seekFlash());
        gestures.longPressStart(x, 800);
        QCOMPARE(gestures.fastDir(), 0);
        QVERIFY(!gestures.drivesPlayback());
    }

    void aDoubleTapWithMediaNeedsItsDownPosition()
    {
        FakeScreen screen;
        screen.screen.hasMedia = true;
        GestureController gestures(screen);
        gestures.doubleTap(800);
        QCOMPARE(screen.fullscreenToggles, 1);
    }
};

QTEST_MAIN(TestGestureController)
#include "tst_gesture_controller.moc"
