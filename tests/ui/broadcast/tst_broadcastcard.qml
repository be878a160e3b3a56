import QtQuick
import QtTest
import Veltrix
import "../../support/qml"

ViewTestCase {
    id: testCase
    name: "BroadcastCard"
    width: 800
    height: 600

    readonly property string longBody: "Version 1.4 brings a redesigned playlist, faster seeking in long "
        + "recordings and subtitles that follow the picture when it is zoomed. Read the notes "
        + "for the whole list of changes."

    Component {
        id: cardComponent
        BroadcastCard {
            announcement: ({ id: "a", title: "Hello", body: null, icon: null, accent: null,
                             buttons: [], secs: 10, gap: 2, dismissible: true, read: false })
        }
    }

    // Stands in for the picture's gestures under a card.
    Component {
        id: underComponent
        MouseArea {
            property int presses: 0
            property int wheels: 0
            anchors.fill: parent
            acceptedButtons: Qt.AllButtons
            onPressed: presses++
            onWheel: wheel => wheels++
        }
    }

    function makeCard(announcement, props) {
        const p = Object.assign({ announcement: Object.assign({
            id: "a", title: null, body: null, icon: null, accent: null, buttons: [],
            secs: 10, gap: 2, dismissible: true, read: false }, announcement) }, props || {});
        const card = createTemporaryObject(cardComponent, testCase, p);
        verify(card);
        return card;
    }

    function sameColor(actual, expected, what) {
        verify(Qt.colorEqual(actual, expected), what + ": " + actual + " is not " + expected);
    }

    function test_accentColour_data() {
        return [
            { tag: "teal", accent: "00C9A7", expected: Qt.rgba(0, 0xC9 / 255, 0xA7 / 255, 1) },
            { tag: "with #", accent: "#1E90FF", expected: Qt.rgba(0x1E / 255, 0x90 / 255, 1, 1) },
            { tag: "lower case", accent: "1e90ff", expected: Qt.rgba(0x1E / 255, 0x90 / 255, 1, 1) },
            { tag: "spaces and #", accent: " #1E#90FF ", expected: Qt.rgba(0x1E / 255, 0x90 / 255, 1, 1) },
            { tag: "with alpha", accent: "801E90FF", expected: Qt.rgba(0x1E / 255, 0x90 / 255, 1, 0x80 / 255) },
            { tag: "three digits", accent: "abc", expected: Qt.rgba(0, 0x0A / 255, 0xBC / 255, 0) },
            { tag: "not hex", accent: "teal", expected: "#FFE94560" },
            { tag: "empty", accent: "", expected: "#FFE94560" },
            { tag: "none", accent: null, expected: "#FFE94560" },
        ];
    }

    function test_accentColour(data) {
        const card = makeCard({ title: "Hi", accent: data.accent,
                                buttons: [{ label: "One", url: "u1" }, { label: "Two", url: "u2" }] });
        sameColor(card.accent, data.expected, "accent");
        const frame = findNamed(card, "cardFrame");
        sameColor(frame.border.color, Qt.rgba(card.accent.r, card.accent.g, card.accent.b,
                                              card.accent.a * 0.4), "frame");
        // The second button is outlined in the accent, with its label in it.
        const pills = findAllNamed(card, "cardButtonPill");
        compare(pills.length, 2);
        const outlined = pills.find(p => p.border.width === 1);
        verify(outlined);
        sameColor(outlined.border.color, Qt.rgba(card.accent.r, card.accent.g, card.accent.b,
                                                 card.accent.a * 0.6), "outline");
    }

    function test_embeddedPictureShows() {
        const card = makeCard({ title: "Picture", icon: " data:image/png;base64," + samplePngBase64 + " " });
        const tile = findNamed(card, "pictureTile");
        verify(tile.visible);
        compare(tile.width, 56);
        const picture = findNamed(card, "picture");
        tryCompare(picture, "status", Image.Ready, 5000);
        verify(picture.implicitWidth > 0);
    }

    function test_noTileWithoutAPicture_data() {
        return [
            { tag: "no comma", icon: "data:image/png;base64" + samplePngBase64 },
            { tag: "bad Base64", icon: "data:image/png;base64,@@@not-base64" },
            { tag: "other scheme", icon: "ftp://example.com/p.png" },
            { tag: "blank", icon: "   " },
            { tag: "none", icon: null },
        ];
    }

    function test_noTileWithoutAPicture(data) {
        const card = makeCard({ title: "No picture", icon: data.icon });
        verify(!findNamed(card, "pictureTile").visible);
        // The text starts at the inner spacing.
        const title = findNamed(card, "cardTitle");
        compare(title.mapToItem(card, 0, 0).x, 18);
    }

    function test_unreachablePictureLeavesAnEmptyFrame() {
        const card = makeCard({ title: "Far", icon: "http://127.0.0.1:1/p.png" });
        const tile = findNamed(card, "pictureTile");
        verify(tile.visible);
        tryCompare(findNamed(card, "picture"), "status", Image.Error, 10000);
        verify(tile.visible);
        compare(findNamed(card, "cardTitle").mapToItem(card, 0, 0).x, 18 + 56 + 14);
    }

    function test_onlyButtons() {
        const card = makeCard({ buttons: [{ label: "Open", url: "https://example.com" },
                                          { label: "No address", url: "" },
                                          { label: "", url: "https://hidden.example.com" }] });
        verify(!findNamed(card, "cardTitle").visible);
        verify(!findNamed(card, "cardBody").visible);
        const row = findNamed(card, "cardButtons");
        verify(row.visible);
        // Just the row, within the inner spacing.
        compare(row.mapToItem(card, 0, 0).y, 18);
        compare(card.height, row.height + 36);

        const buttons = findAllNamed(card, "cardButton");
        compare(buttons.length, 3);
        const byLabel = label => buttons.find(b => b.label === label);
        verify(byLabel("Open").visible);
        verify(byLabel("Open").primary);
        verify(byLabel("No address").visible);
        verify(!byLabel("No address").primary);
        verify(!byLabel("").visible);

        const opened = [];
        card.openUrlRequested.connect(url => opened.push(url));
        mouseClick(byLabel("No address"));
        compare(opened, []);
        mouseClick(byLabel("Open"));
        compare(opened, ["https://example.com"]);
    }

    function test_pointerStopsAtTheCard() {
        const under = createTemporaryObject(underComponent, testCase);
        const card = makeCard({ title: "Hello", body: longBody });
        for (const button of [Qt.LeftButton, Qt.RightButton, Qt.MiddleButton])
            mouseClick(card, 10, card.height / 2, button);
        mouseDrag(card, 10, card.height / 2, 0, -60);
        mouseWheel(card, 10, card.height / 2, 0, 120);
        compare(under.presses, 0);
        compare(under.wheels, 0);
        // Beside the card they arrive.
        mouseWheel(testCase, testCase.width - 10, testCase.height - 10, 0, 120);
        compare(under.wheels, 1);
    }

    function test_buttonsWrap() {
        const labels = ["First link", "Second link", "Third link", "Fourth link", "Fifth link"];
        const card = makeCard({ title: "Links", buttons: labels.map(l => ({ label: l, url: l })) },
                              { maxWidth: 300 });
        compare(card.width, 300);
        const buttons = findAllNamed(card, "cardButton");
        const rows = new Set(buttons.map(b => b.y));
        verify(rows.size > 1, "buttons wrap");
        for (const b of buttons)
            verify(b.mapToItem(card, b.width, 0).x <= 300 - 18 + 0.5);
    }

    function test_widthFollowsContent() {
        const small = makeCard({ title: "Hi" }, { maxWidth: 460 });
        verify(small.width < 200, "short card " + small.width);
        const big = makeCard({ title: "News", body: longBody }, { maxWidth: 460 });
        compare(big.width, 460);
        const body = findNamed(big, "cardBody");
        verify(body.lineCount > 1);
        verify(big.height >= body.height + 36);
        const filled = makeCard({ title: "Hi" }, { maxWidth: 500, fill: true });
        compare(filled.width, 500);
    }

    function test_textIsTrimmedAndPlain() {
        const card = makeCard({ title: "  <b>Bold?</b>  ", body: "   " });
        compare(findNamed(card, "cardTitle").text, "<b>Bold?</b>");
        compare(findNamed(card, "cardTitle").textFormat, Text.PlainText);
        verify(!findNamed(card, "cardBody").visible);
    }
}
