import QtQuick
import QtTest
import Veltrix
import "../../support/qml"

// The picture's gesture recogniser on its own: each press sequence ends as exactly one of tap,
// double tap, drag and long press, on the platform's timings.
ViewTestCase {
    id: testCase
    name: "GestureSurface"
    width: 800
    height: 500

    readonly property int doubleClickMs: Qt.styleHints.mouseDoubleClickInterval
    readonly property int holdMs: Qt.styleHints.mousePressAndHoldInterval
    readonly property int far: Qt.styleHints.startDragDistance

    Component {
        id: surfaceComponent
        GestureSurface {
            width: 800
            height: 500
        }
    }

    property var log: []
    property var surface: null

    function names() {
        return log.map(e => e[0]);
    }

    function init() {
        surface = createTemporaryObject(surfaceComponent, testCase);
        verify(surface);
        log = [];
        const record = name => ((a, b) => { log.push([name, a, b]); });
        for (const s of ["tap", "doubleTapDown", "doubleTap", "panStart", "panUpdate", "panEnd",
                         "longPressStart", "longPressMoveUpdate", "longPressEnd"])
            surface[s].connect(record(s));
        waitForRendering(surface);
    }

    function test_tapComesAfterTheDoubleClickInterval() {
        mouseClick(surface, 100, 100);
        compare(names(), []);
        wait(doubleClickMs / 2);
        compare(names(), [], "no tap while a second press may still come");
        tryVerify(() => log.length === 1, doubleClickMs * 2);
        compare(names(), ["tap"]);
        wait(doubleClickMs + 50);
        compare(names(), ["tap"]);
    }

    function test_doubleTap() {
        mouseClick(surface, 600, 200);
        mousePress(surface, 610, 205);
        compare(names(), ["doubleTapDown"]);
        compare(log[0][1], 610);
        compare(log[0][2], 205);
        mouseRelease(surface, 610, 205);
        compare(names(), ["doubleTapDown", "doubleTap"]);
        wait(doubleClickMs + 50);
        compare(names(), ["doubleTapDown", "doubleTap"], "a double tap is no tap");
    }

    function test_secondPressFarAwayStartsAnew() {
        mouseClick(surface, 50, 50);
        mouseClick(surface, 700, 400);
        compare(names(), ["tap"], "the first tap is settled at once");
        tryVerify(() => log.length === 2, doubleClickMs * 2);
        compare(names(), ["tap", "tap"]);
    }

    function test_drag() {
        mousePress(surface, 300, 250);
        mouseMove(surface, 300 + far, 250, -1, Qt.LeftButton);
        compare(names(), [], "within the drag distance nothing is decided");
        mouseMove(surface, 340, 255, -1, Qt.LeftButton);
        mouseMove(surface, 400, 260, -1, Qt.LeftButton);
        mouseRelease(surface, 400, 260);
        compare(names(), ["panStart", "panUpdate", "panUpdate", "panEnd"]);
        compare([log[0][1], log[0][2]], [300, 250], "the drag starts where the press went down");
        compare([log[2][1], log[2][2]], [400, 260]);
        wait(Math.max(doubleClickMs, holdMs) + 100);
        compare(names(), ["panStart", "panUpdate", "panUpdate", "panEnd"], "a drag is no tap or press");
    }

    function test_longPress() {
        mousePress(surface, 650, 250);
        tryVerify(() => log.length === 1, holdMs * 3);
        compare(names(), ["longPressStart"]);
        compare(log[0][1], 650);
        // Moving now follows the press and does not become a drag.
        mouseMove(surface, 200, 260, -1, Qt.LeftButton);
        mouseRelease(surface, 200, 260);
        compare(names(), ["longPressStart", "longPressMoveUpdate", "longPressEnd"]);
        compare(log[1][1], 200);
        wait(doubleClickMs + 50);
        compare(log.length, 3);
    }

    function test_smallMovesStillTap() {
        mousePress(surface, 100, 100);
        mouseMove(surface, 100 + far - 1, 101, -1, Qt.LeftButton);
        mouseRelease(surface, 100 + far - 1, 101);
        tryVerify(() => log.length === 1, doubleClickMs * 2);
        compare(names(), ["tap"]);
    }

    function test_secondPressThatDragsKeepsTheFirstTap() {
        mouseClick(surface, 300, 300);
        mousePress(surface, 300, 300);
        mouseMove(surface, 360, 300, -1, Qt.LeftButton);
        mouseRelease(surface, 360, 300);
        compare(names(), ["doubleTapDown", "tap", "panStart", "panUpdate", "panEnd"]);
    }

    function test_otherButtonsDoNothing() {
        mouseClick(surface, 100, 100, Qt.RightButton);
        mouseClick(surface, 100, 100, Qt.MiddleButton);
        wait(doubleClickMs + 100);
        compare(names(), []);
    }

    function test_disablingEndsARunningGesture() {
        mousePress(surface, 300, 250);
        mouseMove(surface, 360, 250, -1, Qt.LeftButton);
        compare(names(), ["panStart", "panUpdate"]);
        surface.enabled = false;
        compare(names(), ["panStart", "panUpdate", "panEnd"]);
        mouseRelease(surface, 360, 250);
        compare(names(), ["panStart", "panUpdate", "panEnd"]);
    }
}
