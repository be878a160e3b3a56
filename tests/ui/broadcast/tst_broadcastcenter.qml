import QtQuick
import QtTest
import Veltrix
import "../../support/qml"

ViewTestCase {
    id: testCase
    name: "BroadcastCenter"
    width: 900
    height: 700

    Component {
        id: hostComponent
        Item {}
    }

    Component {
        id: centerComponent
        BroadcastCenter {
            anchors.fill: parent
            items: []
            l10n: StubL10n {}
            rtl: false
        }
    }

    function entry(i) {
        return { id: "n" + i, title: "Announcement " + i, body: "Body of announcement " + i,
                 icon: null, accent: i % 2 ? "00C9A7" : null,
                 buttons: [{ label: "Open", url: "https://example.com/" + i }],
                 secs: 10, gap: 2, dismissible: true, read: i % 3 === 0 };
    }

    function entries(n) {
        const list = [];
        for (let i = 0; i < n; ++i)
            list.push(entry(i));
        return list;
    }

    property var log: []

    function makeCenter(props, size) {
        const host = createTemporaryObject(hostComponent, testCase,
                                           size || { width: testCase.width, height: testCase.height });
        const center = createTemporaryObject(centerComponent, host, props || {});
        verify(center);
        log = [];
        center.openUrl.connect(url => log.push(["openUrl", url]));
        center.deleteRequested.connect(id => log.push(["delete", id]));
        center.clearAll.connect(() => log.push(["clearAll"]));
        center.close.connect(() => log.push(["close"]));
        waitForRendering(center);
        return center;
    }

    function test_empty() {
        const center = makeCenter();
        verify(findNamed(center, "centerEmpty").visible);
        verify(!findNamed(center, "centerList").visible);
        verify(!findNamed(center, "clearAllButton").visible);
        verify(findNamed(center, "centerCloseButton").visible);
        compare(findNamed(center, "centerTitle").text, "Notifications");
    }

    function test_entriesInOrder() {
        const center = makeCenter({ items: entries(3) });
        verify(!findNamed(center, "centerEmpty").visible);
        verify(findNamed(center, "clearAllButton").visible);
        const cards = findAllNamed(center, "centerCard");
        compare(cards.length, 3);
        cards.sort((a, b) => a.mapToItem(center, 0, 0).y - b.mapToItem(center, 0, 0).y);
        compare(cards.map(c => c.announcement.id), ["n0", "n1", "n2"]);
        // Every card fills its row beside the delete button, read or not.
        const panel = findNamed(center, "centerPanel");
        for (const c of cards)
            compare(c.width, panel.width - 2 * 14 - 8 - 34);
        compare(cards[1].mapToItem(center, 0, 0).y - cards[0].mapToItem(center, 0, 0).y,
                cards[0].height + 12);
    }

    function test_commands() {
        const center = makeCenter({ items: entries(3) });
        const deletes = findAllNamed(center, "deleteButton");
        const second = deletes.find(d => Math.abs(d.mapToItem(center, 0, 0).y
            - findAllNamed(center, "centerEntry").find(e => e.modelData.id === "n1").mapToItem(center, 0, 0).y) < 1);
        verify(second);
        mouseClick(second);
        compare(log, [["delete", "n1"]]);

        log = [];
        mouseClick(findNamed(center, "clearAllButton"));
        compare(log, [["clearAll"]]);

        log = [];
        const button = findAllNamed(center, "cardButton").find(b => b.url === "https://example.com/2");
        mouseClick(button);
        compare(log, [["openUrl", "https://example.com/2"]]);

        // Clicks in the panel stay there; the scrim and the close button close.
        log = [];
        const panel = findNamed(center, "centerPanel");
        mouseClick(panel, 5, panel.height - 5);
        compare(log, []);
        mouseClick(center, 5, center.height - 5);
        compare(log, [["close"]]);
        log = [];
        mouseClick(findNamed(center, "centerCloseButton"));
        compare(log, [["close"]]);
    }

    function test_clearingEmptiesAtOnce() {
        const center = makeCenter({ items: entries(30) });
        const panel = findNamed(center, "centerPanel");
        // Long lists scroll inside a panel that fits the screen.
        compare(panel.height, center.height - 24);
        const list = findNamed(center, "centerList");
        verify(list.contentHeight > list.height);

        center.items = [];
        verify(!findNamed(center, "clearAllButton").visible);
        verify(findNamed(center, "centerEmpty").visible);
        compare(findAllNamed(center, "centerCard").length, 0);
        verify(panel.height < 300);
    }

    function test_panelSize_data() {
        return [{ tag: "wide", width: 1600, panel: 560 }, { tag: "narrow", width: 400, panel: 376 }];
    }

    function test_panelSize(data) {
        const center = makeCenter({ items: entries(1) }, { width: data.width, height: 600 });
        const panel = findNamed(center, "centerPanel");
        compare(panel.width, data.panel);
        compare(panel.y, 12);
        compare(panel.x, (data.width - data.panel) / 2);
    }

    function test_arabicIsMirrored() {
        const l10n = Qt.createQmlObject('import "../../support/qml"; StubL10n { lang: "ar" }', testCase);
        const center = makeCenter({ items: entries(2), rtl: true, l10n: l10n });
        const panel = findNamed(center, "centerPanel");
        const row = findAllNamed(center, "centerEntry")[0];
        const card = findAllNamed(row, "centerCard")[0];
        const del = findAllNamed(row, "deleteButton")[0];
        verify(del.mapToItem(panel, 0, 0).x < card.mapToItem(panel, 0, 0).x, "delete on the left");
        const title = findNamed(center, "centerTitle");
        const close = findNamed(center, "centerCloseButton");
        verify(title.mapToItem(panel, 0, 0).x > panel.width / 2, "title on the right");
        verify(close.mapToItem(panel, 0, 0).x < panel.width / 2, "close on the left");
        l10n.destroy();
    }
}
