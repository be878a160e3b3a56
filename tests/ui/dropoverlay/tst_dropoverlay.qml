import QtQuick
import QtTest
import Veltrix
import "../../support/qml"

ViewTestCase {
    id: testCase
    name: "DropOverlay"
    width: 900
    height: 700

    Component {
        id: overlayComponent
        DropOverlay {
            hint: "Drop a video here or click Open"
        }
    }

    property var opened: []

    function makeOverlay(w, h) {
        const overlay = createTemporaryObject(overlayComponent, testCase, { width: w, height: h });
        verify(overlay);
        opened = [];
        overlay.open.connect(path => opened.push(path));
        waitForRendering(overlay);
        return overlay;
    }

    function test_formatsNeedRoom_data() {
        return [
            { tag: "smallest window", w: 400, h: 280, shown: false },
            { tag: "300 high", w: 800, h: 300, shown: false },
            { tag: "301 high", w: 800, h: 301, shown: true },
            { tag: "300 wide", w: 300, h: 600, shown: false },
            { tag: "301 wide", w: 301, h: 600, shown: true }
        ];
    }
    function test_formatsNeedRoom(data) {
        const overlay = makeOverlay(data.w, data.h);
        compare(findNamed(overlay, "formatBadges").visible, data.shown);
        if (data.shown) {
            const labels = findAllNamed(overlay, "formatBadge").map(b => b.modelData).sort();
            compare(labels, ["+ more", "AVI", "FLV", "MKV", "MOV", "MP4", "WEBM", "WMV"]);
            // The wrapped lines stay inside the overlay.
            for (const badge of findAllNamed(overlay, "formatBadge")) {
                const left = badge.mapToItem(overlay, 0, 0).x;
                verify(left >= 0 && left + badge.width <= data.w, badge.modelData);
            }
        }
    }

    function test_blockScale_data() {
        return [
            { tag: "280", h: 280, s: 280 / 420 },
            { tag: "200", h: 200, s: 0.476 },
            { tag: "100", h: 100, s: 0.45 },
            { tag: "420", h: 420, s: 1.0 },
            { tag: "900", h: 900, s: 1.0 }
        ];
    }
    function test_blockScale(data) {
        const overlay = makeOverlay(800, data.h);
        fuzzyCompare(overlay.s, data.s, 0.001);
        fuzzyCompare(findNamed(overlay, "programIcon").width, 130 * data.s, 0.5);
    }

    function test_hint() {
        const overlay = makeOverlay(800, 600);
        compare(findNamed(overlay, "hintText").text, "Drop a video here or click Open");
        verify(!findNamed(overlay, "dragFrame").visible);
        compare(findNamed(overlay, "programName").text, "Veltrix Player");
    }

    function test_clickOnTheBlockAsksForAFile() {
        const overlay = makeOverlay(800, 600);
        for (const name of ["programIcon", "programName", "hintText", "formatBadge"]) {
            const item = findNamed(overlay, name);
            const p = centreIn(item, overlay);
            mouseClick(overlay, p.x, p.y);
        }
        compare(opened, ["", "", "", ""]);
        // Beside the block the click is left to the picture's own gestures.
        mouseClick(overlay, 20, 20);
        compare(opened.length, 4);
    }
}
