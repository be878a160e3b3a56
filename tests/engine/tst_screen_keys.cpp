// The screen's key handler against the real engine: what each key reaches, what is reported
// back to the keyboard system, and the key hints.
#include "app/veltrix_app.h"
#include "screen_session.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace {
constexpr qint64 kSecond = 1000000;
constexpr auto kDown = PlayerScreenState::KeyDown;
constexpr auto kRepeat = PlayerScreenState::KeyRepeat;
constexpr auto kUp = PlayerScreenState::KeyUp;

// Target of the newest seek in microseconds, or -1 if there was none, as 0 is a valid target.
qint64 lastSeek(const QSignalSpy &seeks)
{
    return seeks.isEmpty() ? -1 : seeks.last().at(0).toLongLong();
}
} // namespace

// Feeds _handleKey with a key, its phase and whether Control is held, and checks two things: the
// return value, which says if the key was consumed, and the effect on screen, service, engine,
// window or dialogs. Commands act on the key going down; repeats and releases are passed on. Seek
// targets can be compared right after the call, while the engine and the reached position are
// polled. Sessions are new in each test, the app with its locale is shared.
class TestScreenKeys : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { m_app = new VeltrixApp(this); }

    // Also runs after a failure, so a test that switched the locale can't swap the arrows for the
    // next one.
    void cleanup() { m_app->setLocale(u"en"_s); }

    void spaceTogglesPlaybackEvenWhileLocked()
    {
        ScreenSession s;
        QVERIFY(s.open(u"long.mkv"_s));
        QVERIFY(s->_handleKey(Qt::Key_Space, kDown, false));
        QVERIFY(!s->playing());
        QTRY_VERIFY_WITH_TIMEOUT(s.enginePaused(), 20000);
        // The release is not consumed and must not toggle a second time.
        QVERIFY(!s->_handleKey(Qt::Key_Space, kUp, false));
        QVERIFY(!s->playing());

        s->_toggleLock();
        QVERIFY(s->_handleKey(Qt::Key_Space, kDown, false));
        QVERIFY(s->playing());
        QTRY_VERIFY_WITH_TIMEOUT(!s.enginePaused(), 20000);
    }

    void heldArrowSeeksOnceByTenSeconds()
    {
        ScreenSession s;
        QVERIFY(s.open(u"long.mkv"_s));
        // Paused, so the position stands still between reading it and comparing the seek target.
        QCoro::waitFor(s.svc()->pause());
        QVERIFY(s.seekAndWait(30 * kSecond));
        const qint64 start = s->positionUs();
        QSignalSpy seeks(s.svc(), &PlayerService::seekIssued);

        QVERIFY(s->_handleKey(Qt::Key_Right, kDown, false));
        // Repeats are refused, so holding the key down doesn't pile up seeks: one press is one
        // jump.
        for (int i = 0; i < 3; ++i)
            QVERIFY(!s->_handleKey(Qt::Key_Right, kRepeat, false));
        QVERIFY(!s->_handleKey(Qt::Key_Right, kUp, false));
        QCOMPARE(seeks.size(), 1);
        QCOMPARE(lastSeek(seeks), start + 10 * kSecond);

        // Compared in whole seconds, because the frame reached may lie slightly off the target:
        // 40020000 and 40000000 both give 40.
        QTRY_COMPARE_WITH_TIMEOUT(s->positionUs() / kSecond, (start + 10 * kSecond) / kSecond,
                                  20000);
        const qint64 there = s->positionUs();
        QVERIFY(s->_handleKey(Qt::Key_Left, kDown, false));
        QCOMPARE(seeks.size(), 2);
        QCOMPARE(lastSeek(seeks), there - 10 * kSecond);
    }

    void arabicInterfaceSwapsTheArrows()
    {
        ScreenSession s;
        QVERIFY(s.open(u"long.mkv"_s));
        QCoro::waitFor(s.svc()->pause());
        QVERIFY(s.seekAndWait(60 * kSecond));
        QSignalSpy seeks(s.svc(), &PlayerService::seekIssued);

        m_app->setLocale(u"ar"_s);
        qint64 at = s->positionUs();
        QVERIFY(s->_handleKey(Qt::Key_Left, kDown, false));
        QCOMPARE(lastSeek(seeks), at + 10 * kSecond);
        // The next jump counts from the current position, so the first one must have arrived
        // before it is read again.
        QTRY_COMPARE_WITH_TIMEOUT(s->positionUs() / kSecond, (at + 10 * kSecond) / kSecond, 20000);
        at = s->positionUs();
        QVERIFY(s->_handleKey(Qt::Key_Right, kDown, false));
        QCOMPARE(lastSeek(seeks), at - 10 * kSecond);

        // A left-to-right language gives the arrows their usual directions back while the same
        // screen stays open.
        m_app->setLocale(u"tr"_s);
        QTRY_COMPARE_WITH_TIMEOUT(s->positionUs() / kSecond, (at - 10 * kSecond) / kSecond, 20000);
        at = s->positionUs();
        QVERIFY(s->_handleKey(Qt::Key_Left, kDown, false));
        QCOMPARE(lastSeek(seeks), at - 10 * kSecond);
    }

    void digitsSeekToTenthsAndControlZeroOpensTheShortcuts()
    {
        ScreenSession s;
        QVERIFY(s.open(u"long.mkv"_s));
        // The tenth is rounded to a whole millisecond before it becomes microseconds. With a
        // duration of 120004 ms, key 7 gives 84002.8, rounded to 84003 ms or 84003000.
        const auto tenth = [&s](int d) {
            return qint64(std::llround(double(s->durationUs() / 1000) * d / 10.0)) * 1000;
        };
        QSignalSpy seeks(s.svc(), &PlayerService::seekIssued);

        QVERIFY(s->_handleKey(Qt::Key_7, kDown, false));
        QCOMPARE(lastSeek(seeks), tenth(7));
        // Control with a key of no combination acts as the plain key.
        QVERIFY(s->_handleKey(Qt::Key_3, kDown, true));
        QCOMPARE(lastSeek(seeks), tenth(3));
        QVERIFY(s->_handleKey(Qt::Key_0, kDown, false));
        QCOMPARE(lastSeek(seeks), 0);
        QCOMPARE(seeks.size(), 3);

        QSignalSpy shortcuts(s.screen.get(), &PlayerScreenState::shortcutsRequested);
        QVERIFY(s->_handleKey(Qt::Key_0, kDown, true));
        // Still three seeks: with Control, the zero opens the shortcuts instead of jumping to the
        // start.
        QCOMPARE(seeks.size(), 3);
        QCOMPARE(shortcuts.size(), 1);
    }

    void modifierKeysShowHintsAndAreNeverHandled()
    {
        ScreenSession s;
        QSignalSpy rebuilds(s.screen.get(), &PlayerScreenState::keyHeldChanged);

        QVERIFY(!s->_handleKey(Qt::Key_Control, kDown, true));
        QVERIFY(s->keyHeld());
        QCOMPARE(rebuilds.size(), 1);
        QVERIFY(!s->_handleKey(Qt::Key_Control, kRepeat, true));
        // A second modifier finds the hints already shown, so nothing is announced again.
        QVERIFY(!s->_handleKey(Qt::Key_Meta, kDown, true));
        QCOMPARE(rebuilds.size(), 1);

        // There is one flag for all modifiers, not one for each key. Releasing Control clears it
        // although Meta is still down, and the later release of Meta changes nothing.
        QVERIFY(!s->_handleKey(Qt::Key_Control, kUp, false));
        QVERIFY(!s->keyHeld());
        QCOMPARE(rebuilds.size(), 2);
        QVERIFY(!s->_handleKey(Qt::Key_Meta, kUp, false));
        QCOMPARE(rebuilds.size(), 2);

        // The Windows key under X11.
        QVERIFY(!s->_handleKey(Qt::Key_Super_L, kDown, false));
        QVERIFY(s->keyHeld());
        QVERIFY(!s->_handleKey(Qt::Key_Super_L, kUp, false));
        QVERIFY(!s->keyHeld());
    }

    void escapeLeavesOnlyFullscreenAndIsAlwaysHandled()
    {
        ScreenSession s;
        // Consumed even with nothing to leave, but the window gets no call.
        QVERIFY(s->_handleKey(Qt::Key_Escape, kDown, false));
        QVERIFY(!s->fullscreen());
        QVERIFY(s.fullscreenCalls().isEmpty());

        s->_toggleFullscreen();
        QVERIFY(s->fullscreen());
        QVERIFY(s->_handleKey(Qt::Key_Escape, kDown, false));
        QTRY_VERIFY(!s->fullscreen());
        QCOMPARE(s.fullscreenCalls(), (QList<bool>{true, false}));
    }

    void controlCombinationsReachTheWindowAndDialogs()
    {
        ScreenSession s;
        QVERIFY(s->_handleKey(Qt::Key_O, kDown, true));
        QTRY_COMPARE(s.dialogs.requests.size(), 1);
        QVERIFY(s->_handleKey(Qt::Key_M, kDown, true));
        QCOMPARE(s.window.names().count(u"minimize"_s), 1);
        // Control+M minimizes and must not mute as well; in the same way Control+L opens the
        // playlist and leaves the loop off.
        QVERIFY(!s->muted());
        QVERIFY(s->_handleKey(Qt::Key_L, kDown, true));
        QVERIFY(s->playlistOpen());
        QVERIFY(!s->loop());
        QVERIFY(s->_handleKey(Qt::Key_W, kDown, true));
        QVERIFY(s.window.closed);
        // Keys of no command travel on.
        QVERIFY(!s->_handleKey(Qt::Key_Q, kDown, false));
        QVERIFY(!s->_handleKey(Qt::Key_Q, kDown, true));
    }

    void volumeArrowsStepByFiveWithinTheRange()
    {
        ScreenSession s;
        QVERIFY(s.open(u"long.mkv"_s));
        s->_setVolume(98);
        // 98 + 5 is limited to 100, and a further press stays there but still counts as handled.
        QVERIFY(s->_handleKey(Qt::Key_Up, kDown, false));
        QCOMPARE(s->volume(), 100.0);
        QVERIFY(s->_handleKey(Qt::Key_Up, kDown, false));
        QCOMPARE(s->volume(), 100.0);
        // A key press stores the volume at once, as there is no release to wait for.
        QCOMPARE(PrefsService::getVolume(), 100.0);
        QTRY_COMPARE(s.engineDouble("volume"), 100.0);

        // Muted: the level moves and is stored, the engine stays silent.
        s->_toggleMute();
        QVERIFY(s->_handleKey(Qt::Key_Down, kDown, false));
        QCOMPARE(s->volume(), 95.0);
        QCOMPARE(PrefsService::getVolume(), 95.0);
        // A fixed wait, since a volume wrongly sent to the muted engine would show up only after a
        // delay.
        QTest::qWait(200);
        QCOMPARE(s.engineDouble("volume"), 0.0);
        s->_toggleMute();
        QTRY_COMPARE(s.engineDouble("volume"), 95.0);

        // 3 - 5 would be negative; the level stops at 0 and stays there on the next press.
        s->_setVolume(3);
        QVERIFY(s->_handleKey(Qt::Key_Down, kDown, false));
        QCOMPARE(s->volume(), 0.0);
        QVERIFY(s->_handleKey(Qt::Key_Down, kDown, false));
        QCOMPARE(s->volume(), 0.0);
    }

private:
    VeltrixApp *m_app = nullptr;
};

QTEST_MAIN(TestScreenKeys)
#include "tst_screen_keys.moc"
