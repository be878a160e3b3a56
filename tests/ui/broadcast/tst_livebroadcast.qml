import QtQuick
import QtTest
import Veltrix
import "../../support/qml"

ViewTestCase {
    id: testCase
    name: "LiveBroadcast"
    width: 1000
    height: 600

    readonly property string longBody: "Version 1.4 brings a redesigned playlist, faster seeking in long "
        + "recordings and subtitles that follow the picture when it is zoomed. Read the notes "
        + "for the whole list of changes."

    // The live card as the screen holds it: in reading direction `rtl`.
    Component {
        id: liveComponent
        Item {
            id: host
            property bool rtl: false
            property var announcement
            property real maxWidth: 400
            property alias card: live
            width: testCase.width
            height: testCase.height
            LayoutMirroring.enabled: rtl
            LayoutMirroring.childrenInherit: true
            LiveBroadcast {
                id: live
                x: 30
                y: 30
                announcement: host.announcement
                maxWidth: host.maxWidth
            }
        }
    }

    function makeLive(announcement, props) {
        const full = Object.assign({ id: "a", title: null, body: null, icon: null, accent: null,
                                     buttons: [], secs: 10, gap: 2, dismissible: true,
                                     read: false }, announcement);
        const host = createTemporaryObject(liveComponent, testCase,
                                           Object.assign({ announcement: full }, props || {}));
        verify(host);
        return host.card;
    }

    function test_widthLimit_data() {
        return [
            { tag: "400 px window", window: 400, widest: 376 },
            { tag: "1920 px window", window: 1920, widest: 460 },
            { tag: "tiny window", window: 150, widest: 200 },
        ];
    }

    function test_widthLimit(data) {
        const live = makeLive({ title: "News", body: longBody }, { maxWidth: data.window - 24 });
        compare(live.width, data.widest);
        const small = makeLive({ title: "Hi" }, { maxWidth: data.window - 24 });
        verify(small.width < data.widest, "short card " + small.width);
    }

    function test_closeButton() {
        const fixed = makeLive({ title: "Stays", dismissible: false });
        verify(!findNamed(fixed, "liveClose").visible);

        const live = makeLive({ title: "Closable", body: longBody });
        const close = findNamed(live, "liveClose");
        verify(close.visible);
        compare(close.width, 26);
        let dismissed = 0;
        live.dismiss.connect(() => ++dismissed);
        waitForRendering(live);
        mouseClick(close);
        compare(dismissed, 1);
    }

    function test_closeButtonStaysTopRight_data() {
        return [{ tag: "left to right", rtl: false }, { tag: "right to left", rtl: true }];
    }

    function test_closeButtonStaysTopRight(data) {
        const live = makeLive({ title: "Corner", body: longBody,
                                icon: "data:image/png;base64," + samplePngBase64 },
                              { rtl: data.rtl });
        const close = findNamed(live, "liveClose");
        const card = findNamed(live, "liveCard");
        const topRight = close.mapToItem(card, close.width, 0);
        compare(topRight.x, card.width + 8);
        compare(topRight.y, -8);
        // The card's own row follows the reading direction: the picture leads.
        const tile = findNamed(card, "pictureTile");
        const tileX = tile.mapToItem(card, 0, 0).x;
        if (data.rtl)
            compare(tileX, card.width - 18 - 56);
        else
            compare(tileX, 18);
    }

    function test_entrance() {
        const live = makeLive({ title: "Arriving" });
        verify(live.opacity < 1);
        verify(live.entrance < 1);
        tryCompare(live, "opacity", 1, 2000);
        compare(live.entrance, 1);
    }

    function test_buttonsReachTheScreen() {
        const live = makeLive({ title: "Links", buttons: [{ label: "Open", url: "example.com" }] });
        const opened = [];
        live.openUrl.connect(url => opened.push(url));
        tryCompare(live, "opacity", 1, 2000);
        mouseClick(findNamed(live, "cardButton"));
        compare(opened, ["example.com"]);
    }
}
