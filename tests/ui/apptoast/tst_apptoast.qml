import QtQuick
import QtTest
import Veltrix
import "../../support/qml"

ViewTestCase {
    id: testCase
    name: "AppToast"
    width: 1000
    height: 600

    Component {
        id: layerComponent
        AppToast {}
    }

    function makeLayer() {
        const layer = createTemporaryObject(layerComponent, testCase);
        verify(layer);
        return layer;
    }

    function visibleToasts(layer) {
        return findAllNamed(layer, "toast").filter(t => t.visible);
    }

    function test_aNewToastReplacesTheOldAndKeepsItsOwnTime() {
        const layer = makeLayer();
        layer.show("first", true, false);
        const first = layer.current;
        wait(800);
        layer.show("second", true, false);
        const shownAt = Date.now();
        const second = layer.current;
        // The first is gone at once, with no exit animation.
        verify(!first || !first.visible);
        compare(visibleToasts(layer), [second]);
        compare(second.message, "second");

        // Past the first toast's own time the second still stands.
        wait(2100);
        compare(layer.current, second);
        verify(second.visible);

        tryVerify(() => layer.current === null, 2000);
        verify(Date.now() - shownAt >= 2500);
        compare(visibleToasts(layer).length, 0);
    }

    function test_placement_data() {
        return [
            { tag: "left to right", rtl: false },
            { tag: "right to left", rtl: true }
        ];
    }

    function test_placement(data) {
        const layer = makeLayer();
        layer.show("Screenshot saved to Pictures", true, data.rtl);
        const toast = layer.current;
        tryVerify(() => toast.opacity === 1);
        compare(toast.y, 64);
        if (data.rtl)
            compare(toast.x, 20);
        else
            compare(toast.x + toast.width, layer.width - 20);
        // The icon stands on the reading-start side of the text.
        const icon = findNamed(toast, "toastIcon");
        const text = findNamed(toast, "toastText");
        const iconX = icon.mapToItem(toast, 0, 0).x;
        const textX = text.mapToItem(toast, 0, 0).x;
        compare(iconX > textX, data.rtl);
    }

    function test_successChoosesIconAndColour() {
        const layer = makeLayer();
        layer.show("done", true, false);
        let icon = findNamed(layer.current, "toastIcon");
        compare(icon.name, "check_circle-fill");
        compare(icon.color, Theme.teal);
        layer.show("failed", false, false);
        icon = findNamed(layer.current, "toastIcon");
        compare(icon.name, "error-fill");
        compare(icon.color, Theme.accent);
    }

    function test_longTextWrapsWithin380() {
        const layer = makeLayer();
        layer.show("short", true, false);
        verify(layer.current.width < 200);
        layer.show("A message that is much longer than the panel may be wide, so that it has to "
                   + "wrap onto a second and probably a third line of text.", false, false);
        const toast = layer.current;
        compare(toast.width, 380);
        verify(findNamed(toast, "toastText").lineCount > 1);
        compare(toast.x + toast.width, layer.width - 20);
    }

    function test_dismissRemovesAtOnce() {
        const layer = makeLayer();
        layer.show("bye", true, false);
        const toast = layer.current;
        layer.dismiss();
        compare(layer.current, null);
        verify(!toast || !toast.visible);
        // Dismissing with nothing shown is harmless.
        layer.dismiss();
    }
}
