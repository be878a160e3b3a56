// Pointer gestures of the screen against the real engine: drags that seek, set the volume
// and the brightness, fast play by long press, double-tap bands and the common guard.
#include "app/veltrix_app.h"
#include "core/gesture_rules.h"
#include "core/time_text.h"
#include "screen_changes.h"
#include "screen_session.h"
#include "screens/gesture_controller.h"
#include "screens/gesture_feedback.h"

using namespace Qt::StringLiterals;

namespace {
// Player positions, durations and seeks count microseconds, while the drag target of the gestures
// counts milliseconds, hence the factors of 1000 in the tests.
constexpr qint64 kSecond = 1000000;
// The size of the video area handed to every handler. A tenth of it is 80 pixels across or 40
// down, which keeps the expected values easy to work out.
constexpr double W = 800;
constexpr double H = 400;

// Target of the newest seek in microseconds. -1 stands for no seek yet, because 0 is a real
// target, the start of the file.
qint64 lastSeek(const QSignalSpy &seeks)
{
    return seeks.isEmpty() ? -1 : seeks.last().at(0).toLongLong();
}

GestureFeedback *feedback(ScreenSession &s)
{
    return s->gestures()->feedback();
}

// A drag from (x0, y0) through the given points, not yet released.
void dragThrough(ScreenSession &s, QPointF from, std::initializer_list<QPointF> points)
{
    // The start only records where the drag begins. Its mode is decided by the later moves, so a
    // caller can look at the state in the middle of the drag before it sends _onVideoPanEnd.
    s->_onVideoPanStart(from.x(), from.y(), W, H);
    for (const QPointF &p : points)
        s->_onVideoPanUpdate(p.x(), p.y(), W, H);
}
} // namespace

// Calls the screen's pointer handlers directly, with coordinates in an 800 by 400 area, and
// follows the effect outwards: first the gesture state and the feedback, then the seeks issued by
// the service, then the engine. Gesture state changes within the call and is compared at once; the
// engine follows later and is polled with a timeout. Each test opens its own ScreenSession and
// counts on its starting values, volume 80 and brightness 0.5, whatever an earlier test has
// stored. Only the app object, and with it the locale, is shared.
class TestScreenGestures : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { m_app = new VeltrixApp(this); }

    // Runs after each test, also after a failed one, so the Arabic locale of one test can't mirror
    // the directions in the next.
    void cleanup() { m_app->setLocale(u"en"_s); }

    void horizontalDragScrubsAndPlaysAgainAtTheEnd()
    {
        ScreenSession s;
        QVERIFY(s.open(u"long.mkv"_s));
        QVERIFY(s.seekAndWait(20 * kSecond));
        // Read with no event processing before the drag begins, so the moving playback can't shift
        // the start that the target is computed from.
        const qint64 startMs = s->positionUs() / 1000;
        const qint64 durMs = s->durationUs() / 1000;
        QSignalSpy seeks(s.svc(), &PlayerService::seekIssued);

        // 10 pixels across and 5 down are too few to choose a mode, so playback must not be paused
        // yet.
        dragThrough(s, {100, 200}, {{110, 205}});
        QCOMPARE(s->gestures()->panMode(), core::PanMode::Undecided);
        QVERIFY(s->playing());
        // 200 of 800 pixels is a quarter of the width and moves the target by a quarter of the
        // duration. The offset counts from the start of the drag, not from the last move.
        s->_onVideoPanUpdate(100 + W / 4, 210, W, H);
        QCOMPARE(s->gestures()->panMode(), core::PanMode::Seek);
        QVERIFY(!s->playing());
        QTRY_VERIFY_WITH_TIMEOUT(s.enginePaused(), 20000);
        // Further moves tell the seek text, not the whole screen (the seeks move the position).
        ScreenChanges changes(s.operator->(), {u"position"_s, u"buffered"_s});
        QSignalSpy flashes(feedback(s), &GestureFeedback::seekFlashChanged);
        // 40 pixels back and forth again change the target twice, so the seek text is announced
        // exactly twice.
        s->_onVideoPanUpdate(100 + W / 4 - 40, 210, W, H);
        s->_onVideoPanUpdate(100 + W / 4, 210, W, H);
        QCOMPARE(flashes.size(), 2);
        QCOMPARE(changes.names(), QStringList());
        const qint64 target = startMs + durMs / 4;
        // One millisecond is left for rounding, as the integer division of the duration and the
        // scaling of the drag may round differently.
        QVERIFY(std::llabs(s->gestures()->dragTargetMs() - target) <= 1);
        // A seek still on its way holds the newest target back until its frame is up.
        QTRY_COMPARE_WITH_TIMEOUT(lastSeek(seeks), s->gestures()->dragTargetMs() * 1000, 20000);
        QCOMPARE(feedback(s)->seekFlashValue().toString(),
                 core::dragSeekFlash(s->gestures()->dragTargetMs(), startMs, durMs));
        // The seek text and the HUD with icon and level are separate parts of the feedback; a seek
        // drag uses only the first.
        QVERIFY(!feedback(s)->shown());

        s->_onVideoPanEnd();
        QVERIFY(!s->gestures()->dragging());
        QCOMPARE(s->gestures()->panMode(), core::PanMode::Undecided);
        QVERIFY(!feedback(s)->seekFlash());
        QTRY_VERIFY_WITH_TIMEOUT(s->playing(), 20000);
        // The target stays readable after the release, and the last seek must match it exactly,
        // even if an earlier seek was still running.
        QTRY_COMPARE_WITH_TIMEOUT(lastSeek(seeks), s->gestures()->dragTargetMs() * 1000, 20000);
        // Playback runs again and carries the position past the target, so it is compared loosely,
        // within 1.5 seconds.
        QTRY_VERIFY_WITH_TIMEOUT(std::llabs(s->positionUs() / 1000 - target) < 1500, 20000);
    }

    void dragWithoutDurationPausesAndScrubsBack()
    {
        ScreenSession s;
        QVERIFY(s.open(u"long.mkv"_s));
        QVERIFY(s.seekAndWait(5 * kSecond));
        // What a source of unknown length reports.
        Q_EMIT s.svc()->durationChanged(0);
        // Cut to whole milliseconds because the drag keeps its start in them: 5000123 becomes
        // 5000000.
        const qint64 startUs = (s->positionUs() / 1000) * 1000;
        QSignalSpy seeks(s.svc(), &PlayerService::seekIssued);

        // Without a duration the width of the drag can't be turned into time. The mode still
        // becomes Seek and playback pauses, but no target is shown and no seek goes out while
        // dragging.
        dragThrough(s, {400, 200}, {{700, 210}, {790, 190}});
        QCOMPARE(s->gestures()->panMode(), core::PanMode::Seek);
        QVERIFY(!s->playing());
        QVERIFY(seeks.isEmpty());
        QVERIFY(!feedback(s)->seekFlash());
        QTRY_VERIFY_WITH_TIMEOUT(s.enginePaused(), 20000);

        s->_onVideoPanEnd();
        QTRY_VERIFY_WITH_TIMEOUT(!seeks.isEmpty(), 20000);
        // The release seeks once to the point where the drag began, however far the pointer went.
        QCOMPARE(lastSeek(seeks), startUs);
        QTRY_VERIFY_WITH_TIMEOUT(s->playing(), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(!s.enginePaused(), 20000);
    }

    void dragInsideTheDeadZoneChangesNothing()
    {
        ScreenSession s;
        QVERIFY(s.open(u"long.mkv"_s));
        QSignalSpy seeks(s.svc(), &PlayerService::seekIssued);
        // 13 pixels on both axes, first one way and then the other. Although the diagonal is about
        // 18 pixels long, no mode may be chosen.
        dragThrough(s, {400, 200}, {{413, 213}, {387, 187}});
        QVERIFY(s->gestures()->dragging());
        QCOMPARE(s->gestures()->panMode(), core::PanMode::Undecided);
        s->_onVideoPanEnd();
        QVERIFY(!s->gestures()->dragging());
        QVERIFY(s->playing());
        QVERIFY(seeks.isEmpty());
        QCOMPARE(s->volume(), 80.0);
        QCOMPARE(s->brightness(), 0.5);
    }

    void volumeDragIsAppliedAtOnceAndStoredAtTheEnd()
    {
        ScreenSession s;
        QVERIFY(s.open(u"long.mkv"_s));
        const double stored = PrefsService::getVolume();
        QCOMPARE(s->volume(), stored);

        // Right of the middle: volume. A tenth of the height upwards is 13 points.
        dragThrough(s, {W / 2 + 1, 300}, {{W / 2 + 1, 300 - H / 10}});
        QCOMPARE(s->gestures()->panMode(), core::PanMode::Volume);
        QCOMPARE(s->volume(), stored + 13);
        QCOMPARE(feedback(s)->icon(), u"volume_up"_s);
        QCOMPARE(feedback(s)->text(), u"93%"_s);
        QCOMPARE(feedback(s)->level().toDouble(), 0.93);
        QTRY_COMPARE_WITH_TIMEOUT(s.engineDouble("volume"), stored + 13, 20000);
        // The preference keeps the old value during the drag; only the release writes it.
        QCOMPARE(PrefsService::getVolume(), stored);

        // 80 + 130 is limited to 100. The pointer is above the video area here, which the handler
        // has to accept.
        s->_onVideoPanUpdate(W / 2 + 1, 300 - H, W, H);
        QCOMPARE(s->volume(), 100.0);
        QCOMPARE(PrefsService::getVolume(), stored);
        // 220 pixels below the start are 71.5 points, and 80 - 71.5 = 8.5. Counting from the
        // limited 100 instead would give 28.5, so this proves that the level is always computed
        // from the start of the drag.
        s->_onVideoPanUpdate(W / 2 + 1, 300 + H * 0.55, W, H);
        QCOMPARE(s->volume(), 8.5);
        QCOMPARE(feedback(s)->icon(), u"volume_down"_s);
        QCOMPARE(PrefsService::getVolume(), stored);
        s->_onVideoPanEnd();
        QCOMPARE(PrefsService::getVolume(), 8.5);
        QTRY_COMPARE_WITH_TIMEOUT(s.engineDouble("volume"), 8.5, 20000);

        // The HUD goes away by itself; a full drag down mutes with its own icon.
        QTRY_VERIFY_WITH_TIMEOUT(!feedback(s)->shown(), 20000);
        // 390 pixels down are 126.75 points, far more than the 8.5 left, so the level stops at
        // exactly 0.
        dragThrough(s, {W - 10, 10}, {{W - 10, H}});
        QCOMPARE(s->volume(), 0.0);
        QCOMPARE(feedback(s)->icon(), u"volume_off"_s);
        QCOMPARE(feedback(s)->text(), u"0%"_s);
        s->_onVideoPanEnd();
        QCOMPARE(PrefsService::getVolume(), 0.0);
    }

    void volumeDragWhileMutedStaysSilent()
    {
        ScreenSession s;
        QVERIFY(s.open(u"long.mkv"_s));
        s->_toggleMute();
        QTRY_COMPARE_WITH_TIMEOUT(s.engineDouble("volume"), 0.0, 20000);
        // 40 pixels down take 13 points from 80. The level changes and is stored as usual, but the
        // engine must stay at 0 until the mute is lifted.
        dragThrough(s, {700, 300}, {{700, 300 + H / 10}});
        QCOMPARE(s->volume(), 67.0);
        s->_onVideoPanEnd();
        QCOMPARE(PrefsService::getVolume(), 67.0);
        // Something that must not happen can't be polled for, so a fixed wait gives a wrong volume
        // time to reach the engine.
        QTest::qWait(300);
        QCOMPARE(s.engineDouble("volume"), 0.0);
        s->_toggleMute();
        QTRY_COMPARE_WITH_TIMEOUT(s.engineDouble("volume"), 67.0, 20000);
    }

    void brightnessDragOnTheLeftHalf()
    {
        ScreenSession s;
        QVERIFY(s.open(u"long.mkv"_s));
        // Exactly at the middle is still the brightness side.
        dragThrough(s, {W / 2, 200}, {{W / 2, 200 - H / 10}});
        QCOMPARE(s->gestures()->panMode(), core::PanMode::Brightness);
        QCOMPARE(s->brightness(), 0.63);
        QCOMPARE(feedback(s)->icon(), u"brightness_medium"_s);
        QCOMPARE(feedback(s)->text(), u"63%"_s);
        // The engine's scale runs from -100 to 100 with 0.5 as its zero: (0.63 - 0.5) * 200 = 26.
        QTRY_COMPARE_WITH_TIMEOUT(s.engineDouble("brightness"), 26.0, 20000);
        // A full height down gives 0.5 - 1.3 and one up 0.5 + 1.3. Both leave the range and are
        // limited to 0 and 1.
        s->_onVideoPanUpdate(W / 2, 200 + H, W, H);
        QCOMPARE(s->brightness(), 0.0);
        QCOMPARE(feedback(s)->icon(), u"brightness_low"_s);
        QTRY_COMPARE_WITH_TIMEOUT(s.engineDouble("brightness"), -100.0, 20000);
        s->_onVideoPanUpdate(W / 2, 200 - H, W, H);
        QCOMPARE(feedback(s)->icon(), u"brightness_high"_s);
        QCOMPARE(feedback(s)->level().toDouble(), 1.0);
        QTRY_COMPARE_WITH_TIMEOUT(s.engineDouble("brightness"), 100.0, 20000);
        s->_onVideoPanEnd();
        QCOMPARE(s->brightness(), 1.0);
    }

    void forwardFastPlayDoublesTheRateUpToEight()
    {
        ScreenSession s;
        QVERIFY(s.open(u"long.mkv"_s));
        // Waited for, so the service has the rate before the screen is given the same value.
        QVERIFY(QCoro::waitFor(s.svc()->setRate(5.0)));
        s->_setRate(5.0);

        s->_onVideoLongPressStart(W * 0.75, W);
        QCOMPARE(s->gestures()->fastDir(), 1);
        // Twice 5 would be 10; the limit is 8. The chosen rate of the screen stays 5, which is
        // what the release goes back to.
        QTRY_COMPARE_WITH_TIMEOUT(s.engineDouble("speed"), 8.0, 20000);
        QCOMPARE(s->rate(), 5.0);
        s->_onVideoLongPressMoveUpdate(W * 0.9, W);
        QCOMPARE(s->gestures()->fastDir(), 1);
        s->_onVideoLongPressEnd();
        QCOMPARE(s->gestures()->fastDir(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(s.engineDouble("speed"), 5.0, 20000);
        QVERIFY(s->playing());
    }

    void pausedPlayerPlaysDuringForwardFastPlayOnly()
    {
        ScreenSession s;
        QVERIFY(s.open(u"long.mkv"_s));
        QCoro::waitFor(s.svc()->pause());
        QVERIFY(!s->playing());

        // Exactly the middle counts as the forward side.
        s->_onVideoLongPressStart(W / 2, W);
        QCOMPARE(s->gestures()->fastDir(), 1);
        QVERIFY(s->playing());
        QTRY_VERIFY_WITH_TIMEOUT(!s.enginePaused(), 20000);
        QTRY_COMPARE_WITH_TIMEOUT(s.engineDouble("speed"), 2.0, 20000);
        s->_onVideoLongPressEnd();
        // The release restores the state from before the press, so a paused player pauses again.
        QVERIFY(!s->playing());
        QTRY_VERIFY_WITH_TIMEOUT(s.enginePaused(), 20000);
        QTRY_COMPARE_WITH_TIMEOUT(s.engineDouble("speed"), 1.0, 20000);
    }

    void crossingTheMiddleReversesFastPlay()
    {
        ScreenSession s;
        QVERIFY(s.open(u"long.mkv"_s));
        QVERIFY(s.seekAndWait(60 * kSecond));
        QSignalSpy seeks(s.svc(), &PlayerService::seekIssued);

        s->_onVideoLongPressStart(W * 0.8, W);
        QTRY_COMPARE_WITH_TIMEOUT(s.engineDouble("speed"), 2.0, 20000);
        // Crossing to the left half while still pressed turns the direction. Backward play is made
        // of seeks on a paused player, so playing goes off and the doubled speed is taken back.
        s->_onVideoLongPressMoveUpdate(W * 0.3, W);
        QCOMPARE(s->gestures()->fastDir(), -1);
        QVERIFY(!s->playing());
        QTRY_COMPARE_WITH_TIMEOUT(s.engineDouble("speed"), 1.0, 20000);
        // Backward steps go through the scrubber, each below the last position.
        QTRY_VERIFY_WITH_TIMEOUT(seeks.size() >= 3, 20000);
        QVERIFY(lastSeek(seeks) < 60 * kSecond);
        s->_onVideoLongPressEnd();
        QCOMPARE(s->gestures()->fastDir(), 0);
        QVERIFY(!s->gestures()->backwardStepping());
        QVERIFY(s->playing());
        QTRY_VERIFY_WITH_TIMEOUT(!s.enginePaused(), 20000);
    }

    void backwardFastPlayStopsAtTheStartAndResumes()
    {
        ScreenSession s;
        QVERIFY(s.open(u"long.mkv"_s));
        QVERIFY(s.seekAndWait(kSecond));
        QSignalSpy seeks(s.svc(), &PlayerService::seekIssued);

        // Only one second lies before the position, so the backward steps soon reach 0. There the
        // gesture has to end by itself, without a release.
        s->_onVideoLongPressStart(10, W);
        QCOMPARE(s->gestures()->fastDir(), -1);
        QVERIFY(!s->playing());
        QTRY_COMPARE_WITH_TIMEOUT(s->gestures()->fastDir(), 0, 10000);
        QVERIFY(!s->gestures()->backwardStepping());
        QTRY_COMPARE_WITH_TIMEOUT(lastSeek(seeks), 0, 20000);
        QVERIFY(s->playing());
        QTRY_VERIFY_WITH_TIMEOUT(!s.enginePaused(), 20000);
        // Releasing afterwards changes nothing more.
        s->_onVideoLongPressEnd();
        QVERIFY(s->playing());
    }

    void doubleTapSeeksByBandAndShowsTheLimitedTarget()
    {
        ScreenSession s;
        QVERIFY(s.open(u"long.mkv"_s));
        QCoro::waitFor(s.svc()->pause());
        // Five seconds before the end a jump of ten is too long, so both the seek and its text
        // must give the duration instead.
        QVERIFY(s.seekAndWait(s->durationUs() - 5 * kSecond));
        QSignalSpy seeks(s.svc(), &PlayerService::seekIssued);

        // The double tap itself is told only the size of the area; the band comes from the point
        // that the preceding down call left behind.
        s->onVideoDoubleTapDown(W * 0.9, 100);
        s->_onVideoDoubleTap(W, H);
        QCOMPARE(lastSeek(seeks), s->durationUs());
        QCOMPARE(feedback(s)->seekFlashValue().toString(),
                 u"\u00BB\u00BB  "_s + core::formatTime(s->durationUs()));
        QTRY_VERIFY_WITH_TIMEOUT(!feedback(s)->seekFlash(), 20000);

        QVERIFY(s.seekAndWait(30 * kSecond));
        // The reached position is read back instead of taking 30 seconds for granted, since the
        // jump counts from where the player really is.
        const qint64 at = s->positionUs();
        s->onVideoDoubleTapDown(W * 0.1, 100);
        s->_onVideoDoubleTap(W, H);
        QCOMPARE(lastSeek(seeks), at - 10 * kSecond);
        QCOMPARE(feedback(s)->seekFlashValue().toString(),
                 u"\u00AB\u00AB  "_s + core::formatTime(at - 10 * kSecond));
        QVERIFY(s.fullscreenCalls().isEmpty());
    }

    void doubleTapInTheMiddleBandOrWithoutMediaTogglesFullscreen()
    {
        ScreenSession s;
        // With no down call and no media there is no band to choose, and the double tap goes to
        // fullscreen.
        s->_onVideoDoubleTap(W, H);
        QTRY_COMPARE(s.fullscreenCalls(), QList<bool>{true});
        QVERIFY(s.open(u"long.mkv"_s));
        QSignalSpy seeks(s.svc(), &PlayerService::seekIssued);
        // 280 and 520 pixels are the edges of the middle band and still belong to it. Three
        // toggles after the first one give false, true, false.
        for (double x : {W * 0.35, W * 0.65, W * 0.5}) {
            s->onVideoDoubleTapDown(x, 10);
            s->_onVideoDoubleTap(W, H);
        }
        QTRY_COMPARE(s.fullscreenCalls(), (QList<bool>{true, false, true, false}));
        QVERIFY(seeks.isEmpty());
        QVERIFY(!feedback(s)->seekFlash());
    }

    void tapPlaysPausesOrOpensAFile()
    {
        ScreenSession s;
        s->_onVideoTap(W, H);
        QTRY_COMPARE(s.dialogs.requests.size(), 1);
        QVERIFY(s.open(u"long.mkv"_s));
        s->_onVideoTap(W, H);
        QVERIFY(!s->playing());
        QTRY_VERIFY_WITH_TIMEOUT(s.enginePaused(), 20000);
        s->_onVideoTap(W, H);
        QVERIFY(s->playing());
        // Still the one request from before the file was opened: with media a tap never asks for a
        // file.
        QCOMPARE(s.dialogs.requests.size(), 1);
    }

    void arabicMirrorsSeekDirectionsButNotTheVolumeSide()
    {
        ScreenSession s;
        QVERIFY(s.open(u"long.mkv"_s));
        QVERIFY(s.seekAndWait(60 * kSecond));
        m_app->setLocale(u"ar"_s);
        QSignalSpy seeks(s.svc(), &PlayerService::seekIssued);

        const qint64 startMs = s->positionUs() / 1000;
        // A drag to the left moves forward in a right-to-left interface, so the target must lie
        // after the start.
        dragThrough(s, {600, 200}, {{600 - W / 10, 200}});
        QVERIFY(s->gestures()->dragTargetMs() > startMs);
        s->_onVideoPanEnd();
        QTRY_VERIFY_WITH_TIMEOUT(s->playing(), 20000);

        s->_onVideoLongPressStart(W * 0.2, W);
        QCOMPARE(s->gestures()->fastDir(), 1);
        s->_onVideoLongPressEnd();

        // The position has to show the seek of the drag before it is read, or the jump below would
        // be compared with an outdated start.
        QTRY_VERIFY_WITH_TIMEOUT(std::llabs(s->positionUs() / 1000 - startMs) > 3000, 20000);
        const qint64 at = s->positionUs();
        s->onVideoDoubleTapDown(W * 0.1, 100);
        s->_onVideoDoubleTap(W, H);
        QCOMPARE(lastSeek(seeks), at + 10 * kSecond);

        dragThrough(s, {W * 0.75, 300}, {{W * 0.75, 200}});
        QCOMPARE(s->gestures()->panMode(), core::PanMode::Volume);
        s->_onVideoPanEnd();
    }

    void nothingReactsWhileLocked()
    {
        ScreenSession s;
        QVERIFY(s.open(u"long.mkv"_s));
        s->_toggleLock();
        QSignalSpy seeks(s.svc(), &PlayerService::seekIssued);

        s->_onVideoTap(W, H);
        s->onVideoDoubleTapDown(W * 0.9, 10);
        s->_onVideoDoubleTap(W, H);
        s->onVideoDoubleTapDown(W * 0.5, 10);
        s->_onVideoDoubleTap(W, H);
        // Unlocked, this drag would seek and the next one would raise the volume.
        dragThrough(s, {100, 100}, {{400, 100}});
        s->_onVideoPanEnd();
        dragThrough(s, {700, 300}, {{700, 100}});
        s->_onVideoPanEnd();
        s->_onVideoLongPressStart(W * 0.9, W);
        // The press is left without a release on purpose of the check below: the direction must be
        // 0 because it never started, not because it ended.
        s->_onVideoLongPressMoveUpdate(W * 0.1, W);

        QTest::qWait(200);
        QVERIFY(s->playing());
        QVERIFY(!s.enginePaused());
        QVERIFY(seeks.isEmpty());
        QVERIFY(s.fullscreenCalls().isEmpty());
        QCOMPARE(s->gestures()->fastDir(), 0);
        QCOMPARE(s->volume(), 80.0);
        QVERIFY(!feedback(s)->shown());
        QCOMPARE(s.engineDouble("speed"), 1.0);
    }

    void dragAndLongPressWaitForTheDrawerAndTheEnd()
    {
        ScreenSession s;
        QVERIFY(s.open(u"clip.mkv"_s));
        // A failed check leaves only the lambda. The failure is recorded, but the test function
        // itself runs on.
        const auto attempt = [&s] {
            dragThrough(s, {100, 100}, {{400, 100}});
            QVERIFY(!s->gestures()->dragging());
            QCOMPARE(s->gestures()->panMode(), core::PanMode::Undecided);
            s->_onVideoPanEnd();
            s->_onVideoLongPressStart(W * 0.9, W);
            QCOMPARE(s->gestures()->fastDir(), 0);
        };

        s->_togglePlaylist();
        attempt();
        QVERIFY(s->playing());
        QCOMPARE(s.engineDouble("speed"), 1.0);
        // Closes the drawer again, so that the second attempt is held back by the end of the file
        // alone.
        s->_togglePlaylist();

        // Half a second of playback is left, so the end is reached by playing and not by the seek
        // itself.
        QVERIFY(s.seekAndWait(s->durationUs() - kSecond / 2));
        QTRY_VERIFY_WITH_TIMEOUT(s->ended(), 10000);
        QSignalSpy seeks(s.svc(), &PlayerService::seekIssued);
        attempt();
        QVERIFY(seeks.isEmpty());
        QVERIFY(!s->playing());
        // A tap still works after the end.
        s->_onVideoTap(W, H);
        QVERIFY(s->playing());
    }

private:
    VeltrixApp *m_app = nullptr;
};

// The moc file is included below because a class with Q_OBJECT is defined in this source file and
// not in a header.
QTEST_MAIN(TestScreenGestures)
#include "tst_screen_gestures.moc"
