import QtQuick
import QtTest
import Veltrix
import "../../support/qml"

ViewTestCase {
    id: testCase
    name: "SettingsDialog"
    width: 900
    height: 700

    Component {
        id: dialogComponent
        SettingsDialog {
            l10n: l10n_en
            rtl: false
            shotDir: "/home/user/Pictures/Veltrix Player"
            hwAccel: false
        }
    }

    property var log: []

    function openDialog(props) {
        const dialog = createTemporaryObject(dialogComponent, testCase, props || {});
        verify(dialog);
        log = [];
        dialog.browseRequested.connect(() => log.push(["browse"]));
        dialog.showShotDirRequested.connect(() => log.push(["show"]));
        dialog.hwAccelToggled.connect(on => log.push(["hw", on]));
        dialog.resetAllRequested.connect(() => log.push(["reset"]));
        dialog.open();
        tryVerify(() => dialog.opened);
        return dialog;
    }

    function named(dialog, name) {
        const item = findNamed(dialog.contentItem, name);
        verify(item, "no item named " + name);
        return item;
    }

    function test_showsTheGivenValuesAndKeepsThem() {
        const dialog = openDialog({ hwAccel: true });
        compare(named(dialog, "folderText").text, "/home/user/Pictures/Veltrix Player");
        verify(named(dialog, "hwSwitch").checked);
        // Not followed from outside while open.
        dialog.shotDir = "/elsewhere";
        compare(named(dialog, "folderText").text, "/home/user/Pictures/Veltrix Player");
        verify(dialog.width <= 540 && dialog.height <= 620);
    }

    function test_browseAndTheChosenFolder() {
        const dialog = openDialog();
        mouseClick(named(dialog, "browseButton"));
        compare(log, [["browse"]]);
        // A cancelled picker answers with nothing, which changes nothing.
        dialog.folderChosen("");
        compare(named(dialog, "folderText").text, "/home/user/Pictures/Veltrix Player");
        dialog.folderChosen("/data/shots");
        compare(named(dialog, "folderText").text, "/data/shots");
        verify(dialog.visible);
    }

    function test_showInFolder() {
        const dialog = openDialog();
        mouseClick(named(dialog, "showFolderButton"));
        compare(log, [["show"]]);
    }

    function test_switchReportsAtOnceAndWaitsForTheEngine() {
        const dialog = openDialog();
        const sw = named(dialog, "hwSwitch");
        mouseClick(sw);
        compare(log, [["hw", true]]);
        verify(sw.checked);
        verify(dialog.visible);
        dialog.engineBusy = true;
        verify(!sw.enabled);
        mouseClick(sw);
        compare(log.length, 1);
        dialog.engineBusy = false;
        mouseClick(sw);
        compare(log, [["hw", true], ["hw", false]]);
    }

    function test_resetClosesAtOnce() {
        const dialog = openDialog();
        mouseClick(named(dialog, "resetButton"));
        compare(log, [["reset"]]);
        tryVerify(() => !dialog.visible);
    }

    function test_closeButtons_data() {
        return [{ tag: "footer", name: "closeButton" }, { tag: "header", name: "headerClose" }];
    }

    function test_closeButtons(data) {
        const dialog = openDialog();
        mouseClick(named(dialog, data.name));
        tryVerify(() => !dialog.visible);
        compare(log, []);
    }

    function test_longFolderIsOneElidedLine() {
        const longPath = "/home/user/" + "a-very-long-folder-name/".repeat(12) + "shots";
        const dialog = openDialog({ shotDir: longPath });
        const text = named(dialog, "folderText");
        verify(text.truncated);
        verify(text.lineCount === 1);
    }

    function test_mirroredInArabic() {
        const dialog = openDialog({ rtl: true, l10n: l10n_ar });
        const body = dialog.contentItem;
        const sw = named(dialog, "hwSwitch");
        const reset = named(dialog, "resetButton");
        verify(sw.mapToItem(body, 0, 0).x < body.width / 2);
        verify(reset.mapToItem(body, 0, 0).x > body.width / 2);
    }

    function test_narrowWindowStacksTheFolderButtons() {
        const dialog = openDialog();
        dialog.width = 368;
        const box = named(dialog, "folderText");
        const browse = named(dialog, "browseButton");
        verify(browse.mapToItem(dialog.contentItem, 0, 0).y
               > box.mapToItem(dialog.contentItem, 0, 0).y + box.height);
    }
}
