// The player screen's track, rate, volume, view, seek, window and outside-world commands,
// against the real engine without a video surface. The window manager, dialogs, URL launcher
// and file manager are doubles that record what the screen asked of them.
#include "core/version.h"
#include "screen_test_set.h"
#include "screens/player_screen_state.h"
#include "services/player_service.h"
#include "services/preference_store.h"
#include "services/prefs_service.h"
#include "services/video_controller.h"
#include "test_media.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <QCoro/QCoroTask>

#include <mpv/client.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace {
// Positions and durations are counted in microseconds.
constexpr qint64 kSecond = 1000000;

core::MediaTrack track(const QString &id, const QString &title = {}, const QString &language = {})
{
    core::MediaTrack t;
    t.id = id;
    t.title = title;
    t.language = language;
    return t;
}

// These tracks carry an id and nothing else. With no title or language to show, a toast falls back
// to the id, as in "Track 2".
core::TrackList tracks(const QStringList &ids)
{
    core::TrackList list;
    for (const QString &id : ids)
        list.append(track(id));
    return list;
}

// The tests ask mpv directly through this handle, so they compare what the screen reports with
// what the engine really holds. The controller keeps ownership of the handle.
mpv_handle *engineOf(PlayerScreenState &screen)
{
    return screen.service()->controller()->handle()->get();
}

// A property that cannot be read leaves the -1 in place.
double engineDouble(PlayerScreenState &screen, const char *name)
{
    double v = -1;
    mpv_get_property(engineOf(screen), name, MPV_FORMAT_DOUBLE, &v);
    return v;
}

// mpv allocates the string, so it is copied and then released with mpv_free(). A property that is
// not available gives an empty text.
QString engineText(PlayerScreenState &screen, const char *name)
{
    char *v = mpv_get_property_string(engineOf(screen), name);
    const QString text = v ? QString::fromUtf8(v) : QString();
    mpv_free(v);
    return text;
}

// Engine commands run one at a time in call order: once a later one is done, every earlier
// one has reached the engine.
void engineBarrier(PlayerScreenState &screen)
{
    // Setting the rate it already has changes nothing, but the command still takes its place in
    // the queue, and waiting for it means waiting for all those before it.
    QCoro::waitFor(screen.service()->setRate(screen.rate()));
}

// Builds a screen whose start-up is over. The set must outlive the returned screen, so the tests
// declare it first and locals are destroyed in reverse order.
std::unique_ptr<PlayerScreenState> makeScreen(ScreenTestSet &set)
{
    auto screen = std::make_unique<PlayerScreenState>(set.dependencies());
    screen->initState();
    // The engine reports its (empty) track list once it is up, and the screen hands it the
    // stored volume: after both, fields fed by a test are not overwritten by the start-up.
    QSignalSpy reported(screen->service(), &PlayerService::tracksChanged);
    if (reported.isEmpty())
        reported.wait(10000);
    PlayerScreenState *s = screen.get();
    // Equal volumes mean that the stored level has arrived in the engine. A timeout only prints a
    // warning, and the test's own checks then decide.
    if (!QTest::qWaitFor([s] { return engineDouble(*s, "volume") == s->volume(); }, 10000))
        qWarning("the engine never took the stored volume");
    engineBarrier(*screen);
    return screen;
}

// Opens a file from its start, as the user would through the screen.
void open(PlayerScreenState &screen, const QString &name)
{
    // A position saved by an earlier test would make the file start in the middle, so it is
    // cleared, and the clearing finished, before the file is opened.
    PrefsService::clearResume(testMedia(name)).waitForFinished();
    QCoro::waitFor(screen.openFileAsync(testMedia(name)));
    // The duration becomes known once the engine has loaded the file, so a positive value marks
    // the end of the opening.
    QTRY_VERIFY_WITH_TIMEOUT(screen.durationUs() > 0, 10000);
}

QStringList toastTexts(const QSignalSpy &spy)
{
    QStringList texts;
    for (const QList<QVariant> &args : spy)
        texts.append(args.at(0).toString());
    return texts;
}
} // namespace

// Each test builds its own screen and doubles, but all of them share one preference location.
// Stored volume, progress and resume positions therefore carry over from test to test, and a test
// must set or clear the ones it relies on.
class ScreenCommandsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_prefs.isValid());
        PreferenceStore::setLocationForTesting(m_prefs.path());
    }

    void cleanupTestCase() { PlayerService::shutdownAll(); }

    void audioCycle_data()
    {
        QTest::addColumn<QStringList>("ids");
        QTest::addColumn<QString>("current");
        QTest::addColumn<QStringList>("selected"); // after each of three presses
        // An empty list of selections means that the presses must do nothing at all: no change, no
        // request and no toast.
        QTest::newRow("one track: nothing") << QStringList{u"1"_s} << u"1"_s << QStringList{};
        QTest::newRow("three tracks wrap around")
            << QStringList{u"1"_s, u"2"_s, u"3"_s} << u"1"_s << QStringList{u"2"_s, u"3"_s, u"1"_s};
        // "auto" is not an entry of the list, so the first press starts at track 1 instead of
        // moving on from a current place.
        QTest::newRow("from auto: the first") << QStringList{u"1"_s, u"2"_s, u"3"_s} << u"auto"_s
                                              << QStringList{u"1"_s, u"2"_s, u"3"_s};
    }
    // The track list and the selection are fed in by hand, with no file open, so any number of
    // tracks can be tried. The counts check that each effective press makes one track change and
    // one toast.
    void audioCycle()
    {
        QFETCH(QStringList, ids);
        QFETCH(QString, current);
        QFETCH(QStringList, selected);
        ScreenTestSet set;
        auto screen = makeScreen(set);
        core::Tracks listed;
        listed.audio = tracks(ids);
        screen->tracks()->setTracks(listed);
        core::TrackSelection selection;
        selection.audio = track(current);
        screen->tracks()->setSelection(selection);
        QSignalSpy toasts(screen.get(), &PlayerScreenState::toastRequested);
        QSignalSpy asked(screen->service(), &PlayerService::trackChanged);
        QStringList got;
        for (int press = 0; press < 3; ++press) {
            screen->_cycleAudio();
            // The service reports the selection it was given; the screen follows that report.
            if (!selected.isEmpty())
                got.append(screen->tracks()->audioTrack().id);
        }
        QCOMPARE(got, selected);
        QCOMPARE(asked.size(), selected.size());
        QCOMPARE(toasts.size(), selected.size());
        if (!selected.isEmpty()) {
            QCOMPARE(toasts.last().at(0).toString(), u"Audio Track: Track "_s + selected.last());
            // The request may still be queued when the presses are over, so the engine is read
            // only after the barrier.
            engineBarrier(*screen);
            QCOMPARE(engineText(*screen, "aid"), selected.last());
        }
    }

    // The same cycle with the clip's own two audio tracks. From "auto" three presses give 1, 2 and
    // 1 again, and the toasts name each track by title and language.
    void audioCycleOnARealFile()
    {
        ScreenTestSet set;
        auto screen = makeScreen(set);
        open(*screen, u"clip.mkv"_s);
        QTRY_COMPARE_WITH_TIMEOUT(screen->tracks()->audioTracks()->count(), 2, 10000);
        QSignalSpy toasts(screen.get(), &PlayerScreenState::toastRequested);
        QCOMPARE(screen->tracks()->audioTrack().id, u"auto"_s);
        QStringList engine;
        for (int press = 0; press < 3; ++press) {
            screen->_cycleAudio();
            // The barrier stands inside the loop so that each reading belongs to its own press.
            // After the loop only the last selection could be seen.
            engineBarrier(*screen);
            engine.append(engineText(*screen, "aid"));
        }
        QCOMPARE(engine, (QStringList{u"1"_s, u"2"_s, u"1"_s}));
        QCOMPARE(toastTexts(toasts),
                 (QStringList{u"Audio Track: Main (eng)"_s, u"Audio Track: Commentary (tur)"_s,
                              u"Audio Track: Main (eng)"_s}));
    }

    // Follows what the toggle remembers through one screen: nothing at first, then the user's
    // track 2, then a track 2 that has left the list. The steps build on each other and cannot be
    // reordered.
    void subtitleToggle()
    {
        ScreenTestSet set;
        auto screen = makeScreen(set);
        open(*screen, u"clip.mkv"_s);
        QTRY_COMPARE_WITH_TIMEOUT(screen->tracks()->subtitleTracks()->count(), 2, 10000);
        QSignalSpy toasts(screen.get(), &PlayerScreenState::toastRequested);

        // While the engine chooses by itself, "auto" is not remembered: on again is the first.
        QCOMPARE(screen->tracks()->subtitleTrack().id, u"auto"_s);
        screen->_toggleSubtitle();
        QTRY_COMPARE(screen->tracks()->subtitleTrack().id, u"no"_s);
        screen->_toggleSubtitle();
        QTRY_COMPARE(screen->tracks()->subtitleTrack().id, u"1"_s);

        // Track 2 off and on again.
        screen->_setSubtitleTrack(
            TrackListModel::toMap(screen->tracks()->subtitleTracks()->tracks().at(1)));
        // Index 1 of the list is the track with id "2". Choosing it by hand shows no toast, so the
        // four texts compared below all come from toggles.
        QTRY_COMPARE(screen->tracks()->subtitleTrack().id, u"2"_s);
        screen->_toggleSubtitle();
        QTRY_COMPARE(screen->tracks()->subtitleTrack().id, u"no"_s);
        QCOMPARE(engineText(*screen, "sid"), u"no"_s);
        screen->_toggleSubtitle();
        QTRY_COMPARE(screen->tracks()->subtitleTrack().id, u"2"_s);
        QCOMPARE(engineText(*screen, "sid"), u"2"_s);
        QCOMPARE(toastTexts(toasts),
                 (QStringList{u"Subtitles: Off"_s, u"Subtitles: English (eng)"_s,
                              u"Subtitles: Off"_s, u"Subtitles: Turkce (tur)"_s}));

        // "auto" is the engine's choice, never remembered: turned off from it, subtitles come
        // back with the user's track 2.
        screen->_setSubtitleTrack(TrackListModel::toMap(core::MediaTrack::autoTrack()));
        QTRY_COMPARE(screen->tracks()->subtitleTrack().id, u"auto"_s);
        screen->_toggleSubtitle();
        QTRY_COMPARE(screen->tracks()->subtitleTrack().id, u"no"_s);
        screen->_toggleSubtitle();
        QTRY_COMPARE(screen->tracks()->subtitleTrack().id, u"2"_s);

        // The remembered track is not in the next file's list: the first track comes on.
        screen->_toggleSubtitle();
        QTRY_COMPARE(screen->tracks()->subtitleTrack().id, u"no"_s);
        // A shortened list stands in for the next file. Dropping the last subtitle leaves id "1"
        // alone, so the remembered "2" finds no match.
        core::Tracks shorter;
        shorter.audio = screen->tracks()->audioTracks()->tracks();
        shorter.subtitle = screen->tracks()->subtitleTracks()->tracks();
        shorter.subtitle.removeLast();
        screen->tracks()->setTracks(shorter);
        screen->_toggleSubtitle();
        QTRY_COMPARE(screen->tracks()->subtitleTrack().id, u"1"_s);
    }

    // Left to choose by itself, the engine shows no track that is not flagged default: the
    // first V turns subtitles on instead of announcing "Off".
    void subtitleToggleWhenTheEngineShowsNone()
    {
        ScreenTestSet set;
        auto screen = makeScreen(set);
        open(*screen, u"undefaulted_subs.mkv"_s);
        QTRY_COMPARE_WITH_TIMEOUT(screen->tracks()->subtitleTracks()->count(), 1, 10000);
        // The tracks are listed before the engine chooses among them.
        QTRY_COMPARE(screen->tracks()->subtitleTrack().id, u"no"_s);
        QCOMPARE(engineText(*screen, "sid"), u"no"_s);
        QSignalSpy toasts(screen.get(), &PlayerScreenState::toastRequested);
        // The current id is "no" and nothing is remembered yet, so this press takes the first
        // listed track. The second press turns it off again.
        screen->_toggleSubtitle();
        QTRY_COMPARE(screen->tracks()->subtitleTrack().id, u"1"_s);
        engineBarrier(*screen);
        QCOMPARE(engineText(*screen, "sid"), u"1"_s);
        screen->_toggleSubtitle();
        QTRY_COMPARE(screen->tracks()->subtitleTrack().id, u"no"_s);
        QCOMPARE(toastTexts(toasts),
                 (QStringList{u"Subtitles: English (eng)"_s, u"Subtitles: Off"_s}));
    }

    // Without a subtitle track the toggle only says so. The selection stays "auto" and does not
    // turn into "no".
    void subtitleToggleWithoutSubtitles()
    {
        ScreenTestSet set;
        auto screen = makeScreen(set);
        open(*screen, u"long.mkv"_s);
        QSignalSpy toasts(screen.get(), &PlayerScreenState::toastRequested);
        screen->_toggleSubtitle();
        QCOMPARE(toastTexts(toasts), QStringList{u"No subtitles in this file"_s});
        QCOMPARE(screen->tracks()->subtitleTrack().id, u"auto"_s);
    }

    void loadSubtitleFile_data()
    {
        QTest::addColumn<QString>("file"); // empty: the dialog is cancelled
        QTest::addColumn<QString>("toast");
        QTest::addColumn<bool>("success");
        QTest::newRow("subtitle file")
            << testMedia(u"external.srt"_s) << u"Subtitle loaded"_s << true;
        // This path lies in the preference folder and is never created.
        QTest::newRow("missing file") << QDir(m_prefs.path()).filePath(u"gone.srt"_s)
                                      << u"Could not load subtitle"_s << false;
        QTest::newRow("garbage") << garbageFile() << u"Could not load subtitle"_s << false;
        // The success value has no effect in this row, because the test returns before it is
        // compared.
        QTest::newRow("cancelled") << QString() << QString() << true;
    }
    // The dialog double answers with the row's path. Every row checks that the dialog was asked
    // once with the right title and filter, and then what became of the answer.
    void loadSubtitleFile()
    {
        QFETCH(QString, file);
        QFETCH(QString, toast);
        QFETCH(bool, success);
        ScreenTestSet set;
        PlatformDoubles &platform = set.platform;
        auto screen = makeScreen(set);
        open(*screen, u"clip.mkv"_s);
        QTRY_COMPARE_WITH_TIMEOUT(screen->tracks()->subtitleTracks()->count(), 2, 10000);
        QSignalSpy toasts(screen.get(), &PlayerScreenState::toastRequested);
        // This must be set before the load starts, since it is the answer the dialog double will
        // give.
        platform.dialogs.nextFile = file;
        QCoro::waitFor(screen->loadSubtitleFileAsync());

        QCOMPARE(platform.dialogs.requests.size(), 1);
        const DialogsDouble::Request &asked = platform.dialogs.requests.first();
        QCOMPARE(asked.kind, u"file"_s);
        QCOMPARE(asked.title, u"Load subtitle file\u2026"_s);
        QCOMPARE(asked.nameFilters,
                 QStringList{u"Subtitles (*.srt *.ass *.ssa *.vtt *.sub *.txt)"_s});
        // After a cancelled dialog silence is the whole result, so the checks on tracks and toasts
        // below do not apply.
        if (toast.isEmpty()) {
            QVERIFY(toasts.isEmpty());
            return;
        }
        // The screen's own message; on a failure the engine may add its own error text.
        QCOMPARE(toastTexts(toasts).count(toast), 1);
        // An extra message from the engine is allowed on failure, but it must be marked as a
        // failure too.
        for (const QList<QVariant> &shown : toasts)
            QCOMPARE(shown.at(1).toBool(), success);
        if (success)
            QCOMPARE(toasts.size(), 1);
        if (success) {
            // The engine lists the file as a third subtitle track, named after the file.
            QTRY_COMPARE_WITH_TIMEOUT(screen->tracks()->subtitleTracks()->count(), 3, 20000);
            QCOMPARE(screen->tracks()->subtitleTracks()->tracks().last().title, u"external.srt"_s);
            // The selection names the listed track: toggling off and on comes back to it.
            const QString added = screen->tracks()->subtitleTracks()->tracks().last().id;
            // The selection must carry the id under which the engine lists the new track. With
            // another id the toggle below could not find it again and would fall back to the first
            // track.
            QTRY_COMPARE(screen->tracks()->subtitleTrack().id, added);
            screen->_toggleSubtitle();
            QTRY_COMPARE(screen->tracks()->subtitleTrack().id, u"no"_s);
            screen->_toggleSubtitle();
            QTRY_COMPARE(screen->tracks()->subtitleTrack().id, added);
            engineBarrier(*screen);
            QCOMPARE(engineText(*screen, "sid"), added);
        } else {
            // The barrier lets the engine finish with the rejected file first. The count must then
            // still be the clip's own two.
            engineBarrier(*screen);
            QCOMPARE(screen->tracks()->subtitleTracks()->count(), 2);
        }
    }

    void rateIsClamped_data()
    {
        QTest::addColumn<double>("start");
        QTest::addColumn<double>("step");
        QTest::addColumn<double>("rate");
        QTest::newRow("5.0 up stays") << 5.0 << 0.1 << 5.0;
        QTest::newRow("0.1 down stays") << 0.1 << -0.1 << 0.1;
        QTest::newRow("in range") << 1.0 << 0.25 << 1.25;
        // 4.0 + 7.0 is 11.0 and is cut to the upper limit of 5.0.
        QTest::newRow("far above") << 4.0 << 7.0 << 5.0;
        // 0.5 - 3.0 is -2.5 and is raised to the lower limit of 0.1, so the rate never reaches
        // zero or runs backwards.
        QTest::newRow("below zero") << 0.5 << -3.0 << 0.1;
    }
    // The screen's value and the engine's speed are both compared, so a limit applied only to the
    // displayed rate would be noticed.
    void rateIsClamped()
    {
        QFETCH(double, start);
        QFETCH(double, step);
        QFETCH(double, rate);
        ScreenTestSet set;
        auto screen = makeScreen(set);
        screen->_setRate(start);
        screen->_nudgeRate(step);
        QCOMPARE(screen->rate(), rate);
        engineBarrier(*screen);
        QCOMPARE(engineDouble(*screen, "speed"), rate);
    }

    // Three values are kept apart here: the level the screen shows, the level that is stored and
    // the level the engine plays. Muting changes only the last one.
    void volumeWhileMuted()
    {
        ScreenTestSet set;
        auto screen = makeScreen(set);
        screen->_setVolume(55);
        engineBarrier(*screen);
        QCOMPARE(engineDouble(*screen, "volume"), 55.0);

        screen->_toggleMute();
        QVERIFY(screen->muted());
        engineBarrier(*screen);
        QCOMPARE(engineDouble(*screen, "volume"), 0.0);

        // Up arrow while muted: the level is stored, the engine stays silent.
        screen->_setVolume(screen->volume() + 5);
        // The step starts from the remembered 55, not from the engine's 0, and so gives 60.
        QCOMPARE(screen->volume(), 60.0);
        QCOMPARE(PrefsService::getVolume(), 60.0);
        engineBarrier(*screen);
        QCOMPARE(engineDouble(*screen, "volume"), 0.0);

        screen->_toggleMute();
        QVERIFY(!screen->muted());
        engineBarrier(*screen);
        // Unmuting brings back the level set while muted, 60, and not the 55 from before.
        QCOMPARE(engineDouble(*screen, "volume"), 60.0);

        // A drag changes the level without storing it; levels stay inside 0 ... 100.
        screen->_applyVolume(130);
        // 130 is cut to 100 on the screen while the stored level stays at 60. The call with -4
        // then stores its limited value, 0.
        QCOMPARE(screen->volume(), 100.0);
        QCOMPARE(PrefsService::getVolume(), 60.0);
        screen->_setVolume(-4);
        QCOMPARE(screen->volume(), 0.0);
        QCOMPARE(PrefsService::getVolume(), 0.0);
    }

    // Three presses go once round the cycle. The names on screen differ from the internal ones:
    // "cover" is shown as Fill, "fill" as Stretch and "contain" as Fit.
    void fitCycle()
    {
        ScreenTestSet set;
        PlayerScreenState screen(set.dependencies());
        screen.initState();
        QSignalSpy toasts(&screen, &PlayerScreenState::toastRequested);
        QStringList fits;
        for (int press = 0; press < 3; ++press) {
            screen._cycleFit();
            fits.append(screen.fit());
        }
        QCOMPARE(fits, (QStringList{u"cover"_s, u"fill"_s, u"contain"_s}));
        QCOMPARE(toastTexts(toasts),
                 (QStringList{u"Aspect ratio: Fill"_s, u"Aspect ratio: Stretch"_s,
                              u"Aspect ratio: Fit"_s}));
    }

    void fullscreenAndLockShowThenHideTheControls()
    {
        // 3 s after the last change, less what a coarse timer may take off.
        constexpr qint64 hideFloorMs = 2850;
        ScreenTestSet set;
        PlatformDoubles &platform = set.platform;
        PlayerScreenState screen(set.dependencies());
        screen.initState();
        QSignalSpy visibility(&screen, &PlayerScreenState::controlsVisibleChanged);
        QElapsedTimer since;
        // The clock starts before the switch, so the measured time can only be longer than the
        // controls' own delay, never shorter.
        since.start();
        screen._toggleFullscreen();
        QVERIFY(platform.window.fullscreen);
        QVERIFY(screen.fullscreen());
        QVERIFY(screen.controlsVisible());
        QTRY_VERIFY_WITH_TIMEOUT(!screen.controlsVisible(), 20000);
        QVERIFY(since.elapsed() >= hideFloorMs);

        // Every switch of fullscreen shows the controls; locking in fullscreen starts the 3 s
        // anew.
        screen._toggleFullscreen();
        QVERIFY(screen.controlsVisible());
        screen._toggleFullscreen();
        QVERIFY(screen.controlsVisible());
        // This uses up half of the 3 s before the lock. If locking did not start them anew, the
        // controls would hide about 1.5 s after the restart of the clock, well short of the 2850
        // ms asked for.
        QTest::qWait(1500);
        since.restart();
        screen._toggleLock();
        QVERIFY(screen.locked());
        QTRY_VERIFY_WITH_TIMEOUT(!screen.controlsVisible(), 20000);
        QVERIFY(since.elapsed() >= hideFloorMs);
        screen._toggleLock();

        // Outside fullscreen the controls stay, locked or not.
        screen._toggleFullscreen();
        QVERIFY(!platform.window.fullscreen);
        QVERIFY(screen.controlsVisible());
        screen._toggleLock();
        QVERIFY(screen.locked());
        // 3850 ms is longer than the hiding delay, so a timer that was still running would have
        // hidden the controls by now.
        QTest::qWait(hideFloorMs + 1000);
        QVERIFY(screen.controlsVisible());
        // Hidden, shown (leaving fullscreen), hidden, shown (leaving it again).
        QCOMPARE(visibility.size(), 4);
    }

    // The playlist model reads the stored progress when the drawer opens. Progress written while
    // it is closed must stay out of the model until the next opening.
    void playlistOpeningRefreshesProgress()
    {
        ScreenTestSet set;
        PlayerScreenState screen(set.dependencies());
        screen.initState();
        const QString a = u"/media/a.mkv"_s;
        const QString b = u"/media/b.mkv"_s;
        // The write is finished before the drawer opens, since the opening reads what is stored at
        // that moment. The path needs no real file behind it.
        PrefsService::setProgress(a, 5000, 60000).waitForFinished();
        screen._togglePlaylist();
        QVERIFY(screen.playlistOpen());
        QTRY_VERIFY(screen.playlist()->model()->progressOf(a).isValid());

        screen._togglePlaylist();
        QVERIFY(!screen.playlistOpen());
        PrefsService::setProgress(b, 7000, 60000).waitForFinished();
        // An unwanted refresh gets 50 ms to arrive before its absence is checked.
        QTest::qWait(50);
        QVERIFY(!screen.playlist()->model()->progressOf(b).isValid());

        screen._togglePlaylist();
        QTRY_VERIFY(screen.playlist()->model()->progressOf(b).isValid());
    }

    void fractionToPosition_data()
    {
        QTest::addColumn<qint64>("duration");
        QTest::addColumn<double>("fraction");
        QTest::addColumn<qint64>("position");
        const qint64 hundredMinutes = 6000 * kSecond;
        QTest::newRow("digit 5 on 1 h 40 min") << hundredMinutes << 0.5 << 3000 * kSecond;
        QTest::newRow("digit 1 on 1 h 40 min") << hundredMinutes << 0.1 << 600 * kSecond;
        QTest::newRow("duration zero") << qint64(0) << 0.7 << qint64(0);
        // Half of 1001999 µs is 500999.5 µs. The nearest whole millisecond is 501 ms, or 501000
        // µs.
        QTest::newRow("whole milliseconds, rounded") << qint64(1001999) << 0.5 << qint64(501000);
        QTest::newRow("the end") << qint64(10 * kSecond) << 1.0 << 10 * kSecond;
    }
    // The same position must come from the calculation and from the seek that is really issued.
    // Even a duration of zero leads to one seek, to position 0.
    void fractionToPosition()
    {
        QFETCH(qint64, duration);
        QFETCH(double, fraction);
        QFETCH(qint64, position);
        ScreenTestSet set;
        auto screen = makeScreen(set);
        // The service's signal is raised by hand, so the screen takes on any duration without a
        // file of that length.
        Q_EMIT screen->service()->durationChanged(duration);
        QCOMPARE(screen->durationUs(), duration);
        QCOMPARE(screen->_fracToPos(fraction), position);
        QSignalSpy seeks(screen->service(), &PlayerService::seekIssued);
        screen->_seekFraction(fraction);
        QCOMPARE(seeks.size(), 1);
        QCOMPARE(seeks.first().at(0).toLongLong(), position);
    }

    void seekBar_data()
    {
        QTest::addColumn<bool>("playing");
        QTest::addColumn<QList<double>>("moves"); // updates after the one at the press
        QTest::newRow("click on playing media") << true << QList<double>{};
        QTest::newRow("drag on playing media") << true << QList<double>{0.3, 0.45, 0.55};
        QTest::newRow("drag on paused media") << false << QList<double>{0.3, 0.45, 0.55};
    }
    // Plays one press, some moves and a release on the seek bar. It checks the fast seek mode and
    // the pause state on the way, then the precise landing and the return to the earlier play
    // state.
    void seekBar()
    {
        QFETCH(bool, playing);
        QFETCH(QList<double>, moves);
        ScreenTestSet set;
        auto screen = makeScreen(set);
        open(*screen, u"long.mkv"_s);
        QCOMPARE(screen->durationUs() / kSecond, 120);
        if (!playing)
            QCoro::waitFor(screen->service()->pause());
        QTRY_COMPARE(screen->playing(), playing);
        // The spy starts after the optional pause above, so it records only the changes that the
        // seek bar causes.
        QSignalSpy states(screen->service(), &PlayerService::playingChanged);

        // Keyframes are 2 s apart: 73.2 s is reached only by a precise seek.
        const double release = 0.61;
        QList<double> landed;
        QObject::connect(screen->service(), &PlayerService::seekSettled, screen.get(),
                         [&] { landed.append(engineDouble(*screen, "time-pos")); });
        screen->_seekStart();
        screen->_seek(0.2);
        // Fast seeking is a direct property write, outside the engine's command order.
        QTRY_COMPARE(engineText(*screen, "hr-seek"), u"no"_s);
        engineBarrier(*screen);
        // The press alone must not pause: playing media is still running here, and paused media is
        // still paused.
        QCOMPARE(engineText(*screen, "pause") == u"no"_s, playing);
        for (double move : moves) {
            screen->_seek(move);
            engineBarrier(*screen);
            // From the first move on the engine is paused, whichever state it was in before.
            QCOMPARE(engineText(*screen, "pause"), u"yes"_s);
        }
        screen->_seekEnd(release);
        // A second end without a press does nothing.
        QSignalSpy seeks(screen->service(), &PlayerService::seekIssued);
        // If this counted as a release, a seek to 0.9, or 108 s, would be issued. The spy created
        // just before would record it, and the loop below would find a position other than the
        // release point.
        screen->_seekEnd(0.9);

        // Where the engine landed: read as each seek settles, before playback moves on.
        QTRY_VERIFY_WITH_TIMEOUT(!landed.isEmpty() && qAbs(landed.last() - 73.2) < 0.1, 10000);
        // Precise seeking has to be back after the release, or later seeks would stop at
        // keyframes.
        QTRY_COMPARE(engineText(*screen, "hr-seek"), u"yes"_s);
        QTRY_COMPARE(screen->playing(), playing);
        engineBarrier(*screen);
        QCOMPARE(engineText(*screen, "pause") == u"no"_s, playing);
        for (const QList<QVariant> &s : seeks)
            QCOMPARE(s.at(0).toLongLong(), screen->_fracToPos(release));
        // A click never pauses; a drag pauses once, at its first movement.
        QList<bool> reported;
        for (const QList<QVariant> &s : states)
            reported.append(s.at(0).toBool());
        // Media that was paused from the start reports no change at all: the drag finds it paused,
        // and the release does not start it.
        if (!playing)
            QCOMPARE(reported, QList<bool>{});
        else if (moves.isEmpty())
            QCOMPARE(reported, QList<bool>{});
        else
            QCOMPARE(reported, (QList<bool>{false, true}));
    }

    void externalUrl_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("opened"); // empty: nothing is handed to the launcher
        // Text without a scheme is completed with https. The query "?id=4" has to survive this.
        QTest::newRow("host and path without scheme")
            << u"example.com/news?id=4"_s << u"https://example.com/news?id=4"_s;
        QTest::newRow("mail link unchanged")
            << u"mailto:team@example.com"_s << u"mailto:team@example.com"_s;
        QTest::newRow("web address, trimmed")
            << u"  http://example.com/a \n"_s << u"http://example.com/a"_s;
        QTest::newRow("blank") << u" \t"_s << QString();
        // The space inside the host name makes the address invalid, so nothing is opened.
        QTest::newRow("does not parse") << u"https://exa mple.com"_s << QString();
        // This row and the next two do parse as addresses, but their schemes are not meant for the
        // launcher. In this table only http, https and mailto get through.
        QTest::newRow("local file") << u"file:///etc/passwd"_s << QString();
        QTest::newRow("script") << u"javascript:alert(1)"_s << QString();
        QTest::newRow("custom scheme") << u"ms-msdt:/id PCWDiagnostic"_s << QString();
    }
    // The launcher double refuses every address, so the absence of a toast covers both ways to
    // fail: the screen rejecting the text and the system declining to open it.
    void externalUrl()
    {
        QFETCH(QString, text);
        QFETCH(QString, opened);
        ScreenTestSet set;
        PlatformDoubles &platform = set.platform;
        platform.urls.accepts = false; // a refusal is never reported
        PlayerScreenState screen(set.dependencies());
        screen.initState();
        QSignalSpy toasts(&screen, &PlayerScreenState::toastRequested);
        screen._openExternalUrl(text);
        if (opened.isEmpty()) {
            QVERIFY(platform.urls.opened.isEmpty());
        } else {
            QCOMPARE(platform.urls.opened.size(), 1);
            QCOMPARE(platform.urls.opened.first().toString(), opened);
        }
        QVERIFY(toasts.isEmpty());
    }

    void websiteAddress()
    {
        ScreenTestSet set;
        PlatformDoubles &platform = set.platform;
        PlayerScreenState screen(set.dependencies());
        screen.initState();
        screen._openWebsite();
        QCOMPARE(platform.urls.opened.size(), 1);
        // The constant is a UTF-16 string, so it is converted before the comparison. The address
        // must reach the launcher unchanged.
        QCOMPARE(platform.urls.opened.first(), QUrl(QString::fromUtf16(core::kWebsiteUrl)));
        QCOMPARE(platform.urls.opened.first().scheme(), u"https"_s);
    }

    void fileManager()
    {
        ScreenTestSet set;
        PlatformDoubles &platform = set.platform;
        PlayerScreenState screen(set.dependencies());
        screen.initState();
        QTemporaryDir dir;
        const QString folder = dir.filePath(u"Pictures/Veltrix Player"_s);
        QVERIFY(!QFileInfo::exists(folder));
        // Both levels of the folder are missing at first. The double notes whether the path
        // existed when it was asked, which shows that the folder is made before the file manager
        // is called.
        QCoro::waitFor(screen.openInExplorerAsync(folder));
        QCOMPARE(platform.files.requests.size(), 1);
        QCOMPARE(platform.files.requests.at(0).kind, u"folder"_s);
        QCOMPARE(platform.files.requests.at(0).path, folder);
        QVERIFY(platform.files.requests.at(0).existed);

        // A folder that cannot be made (a file is in its way) is not shown.
        QFile blocker(dir.filePath(u"file"_s));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        QCoro::waitFor(screen.openInExplorerAsync(dir.filePath(u"file/sub"_s)));
        // The count is still the one from the first folder, so the file manager was not asked
        // about the second.
        QCOMPARE(platform.files.requests.size(), 1);

        const QString shot = dir.filePath(u"Pictures/Veltrix Player/shot 1.png"_s);
        // Revealing passes the path on as it is. No picture of that name was written here, and the
        // request is made all the same.
        screen._revealInExplorer(shot);
        QCOMPARE(platform.files.requests.size(), 2);
        QCOMPARE(platform.files.requests.at(1).kind, u"reveal"_s);
        QCOMPARE(platform.files.requests.at(1).path, shot);
    }

    // Maximizing is followed by fullscreen after a short wait. The test goes through what can
    // happen around that wait: nothing, a press in fullscreen, a switch by hand and the end of the
    // screen.
    void maximizeThenFullscreen()
    {
        ScreenTestSet set;
        PlatformDoubles &platform = set.platform;
        auto screen = std::make_unique<PlayerScreenState>(set.dependencies());
        screen->initState();
        WindowDouble &window = platform.window;

        screen->_onMaximize();
        QVERIFY(window.maximized);
        QVERIFY(!window.fullscreen);
        QTRY_VERIFY_WITH_TIMEOUT(window.fullscreen, 20000);
        QVERIFY(screen->fullscreen());
        // The double stamps each call with a time, so the gap between the two steps can be
        // measured: at least 300 ms.
        QVERIFY(window.last(u"fullscreen on"_s)->atMs - window.last(u"maximize"_s)->atMs >= 300);

        // Nothing happens in fullscreen.
        const qsizetype before = window.calls.size();
        screen->_onMaximize();
        // 500 ms is longer than the wait before fullscreen, so a delayed step would have been
        // recorded by then.
        QTest::qWait(500);
        QCOMPARE(window.calls.size(), before);

        // Maximized but not fullscreen: restore.
        screen->_toggleFullscreen();
        QVERIFY(window.maximized);
        screen->_onMaximize();
        QVERIFY(!window.maximized);
        // Only the calls made since the count was taken are compared. The ignored press adds none,
        // so the list starts with leaving fullscreen.
        QCOMPARE(window.names().mid(before), (QStringList{u"fullscreen off"_s, u"restore"_s}));

        // Fullscreen entered during the wait is not toggled back.
        screen->_onMaximize();
        screen->_toggleFullscreen();
        QTest::qWait(500);
        // The delayed step must check the state again. If it simply switched, it would turn off
        // the fullscreen entered by hand just before.
        QVERIFY(screen->fullscreen());
        QVERIFY(window.fullscreen);

        // The screen goes away during the wait: no fullscreen.
        screen->_toggleFullscreen();
        // The double is still maximized from the step before, and a press would then restore the
        // window. Resetting the flag makes the next press maximize and start the wait.
        window.maximized = false;
        const qsizetype beforeGone = window.calls.size();
        screen->_onMaximize();
        // The window double belongs to the set, so its record can still be read after the screen
        // is gone.
        screen.reset();
        QTest::qWait(500);
        QCOMPARE(window.names().mid(beforeGone), QStringList{u"maximize"_s});
    }

    void titleBarWindowCommands()
    {
        ScreenTestSet set;
        PlatformDoubles &platform = set.platform;
        PlayerScreenState screen(set.dependencies());
        screen.initState();
        screen.toggleMaximized();
        screen.toggleMaximized();
        QVERIFY(screen.startWindowMove());
        // The refused move is still recorded, and only the answer passed back to the caller
        // changes. That is why "startSystemMove" appears twice in the list.
        platform.window.moveAccepted = false;
        QVERIFY(!screen.startWindowMove());
        screen.minimize();
        screen._exit();
        QCOMPARE(platform.window.names(),
                 (QStringList{u"maximize"_s, u"restore"_s, u"startSystemMove"_s,
                              u"startSystemMove"_s, u"minimize"_s, u"close"_s}));
        QVERIFY(!screen.fullscreen());
    }

private:
    // Writes 4096 bytes that form no subtitle text. The formula gives the same bytes on each run,
    // starting with 7, 138 and 13. As 131 is odd, every byte value turns up once in each 256
    // bytes, zero included.
    QString garbageFile()
    {
        const QString path = QDir(m_prefs.path()).filePath(u"garbage.srt"_s);
        QFile file(path);
        if (file.open(QIODevice::WriteOnly)) {
            QByteArray bytes;
            for (int i = 0; i < 4096; ++i)
                bytes.append(char((i * 131 + 7) % 256));
            file.write(bytes);
        }
        return path;
    }

    // Holds the preferences and the helper files of the subtitle test, and is removed together
    // with the test object.
    QTemporaryDir m_prefs;
};

QTEST_MAIN(ScreenCommandsTest)
#include "tst_screen_commands.moc"
