import QtQuick
import QtTest
import Veltrix
import "../../support/qml"

ViewTestCase {
    id: testCase
    name: "ControlBar"
    width: 1100
    height: 600

    readonly property var twoAudio: [{ id: "1", title: "Stereo", language: "eng", uri: false },
                                     { id: "2", title: "", language: "", uri: false }]
    readonly property var threeSubs: [{ id: "3", title: "Director", language: "eng", uri: false },
                                      { id: "4", title: "", language: "", uri: false },
                                      { id: "5", title: "", language: "fre", uri: false }]

    Component {
        id: trackListComponent
        TrackListModel {}
    }
    Component {
        id: barComponent
        ControlBar {
            anchors.bottom: parent ? parent.bottom : undefined
            width: 1100
            service: FakeService {}
            playing: false
            muted: false
            fullscreen: false
            hasMedia: true
            rtl: false
            loop: false
            hasNext: true
            hasPrev: true
            keyHeld: false
            volume: 80
            position: 0
            duration: 600000000
            buffered: 0
            rate: 1.0
            rates: [0.5, 1.0, 1.5, 2.0, 3.0]
            audioTrack: testCase.twoAudio[0]
            subtitleTrack: ({ id: "no", title: "", language: "", uri: false })
            l10n: StubL10n {}
            fit: "contain"
        }
    }

    // Every signal of the bar, in the order it came, as [name, argument].
    property var log: []

    function trackList(tracks) {
        const model = createTemporaryObject(trackListComponent, testCase);
        model.setList(tracks);
        return model;
    }

    // audioTracks and subtitleTracks are given as lists of tracks (twoAudio and threeSubs when
    // left out); each bar gets models of its own.
    function makeBar(props) {
        const given = Object.assign({ audioTracks: twoAudio, subtitleTracks: threeSubs }, props || {});
        given.audioTracks = trackList(given.audioTracks);
        given.subtitleTracks = trackList(given.subtitleTracks);
        const bar = createTemporaryObject(barComponent, testCase, given);
        verify(bar);
        log = [];
        const record = name => (arg => { log.push([name, arg]); });
        for (const s of ["seek", "seekStart", "seekEnd", "volumeRequested", "rateRequested",
                         "toggleMute", "toggleFullscreen", "screenshot", "toggleLoop", "next",
                         "prev", "audioTrackRequested", "subtitleTrackRequested", "loadSubtitle",
                         "cycleFit", "toggleLock"])
            bar[s].connect(record(s));
        waitForRendering(bar);
        return bar;
    }

    function named(bar, name) {
        const item = findNamed(bar, name);
        verify(item, "no item named " + name);
        return item;
    }

    function clickItem(bar, name) {
        const item = named(bar, name);
        mouseClick(item, item.width / 2, item.height / 2);
        return item;
    }

    function signalNames() {
        return log.map(entry => entry[0]);
    }

    // ---- texts from the shared formatter ----

    function test_formatBridge() {
        compare(Format.fmt(3599000000), "59:59");
        compare(Format.fmt(360000000000), "100:00:00");
        compare(Format.fmt(NaN), "00:00");
        compare(Format.rateLabel(0.75), "0.75×");
        compare(Format.trackName("Director", "eng", 0, "Track"), "Director (eng)");
        compare(Format.trackName(" ", "", 1, "Track"), "Track 2");
    }

    function test_speedButtonColour_data() {
        return [
            { tag: "normal", rate: 1.0, text: "1×", colour: Theme.muted },
            { tag: "slower", rate: 0.75, text: "0.75×", colour: Theme.accent },
            { tag: "faster", rate: 1.5, text: "1.5×", colour: Theme.accent }
        ];
    }

    function test_speedButtonColour(data) {
        const bar = makeBar({ rate: data.rate });
        const label = named(bar, "speedLabel");
        compare(label.text, data.text);
        compare(label.color, data.colour);
    }

    // ---- seek bar ----

    function test_clickInTheMiddleSeeksThere() {
        const bar = makeBar({ position: 100000000 });
        const track = named(bar, "seekTrack");
        const played = named(bar, "playedBar");
        mousePress(track, track.width / 2, track.height / 2);
        // The played part follows the pointer at once, not the engine's position.
        fuzzyCompare(played.width, track.width / 2, 1.5);
        mouseRelease(track, track.width / 2, track.height / 2);
        compare(signalNames(), ["seekStart", "seek", "seekEnd"]);
        fuzzyCompare(log[1][1], 0.5, 0.01);
        fuzzyCompare(log[2][1], 0.5, 0.01);
        // Back to the engine's position once released.
        fuzzyCompare(played.width, track.width / 6, 1.5);
    }

    function test_draggingPastTheEndsClamps() {
        const bar = makeBar();
        const track = named(bar, "seekTrack");
        const y = track.height / 2;
        mousePress(track, track.width / 2, y);
        mouseMove(track, -60, y, -1, Qt.LeftButton);
        mouseMove(track, track.width + 90, y + 40, -1, Qt.LeftButton);
        mouseRelease(track, track.width + 90, y + 40);
        compare(signalNames(), ["seekStart", "seek", "seek", "seek", "seekEnd"]);
        compare(log[2][1], 0);
        compare(log[3][1], 1);
        compare(log[4][1], 1);
    }

    function test_rightToLeftSeeksFromTheRight() {
        const bar = makeBar({ rtl: true });
        const track = named(bar, "seekTrack");
        mouseClick(track, track.width * 0.75, track.height / 2);
        fuzzyCompare(log[1][1], 0.25, 0.01);
        fuzzyCompare(log[2][1], 0.25, 0.01);
        // The position text stands on the right and the played part grows from the right.
        const posText = named(bar, "positionText");
        const durText = named(bar, "durationText");
        verify(posText.mapToItem(bar, 0, 0).x > durText.mapToItem(bar, 0, 0).x);
    }

    function test_hoverBubbleUsesTheTimeFormat() {
        const bar = makeBar({ duration: 3600000000 });
        const track = named(bar, "seekTrack");
        const bubble = named(bar, "timeBubble");
        mouseMove(track, track.width * 0.75, track.height / 2);
        tryVerify(() => bubble.visible);
        compare(bubble.text, "45:00");
        // Kept inside the track at the very end.
        mouseMove(track, track.width - 1, track.height / 2);
        verify(bubble.x + bubble.width <= track.width + 0.5);
    }

    // ---- buttons ----

    function test_disabledPreviousDoesNothing() {
        const bar = makeBar({ hasPrev: false, hasNext: false });
        const prev = clickItem(bar, "prevButton");
        clickItem(bar, "nextButton");
        verify(!prev.enabled);
        compare(log.length, 0);
        bar.hasNext = true;
        clickItem(bar, "nextButton");
        compare(signalNames(), ["next"]);
    }

    function test_transportButtonsCallTheService() {
        const bar = makeBar();
        clickItem(bar, "playButton");
        clickItem(bar, "seekBackButton");
        clickItem(bar, "seekForwardButton");
        compare(bar.service.playPauseCalls, 1);
        compare(bar.service.seeks, [-10, 10]);
        compare(log.length, 0);
    }

    function test_trackButtonsDependOnTheMedia_data() {
        return [
            { tag: "nothing open", hasMedia: false, audio: 2, subtitles: false, audioButton: false },
            { tag: "one audio track", hasMedia: true, audio: 1, subtitles: true, audioButton: false },
            { tag: "two audio tracks", hasMedia: true, audio: 2, subtitles: true, audioButton: true }
        ];
    }

    function test_trackButtonsDependOnTheMedia(data) {
        const bar = makeBar({ hasMedia: data.hasMedia, audioTracks: twoAudio.slice(0, data.audio) });
        compare(findNamed(bar, "subtitleButton") !== null, data.subtitles);
        compare(findNamed(bar, "audioButton") !== null, data.audioButton);
    }

    function test_mutedSliderShowsZero() {
        const bar = makeBar({ muted: true, volume: 70 });
        compare(named(bar, "volumeSlider").value, 0);
        bar.muted = false;
        compare(named(bar, "volumeSlider").value, 70);
    }

    function test_badgesWhileAKeyIsHeld() {
        const bar = makeBar();
        const visibleBadges = () => findAllNamed(bar, "keyHint").filter(h => h.visible).length;
        compare(visibleBadges(), 0);
        bar.keyHeld = true;
        // Every button but the volume slider and "more".
        compare(visibleBadges(), 12);
        bar.keyHeld = false;
        compare(visibleBadges(), 0);
    }

    // ---- layouts ----

    function test_compactRowBelow560_data() {
        // The row is the bar's width less 68 px of insets.
        return [
            { tag: "559 px row", width: 627, compact: true },
            { tag: "560 px row", width: 628, compact: false }
        ];
    }

    function test_compactRowBelow560(data) {
        const bar = makeBar({ width: data.width });
        compare(bar.compact, data.compact);
        for (const name of ["volumeSlider", "seekBackButton", "seekForwardButton", "repeatButton",
                            "screenshotButton"])
            compare(findNamed(bar, name) === null, data.compact, name);

        clickItem(bar, "moreButton");
        const menu = named(bar, "moreMenu");
        tryVerify(() => menu.opened);
        compare(named(bar, "moreEntry_loop").visible, data.compact);
        compare(named(bar, "moreEntry_screenshot").visible, data.compact);
        compare(named(bar, "moreEntry_fit").label, "Aspect ratio: Fit");
        if (data.compact) {
            clickItem(bar, "moreEntry_loop");
            compare(signalNames(), ["toggleLoop"]);
            tryVerify(() => !menu.visible);
        }
    }

    function test_veryNarrowRowShrinks() {
        const bar = makeBar({ width: 300 });
        const row = named(bar, "compactRow").children[0];
        verify(row.scale < 1);
        verify(row.width * row.scale <= 300 - 68 + 0.5);
    }

    // ---- menus ----

    function test_speedSliderStepsAreRounded() {
        const bar = makeBar();
        clickItem(bar, "speedButton");
        const slider = named(bar, "speedSlider");
        tryVerify(() => named(bar, "speedPanel").opened);
        const chip = named(bar, "speedChip_1.5");
        const travel = slider.availableWidth - slider.handle.width;
        const xOf = v => slider.leftPadding + slider.handle.width / 2
                         + (v - slider.from) / (slider.to - slider.from) * travel;
        const y = slider.height / 2;
        mousePress(slider, xOf(1.0), y);
        const seen = [];
        for (let step = 1; step <= 7; ++step) {
            const v = 1.0 + step / 10;
            mouseMove(slider, xOf(v), y, -1, Qt.LeftButton);
            const last = log[log.length - 1];
            compare(last[0], "rateRequested");
            seen.push(last[1]);
            compare(chip.selected, Math.abs(last[1] - 1.5) < 0.001, "at " + last[1]);
        }
        mouseRelease(slider, xOf(1.7), y);
        compare(seen, [1.1, 1.2, 1.3, 1.4, 1.5, 1.6, 1.7]);
        compare(named(bar, "speedValue").text, "1.7×");
        // The panel stays open and a chip sets its own rate.
        verify(named(bar, "speedPanel").visible);
        mouseClick(chip, chip.width / 2, chip.height / 2);
        compare(log[log.length - 1], ["rateRequested", 1.5]);
        verify(chip.selected);
        // A second tap on the speed button closes the panel instead of opening it again.
        clickItem(bar, "speedButton");
        tryVerify(() => !named(bar, "speedPanel").visible);
    }

    function test_subtitleMenu() {
        const bar = makeBar({ subtitleTrack: threeSubs[1] });
        clickItem(bar, "subtitleButton");
        const menu = named(bar, "subtitleMenu");
        tryVerify(() => menu.opened);
        // What was offered when the menu opened stays while it is open.
        bar.subtitleTracks.setList([]);
        const entry = name => named(menu.contentItem, name);
        const labels = [0, 1, 2].map(i => entry("trackEntry_" + i).label);
        compare(labels, ["Director (eng)", "Track 2", "fre"]);
        const ticked = [0, 1, 2].map(i => entry("trackEntry_" + i).ticked);
        compare(ticked, [false, true, false]);
        verify(!entry("trackEntry_off").ticked);

        clickItem(menu.contentItem, "trackEntry_2");
        compare(signalNames(), ["subtitleTrackRequested"]);
        compare(log[0][1].id, "5");
        tryVerify(() => !menu.visible);

        clickItem(bar, "subtitleButton");
        tryVerify(() => menu.opened);
        clickItem(menu.contentItem, "trackEntry_off");
        compare(log[1][1].id, "no");

        clickItem(bar, "subtitleButton");
        tryVerify(() => menu.opened);
        clickItem(menu.contentItem, "trackEntry_load");
        compare(signalNames(), ["subtitleTrackRequested", "subtitleTrackRequested", "loadSubtitle"]);
    }

    function test_audioMenu() {
        const bar = makeBar();
        clickItem(bar, "audioButton");
        const menu = named(bar, "audioMenu");
        tryVerify(() => menu.opened);
        compare(named(menu.contentItem, "trackEntry_off").visible, false);
        verify(named(menu.contentItem, "trackEntry_0").ticked);
        clickItem(menu.contentItem, "trackEntry_1");
        compare(signalNames(), ["audioTrackRequested"]);
        compare(log[0][1].id, "2");
    }
}
