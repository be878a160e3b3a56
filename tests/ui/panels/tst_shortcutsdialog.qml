import QtQuick
import QtTest
import Veltrix
import "../../support/qml"

ViewTestCase {
    id: testCase
    name: "ShortcutsDialog"
    width: 1300
    height: 800

    Component {
        id: dialogComponent
        ShortcutsDialog {
            l10n: l10n_en
            rtl: false
        }
    }

    function openDialog(props) {
        const dialog = createTemporaryObject(dialogComponent, testCase, props || {});
        verify(dialog);
        dialog.open();
        tryVerify(() => dialog.opened);
        return dialog;
    }

    // The texts of the items so named inside an item, from top to bottom.
    function texts(item, name) {
        return findAllNamed(item, name)
            .sort((a, b) => a.mapToItem(item, 0, 0).y - b.mapToItem(item, 0, 0).y)
            .map(t => t.text);
    }

    // The body is the dialog less 18 px on both sides.
    function test_columnsFollowTheBodyWidth_data() {
        return [
            { tag: "559", body: 559, two: false },
            { tag: "560", body: 560, two: true }
        ];
    }

    function test_columnsFollowTheBodyWidth(data) {
        const dialog = openDialog();
        dialog.width = data.body + 36;
        compare(dialog.bodyWidth, data.body);
        compare(dialog.twoColumns, data.two);
        const first = findNamed(dialog.contentItem, "firstColumn");
        const second = findNamed(dialog.contentItem, "secondColumn");
        compare(second.visible, data.two);
        if (data.two) {
            compare(first.groups.map(g => g.title), ["Playback", "Audio & Subtitles"]);
            compare(second.groups.map(g => g.title), ["View", "App & Window"]);
            fuzzyCompare(first.width, (560 - 26) / 2, 0.01);
        } else {
            compare(first.groups.length, 4);
        }
    }

    function test_windowSizes_data() {
        return [
            { tag: "smallest window", width: 400, two: false },
            { tag: "1280 wide", width: 1280, two: true }
        ];
    }

    function test_windowSizes(data) {
        const host = createTemporaryQmlObject("import QtQuick; Item {}", testCase);
        host.width = data.width;
        host.height = 700;
        const dialog = openDialog({ parent: host });
        compare(dialog.twoColumns, data.two);
        verify(dialog.width <= 720);
    }

    function test_listing() {
        const dialog = openDialog();
        const groups = dialog.groups;
        compare(groups.length, 4);
        compare(groups.map(g => g.rows.length), [7, 4, 3, 8]);
        compare(groups[0].rows[1].keys, "\u2190 / \u2192");
        compare(groups[0].rows[2].keys, "0 \u2013 9");
        compare(groups[1].rows[0].keys, "\u2191 / \u2193");
        compare(groups[3].rows[6].keys, "Ctrl + \u2191");
        compare(groups[3].rows[7].label, "Close");
        // In the dialog's first column, in order.
        const first = findNamed(dialog.contentItem, "firstColumn");
        compare(texts(first, "groupTitle"), ["PLAYBACK", "AUDIO & SUBTITLES"]);
    }

    function test_turkishTitles() {
        const dialog = openDialog({ l10n: l10n_tr });
        compare(dialog.groups.map(g => g.title.toUpperCase()),
                ["OYNATMA", "SES VE ALTYAZI", "GÖRÜNÜM", "UYGULAMA VE PENCERE"]);
        const shown = findAllNamed(dialog.contentItem, "groupTitle").map(t => t.text).sort();
        compare(shown, ["GÖRÜNÜM", "OYNATMA", "SES VE ALTYAZI", "UYGULAMA VE PENCERE"]);
    }

    function test_arabicIsMirroredButKeyCapsStayLeftToRight() {
        const dialog = openDialog({ rtl: true, l10n: l10n_ar });
        dialog.width = 700;
        verify(dialog.twoColumns);
        const body = dialog.contentItem;
        const first = findNamed(body, "firstColumn");
        const second = findNamed(body, "secondColumn");
        verify(first.mapToItem(body, 0, 0).x > second.mapToItem(body, 0, 0).x);
        const cap = findNamed(first, "keyCap");
        const label = findNamed(first, "shortcutLabel");
        verify(cap.mapToItem(body, 0, 0).x > label.mapToItem(body, 0, 0).x);
        // Every key cap begins with a left-to-right mark.
        for (const t of findAllNamed(body, "keyCap"))
            compare(t.text.charAt(0), "\u200E");
    }

    function test_closeButton() {
        const dialog = openDialog();
        mouseClick(findNamed(dialog.contentItem, "headerClose"));
        tryVerify(() => !dialog.visible);
    }
}
