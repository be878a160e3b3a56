import QtQuick
import QtTest
import Veltrix
import "../../support/qml"

ViewTestCase {
    id: testCase
    name: "PlaylistDrawer"
    width: 330
    height: 600

    Component {
        id: modelComponent
        PlaylistModel {}
    }
    Component {
        id: drawerComponent
        PlaylistDrawer {
            width: 330
            height: 600
            currentPath: ""
            l10n: l10n_en
            rtl: false
        }
    }

    property var log: []

    // The drawer over a model of these paths and this progress (path -> [position ms,
    // duration ms]); the other properties as given.
    function makeDrawer(props) {
        const given = Object.assign({}, props || {});
        const model = createTemporaryObject(modelComponent, testCase);
        model.setPaths(given.playlist || []);
        model.setProgressMap(given.progress || {});
        delete given.progress;
        given.playlist = model;
        const drawer = createTemporaryObject(drawerComponent, testCase, given);
        verify(drawer);
        log = [];
        drawer.openRequested.connect(p => log.push(["open", p]));
        drawer.revealRequested.connect(p => log.push(["reveal", p]));
        drawer.closeRequested.connect(() => log.push(["close"]));
        waitForRendering(drawer);
        return drawer;
    }

    function longList(n) {
        const list = [];
        for (let i = 0; i < n; ++i)
            list.push("/media/videos/Episode " + (i + 1) + ".mkv");
        return list;
    }

    function card(drawer, index) {
        const view = findNamed(drawer, "playlistView");
        view.positionViewAtIndex(index, 0);
        const item = view.itemAtIndex(index);
        verify(item, "row " + index + " is not built");
        return item;
    }

    function test_emptyPlaylist() {
        const drawer = makeDrawer({ currentPath: "/media/a.mkv" });
        compare(findNamed(drawer, "drawerTitle").text, "Playlist  (0)");
        const empty = findNamed(drawer, "emptyText");
        verify(empty.visible);
        compare(empty.text, "No recent files");
        verify(!findNamed(drawer, "playlistView").visible);
        wait(50);
        verify(!drawer.scrolling);
    }

    function test_titleCountsTheEntries() {
        const drawer = makeDrawer({ playlist: longList(12) });
        compare(findNamed(drawer, "drawerTitle").text, "Playlist  (12)");
        verify(!findNamed(drawer, "emptyText").visible);
    }

    function test_closeButton() {
        const drawer = makeDrawer({ playlist: longList(3) });
        mouseClick(findNamed(drawer, "drawerClose"));
        compare(log, [["close"]]);
    }

    // On Linux a path is the same file only when it is exactly the same after resolving
    // ".", ".." and repeated slashes; letter case matters.
    function test_activeEntryUsesThePathRule_data() {
        return [
            { tag: "exact", current: "/media/videos/Episode 2.mkv", active: 1 },
            { tag: "dot segments", current: "/media/videos/./x/../Episode 2.mkv", active: 1 },
            { tag: "repeated slashes", current: "/media//videos/Episode 2.mkv", active: 1 },
            { tag: "other case", current: "/media/videos/episode 2.mkv", active: -1 },
            { tag: "not in the list", current: "/elsewhere/a.mkv", active: -1 }
        ];
    }

    function test_activeEntryUsesThePathRule(data) {
        const drawer = makeDrawer({ playlist: longList(3), currentPath: data.current });
        for (let i = 0; i < 3; ++i) {
            const row = card(drawer, i);
            compare(row.active, i === data.active, "row " + i);
            compare(findNamed(row, "activeVeil").visible, i === data.active);
            compare(findNamed(row, "revealButton").visible, i === data.active);
            compare(findNamed(row, "cardName").color, i === data.active ? Theme.accent : Theme.text);
        }
    }

    function test_progressTexts_data() {
        return [
            { tag: "no progress", progress: undefined, text: "MKV", bar: false },
            { tag: "duration unknown", progress: [90000, 0], text: "MKV", bar: false },
            { tag: "at the start", progress: [0, 600000], text: "00:00 / 10:00", bar: false },
            { tag: "halfway", progress: [300000, 600000], text: "05:00 / 10:00", bar: true, frac: 0.5 },
            { tag: "over an hour", progress: [724000, 5530000], text: "12:04 / 1:32:10", bar: true },
            { tag: "beyond the end", progress: [700000, 600000], text: "11:40 / 10:00", bar: true, frac: 1 }
        ];
    }

    function test_progressTexts(data) {
        const path = "/media/videos/Episode 1.mkv";
        const progress = {};
        if (data.progress !== undefined)
            progress[path] = data.progress;
        const drawer = makeDrawer({ playlist: [path], progress: progress });
        const row = card(drawer, 0);
        compare(findNamed(row, "cardSubtitle").text, data.text);
        compare(findNamed(row, "cardName").text, "Episode 1");
        const track = findNamed(row, "progressTrack");
        compare(track.visible, data.bar);
        if (data.frac !== undefined)
            fuzzyCompare(findNamed(row, "progressFill").width, track.width * data.frac, 0.5);
    }

    function test_extensionTexts() {
        const drawer = makeDrawer({ playlist: ["/v/a.tar.mkv", "/v/README", "/v/clip.Mp4"] });
        compare(findNamed(card(drawer, 0), "cardSubtitle").text, "MKV");
        compare(findNamed(card(drawer, 0), "cardName").text, "a.tar");
        compare(findNamed(card(drawer, 1), "cardSubtitle").text, "");
        compare(findNamed(card(drawer, 2), "cardSubtitle").text, "MP4");
    }

    function test_progressIsLookedUpByTheExactPath() {
        const drawer = makeDrawer({
            playlist: ["/v/A.mkv"],
            progress: { "/v/a.mkv": [300000, 600000] }
        });
        compare(findNamed(card(drawer, 0), "cardSubtitle").text, "MKV");
    }

    function test_rightToLeftRow() {
        const path = "/media/videos/Episode 1.mkv";
        const progress = {};
        progress[path] = [150000, 600000];
        const drawer = makeDrawer({ playlist: [path], currentPath: path, progress: progress, rtl: true,
                                    l10n: l10n_ar });
        const row = card(drawer, 0);
        const thumb = findNamed(row, "thumb");
        const button = findNamed(row, "revealButton");
        // The picture on the right, the button on the left, the bar filling from the right.
        verify(thumb.mapToItem(row, 0, 0).x > row.width / 2);
        verify(button.mapToItem(row, 0, 0).x < row.width / 2);
        const fill = findNamed(row, "progressFill");
        fuzzyCompare(fill.x + fill.width, findNamed(row, "progressTrack").width, 0.5);
        verify(fill.x > 0);
        compare(findNamed(drawer, "drawerTitle").text, "قائمة التشغيل  (1)");
    }

    function test_centring_data() {
        return [
            // 600 px drawer: 56 header, 8 margins, a 536 px list.
            { tag: "first entry", count: 50, index: 0, at: "start" },
            { tag: "short list", count: 4, index: 3, at: "start" },
            { tag: "middle", count: 50, index: 20, at: 20 * 88 - 536 / 2 + 44 },
            { tag: "last of a long list", count: 2000, index: 1999, at: "end" }
        ];
    }

    function test_centring(data) {
        const list = longList(data.count);
        const drawer = makeDrawer({ playlist: list, currentPath: list[data.index] });
        tryVerify(() => !drawer.scrolling, 2000);
        if (data.at === "start")
            compare(drawer.scrollOffset, 0);
        else if (data.at === "end")
            fuzzyCompare(drawer.scrollOffset, drawer.maxScroll, 0.5);
        else
            fuzzyCompare(drawer.scrollOffset, data.at, 0.5);
        if (data.at === "end")
            fuzzyCompare(drawer.maxScroll, data.count * 88 - 536, 0.5);
    }

    function test_centringFollowsTheCurrentFile() {
        const list = longList(200);
        const drawer = makeDrawer({ playlist: list, currentPath: list[0] });
        tryVerify(() => !drawer.scrolling, 2000);
        compare(drawer.scrollOffset, 0);
        drawer.currentPath = list[100];
        tryVerify(() => drawer.scrolling);
        tryVerify(() => !drawer.scrolling, 2000);
        fuzzyCompare(drawer.scrollOffset, 100 * 88 - 536 / 2 + 44, 0.5);
        // A path that is not listed leaves the position alone.
        drawer.currentPath = "/elsewhere/a.mkv";
        wait(100);
        verify(!drawer.scrolling);
        fuzzyCompare(drawer.scrollOffset, 100 * 88 - 536 / 2 + 44, 0.5);
        // A new list centres again.
        findNamed(drawer, "playlistView").contentY = 0;
        drawer.playlist.setPaths(longList(150));
        drawer.currentPath = list[120];
        tryVerify(() => Math.abs(drawer.scrollOffset - (120 * 88 - 536 / 2 + 44)) < 0.5, 2000);
    }

    function test_sameListAgainKeepsTheRows() {
        const list = longList(30);
        const drawer = makeDrawer({ playlist: list, currentPath: list[0] });
        const row = card(drawer, 0);
        drawer.playlist.setPaths(Array.from(list));
        compare(card(drawer, 0), row);
    }

    // New progress reaches the row it belongs to; the rows stay the ones built.
    function test_progressUpdateKeepsTheRows() {
        const list = longList(3);
        const drawer = makeDrawer({ playlist: list });
        const first = card(drawer, 0);
        const second = card(drawer, 1);
        compare(findNamed(second, "cardSubtitle").text, "MKV");
        const progress = {};
        progress[list[1]] = [300000, 600000];
        drawer.playlist.setProgressMap(progress);
        compare(card(drawer, 0), first);
        compare(card(drawer, 1), second);
        compare(findNamed(second, "cardSubtitle").text, "05:00 / 10:00");
        compare(findNamed(first, "cardSubtitle").text, "MKV");
    }

    function test_clickingTheOpenFilesRow() {
        const list = longList(5);
        const drawer = makeDrawer({ playlist: list, currentPath: list[2] });
        tryVerify(() => !drawer.scrolling, 2000);
        const row = card(drawer, 2);
        const name = findNamed(row, "cardName");
        mouseClick(name);
        compare(log, [["open", list[2]]]);
        log = [];
        mouseClick(findNamed(row, "revealButton"));
        compare(log, [["reveal", list[2]]]);
    }

    function test_hoverShowsTheRevealButton() {
        const list = longList(3);
        const drawer = makeDrawer({ playlist: list });
        const row = card(drawer, 1);
        const button = findNamed(row, "revealButton");
        verify(!button.visible);
        mouseMove(row, row.width / 2, row.height / 2);
        tryVerify(() => button.visible);
        mouseMove(drawer, 5, 5);
        tryVerify(() => !button.visible);
    }

    function test_thumbnailsArePlainPicturesOnly() {
        // An SVG under the thumbnail's name is not decoded: the tile stays empty.
        const list = ["/media/pictures/planted.mkv", "/media/pictures/good.mkv"];
        verify(thumbs.plant(list[0], "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"400\" "
                            + "height=\"200\"><rect width=\"400\" height=\"200\" fill=\"red\"/></svg>"));
        verify(thumbs.write(list[1], "#3060C0"));
        const drawer = makeDrawer({ playlist: list });
        const planted = findNamed(card(drawer, 0), "thumbPicture");
        const good = findNamed(card(drawer, 1), "thumbPicture");
        verify(planted.visible);
        tryVerify(() => good.ready);
        const statuses = () => Array.prototype.map.call(planted.children, image => image.status);
        tryVerify(() => statuses().includes(Image.Error));
        verify(!planted.ready);
        verify(!statuses().includes(Image.Ready));
    }

    function test_thumbnails() {
        const list = ["/media/pictures/with.mkv", "/media/pictures/without.mkv"];
        verify(thumbs.write(list[0], "#3060C0"));
        const drawer = makeDrawer({ playlist: list });
        const withThumb = card(drawer, 0);
        const picture = findNamed(withThumb, "thumbPicture");
        verify(picture.visible);
        verify(!findNamed(withThumb, "fallbackPicture").visible);
        tryVerify(() => picture.ready);
        const withoutThumb = card(drawer, 1);
        verify(!findNamed(withoutThumb, "thumbPicture").visible);
        const fallback = findNamed(withoutThumb, "fallbackPicture");
        verify(fallback.visible);
        compare(fallback.sourceSize.height, 120);

        // A rewritten picture replaces the old one without a blank frame in between.
        const before = String(picture.source);
        let version = ThumbCache.version;
        thumbs.save(list[0], "#C03030");
        tryVerify(() => ThumbCache.version > version);
        verify(String(picture.source) !== before);
        verify(picture.ready);
        tryVerify(() => String(picture._front.source) === String(picture.source));
        verify(picture.ready);

        // The file that had none gets its own once one is saved.
        version = ThumbCache.version;
        thumbs.save(list[1], "#30C030");
        tryVerify(() => ThumbCache.version > version);
        verify(findNamed(withoutThumb, "thumbPicture").visible);
        verify(!fallback.visible);
    }
}
