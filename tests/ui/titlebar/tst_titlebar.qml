import QtQuick
import QtTest
import Veltrix
import "../../support/qml"

ViewTestCase {
    id: testCase
    name: "PlayerTitleBar"
    width: 1200
    height: 700

    readonly property var twelve: ["/home/u/Videos/a01.mkv", "/home/u/Videos/a02.mkv",
        "/home/u/Videos/a03.mkv", "/home/u/Videos/a04.mkv", "/home/u/Videos/a05.mkv",
        "/home/u/Videos/a06.mkv", "/home/u/Videos/a07.mkv", "/home/u/Videos/a08.mkv",
        "/home/u/Videos/a09.mkv", "/home/u/Videos/a10.mkv", "/home/u/Videos/a11.mkv",
        "/home/u/Videos/a12.mkv"]

    Component {
        id: barComponent
        PlayerTitleBar {
            width: 1200
            title: ""
            recent: []
            l10n: englishL10n
            unread: 0
            keyHeld: false
            rtl: false
        }
    }

    // Every signal of the bar, in order, as [name, argument], with whether any menu or the
    // About box was still open when it came.
    property var log: []
    property var bar: null

    function makeBar(props) {
        const initial = Object.assign({}, props || {});
        // Qt 6.4 drops a list<string> given as an initial property; assigned later it holds.
        const recent = initial.recent;
        delete initial.recent;
        bar = createTemporaryObject(barComponent, testCase, initial);
        verify(bar);
        if (recent !== undefined)
            bar.recent = recent;
        log = [];
        const record = name => (arg => {
            log.push([name, arg, named("menuPopup").visible, named("submenuPopup").visible,
                      named("aboutDialog").visible]);
        });
        for (const s of ["togglePlaylist", "openFile", "openFolder", "openRecent", "clearRecent",
                         "language", "exit", "maximize", "minimize", "settings", "shortcuts",
                         "website", "toggleNotifications", "startMove", "toggleMaximized"])
            bar[s].connect(record(s));
        waitForRendering(bar);
        return bar;
    }

    function named(name) {
        const item = findNamed(bar, name);
        verify(item, "no item named " + name);
        return item;
    }

    function click(item) {
        mouseClick(item, item.width / 2, item.height / 2);
    }

    function signalNames() {
        return log.map(entry => entry[0]);
    }

    // The entries of an open menu, as the texts shown.
    function entries(popupName) {
        return findAllNamed(named(popupName), "menuEntry").map(e => e.label).reverse();
    }

    function entryLabelled(popupName, label) {
        for (const e of findAllNamed(named(popupName), "menuEntry")) {
            if (e.label === label)
                return e;
        }
        fail("no entry " + label + " in " + popupName);
        return null;
    }

    function openMenu(buttonName) {
        click(named(buttonName));
        tryCompare(named("menuPopup"), "opened", true);
    }

    function openSubmenu(label) {
        click(entryLabelled("menuPopup", label));
        tryCompare(named("submenuPopup"), "opened", true);
    }

    function init() {
        bar = null;
    }

    function test_widthThresholds_data() {
        return [
            { tag: "519", width: 519, menus: false, icon: false },
            { tag: "520", width: 520, menus: false, icon: true },
            { tag: "699", width: 699, menus: false, icon: true },
            { tag: "700", width: 700, menus: true, icon: true }
        ];
    }
    function test_widthThresholds(data) {
        makeBar({ width: data.width });
        compare(named("fileMenuButton").visible, data.menus);
        compare(named("shortcutsButton").visible, data.menus);
        compare(named("settingsButton").visible, data.menus);
        compare(named("languageMenuButton").visible, data.menus);
        compare(named("helpMenuButton").visible, data.menus);
        compare(named("compactMenuButton").visible, !data.menus);
        compare(named("appIcon").visible, data.icon);
        for (const always of ["playlistButton", "titleText", "bellButton", "minimizeButton",
                              "maximizeButton", "closeButton"])
            verify(named(always).visible, always);
        // The window buttons close the row at the end edge, in view.
        const close = named("closeButton");
        compare(close.mapToItem(bar, close.width, 0).x, data.width);
        compare(bar.height, 46);
    }

    function test_title() {
        makeBar({ title: "" });
        compare(named("titleText").text, "Veltrix Player");
        makeBar({ width: 520, title: "A rather long file name of a film that goes on and on and on.mkv" });
        const title = named("titleText");
        verify(title.truncated, "a long title is cut with an ellipsis");
        verify(title.width > 0);
    }

    function test_recentFiles_data() {
        return [
            { tag: "wide", width: 1200, menu: "fileMenuButton" },
            { tag: "compact", width: 600, menu: "compactMenuButton" }
        ];
    }
    function test_recentFiles(data) {
        makeBar({ width: data.width, recent: testCase.twelve });
        openMenu(data.menu);
        openSubmenu("Recent Files");
        const expected = [];
        for (let i = 1; i <= 10; ++i)
            expected.push("a" + (i < 10 ? "0" : "") + i + ".mkv");
        expected.push("Clear Recent");
        compare(entries("submenuPopup"), expected);
        compare(findAllNamed(named("submenuPopup"), "menuDivider").length, 1);

        // Choosing one closes the submenu only and opens the full path.
        click(entryLabelled("submenuPopup", "a03.mkv"));
        compare(signalNames(), ["openRecent"]);
        compare(log[0][1], "/home/u/Videos/a03.mkv");
        compare(log[0][3], false, "the submenu closed before the command ran");
        compare(log[0][2], true, "the menu beneath stays open");

        openSubmenu("Recent Files");
        click(entryLabelled("submenuPopup", "Clear Recent"));
        compare(signalNames(), ["openRecent", "clearRecent"]);
    }

    function test_recentNames() {
        makeBar({ recent: ["C:\\Users\\u\\Videos\\Holiday.mp4", "/srv/media/Concert.mkv",
                           "relative.avi", "D:\\mixed/dir\\Last One.webm"] });
        openMenu("fileMenuButton");
        openSubmenu("Recent Files");
        compare(entries("submenuPopup"),
                ["Holiday.mp4", "Concert.mkv", "relative.avi", "Last One.webm", "Clear Recent"]);
        click(entryLabelled("submenuPopup", "Holiday.mp4"));
        compare(log[0][1], "C:\\Users\\u\\Videos\\Holiday.mp4");
    }

    function test_noRecentFiles() {
        makeBar({ recent: [] });
        openMenu("fileMenuButton");
        openSubmenu("Recent Files");
        compare(entries("submenuPopup"), ["No recent files"]);
        const none = entryLabelled("submenuPopup", "No recent files");
        verify(!none.isEnabled);
        click(none);
        compare(log.length, 0);
        verify(named("submenuPopup").visible, "a disabled entry does nothing");
    }

    function test_fileMenu() {
        makeBar();
        openMenu("fileMenuButton");
        compare(entries("menuPopup"), ["Open File", "Open Folder", "Recent Files", "Exit"]);
        click(entryLabelled("menuPopup", "Open Folder"));
        compare(signalNames(), ["openFolder"]);
        compare(log[0][2], false, "the menu closed before the command ran");
        openMenu("fileMenuButton");
        click(entryLabelled("menuPopup", "Exit"));
        compare(signalNames(), ["openFolder", "exit"]);
    }

    function test_compactMenu() {
        makeBar({ width: 600 });
        openMenu("compactMenuButton");
        compare(entries("menuPopup"), ["Open File", "Open Folder", "Recent Files", "Shortcuts",
                                       "Settings", "Language", "About", "Exit"]);
        openSubmenu("Language");
        compare(entries("submenuPopup"), ["English", "العربية", "Türkçe"]);
        click(entryLabelled("submenuPopup", "Türkçe"));
        compare(signalNames(), ["language"]);
        compare(log[0][1], "tr");
    }

    function test_languageCheckMark_data() {
        return [
            { tag: "en", l10n: englishL10n, checked: "English" },
            { tag: "ar", l10n: arabicL10n, checked: "العربية" }
        ];
    }
    function test_languageCheckMark(data) {
        makeBar({ l10n: data.l10n, rtl: data.tag === "ar" });
        openMenu("languageMenuButton");
        for (const e of findAllNamed(named("menuPopup"), "menuEntry"))
            compare(e.modelData.icon, e.label === data.checked ? "check" : "", e.label);
    }

    function test_menuOpensBelowItsButton() {
        makeBar();
        openMenu("fileMenuButton");
        const button = named("fileMenuButton");
        const menu = named("menuPopup");
        const corner = button.mapToItem(null, 0, button.height);
        const menuCorner = menu.contentItem.parent.mapToItem(null, 0, 0);
        compare(Math.round(menuCorner.x), Math.round(corner.x));
        compare(Math.round(menuCorner.y), Math.round(corner.y));
        // The submenu stands beside the menu.
        openSubmenu("Recent Files");
        const sub = named("submenuPopup").contentItem.parent.mapToItem(null, 0, 0);
        compare(Math.round(sub.x), Math.round(menuCorner.x + 220));
    }

    function test_bellPill_data() {
        return [
            { tag: "0", count: 0, pill: false, text: "" },
            { tag: "3", count: 3, pill: true, text: "3" },
            { tag: "9", count: 9, pill: true, text: "9" },
            { tag: "10", count: 10, pill: true, text: "9+" },
            { tag: "250", count: 250, pill: true, text: "9+" }
        ];
    }
    function test_bellPill(data) {
        makeBar({ unread: data.count });
        compare(named("bellPill").visible, data.pill);
        if (data.pill)
            compare(named("bellPillText").text, data.text);
        compare(named("bellIcon").name, data.pill ? "notifications_active-fill" : "notifications_none");
    }

    function test_arabicRow() {
        makeBar({ l10n: arabicL10n, rtl: true });
        const close = named("closeButton");
        const playlist = named("playlistButton");
        compare(close.mapToItem(bar, 0, 0).x, 0, "the close button is at the far left");
        verify(playlist.mapToItem(bar, 0, 0).x > bar.width - 60, "the playlist button at the far right");
        verify(named("minimizeButton").mapToItem(bar, 0, 0).x > close.mapToItem(bar, 0, 0).x);
        // The menus open towards the reading direction from their button's corner.
        openMenu("fileMenuButton");
        const button = named("fileMenuButton");
        const menu = named("menuPopup").contentItem.parent;
        compare(Math.round(menu.mapToItem(null, menu.width, 0).x),
                Math.round(button.mapToItem(null, button.width, 0).x));
    }

    function test_keyBadges_data() {
        return [
            { tag: "wide", width: 1200,
              keys: ["Ctrl+L", "Ctrl+0", "Ctrl+S", "Ctrl+N", "Ctrl+M", "Ctrl+↑", "Ctrl+W"] },
            { tag: "compact", width: 600,
              keys: ["Ctrl+L", "Ctrl+N", "Ctrl+M", "Ctrl+↑", "Ctrl+W"] }
        ];
    }
    function test_keyBadges(data) {
        makeBar({ width: data.width, keyHeld: false });
        const shown = () => findAllNamed(bar, "miniKey").filter(k => k.visible && k.parent.visible)
                            .map(k => k.label).sort();
        compare(shown(), []);
        bar.keyHeld = true;
        compare(shown(), data.keys.slice().sort());
        // Each hangs below its button.
        for (const k of findAllNamed(bar, "miniKey").filter(k => k.visible && k.parent.visible))
            verify(k.mapToItem(bar, 0, k.height).y > 46, k.label);
    }

    function test_buttons() {
        makeBar({ width: 1200 });
        click(named("playlistButton"));
        click(named("shortcutsButton"));
        click(named("settingsButton"));
        click(named("bellButton"));
        click(named("minimizeButton"));
        click(named("maximizeButton"));
        click(named("closeButton"));
        compare(signalNames(), ["togglePlaylist", "shortcuts", "settings", "toggleNotifications",
                                "minimize", "maximize", "exit"]);
    }

    function test_closeHoverIsRed() {
        makeBar();
        const close = named("closeButton");
        mouseMove(close, close.width / 2, close.height / 2);
        const fill = findNamed(close, "winButtonFill");
        tryVerify(() => Qt.colorEqual(fill.color, "#E81123"));
        const minimize = named("minimizeButton");
        mouseMove(minimize, minimize.width / 2, minimize.height / 2);
        tryVerify(() => Qt.colorEqual(findNamed(minimize, "winButtonFill").color, "#1AFFFFFF"));
    }

    function test_bandDragAndDoubleClick() {
        makeBar();
        const title = named("titleText");
        mouseDoubleClickSequence(title, 20, 20);
        compare(signalNames(), ["toggleMaximized"]);
        // A press that travels past the drag distance moves the window, once.
        mousePress(title, 20, 20);
        mouseMove(title, 21, 20);
        compare(signalNames(), ["toggleMaximized"]);
        mouseMove(title, 60, 25);
        mouseMove(title, 90, 30);
        mouseRelease(title, 90, 30);
        compare(signalNames(), ["toggleMaximized", "startMove"]);
        // Also from a button; that is then no click.
        const bell = named("bellButton");
        mousePress(bell, 5, 5);
        mouseMove(bell, 40, 8);
        mouseRelease(bell, 40, 8);
        compare(signalNames(), ["toggleMaximized", "startMove", "startMove"]);
    }

    function test_about() {
        makeBar();
        openMenu("helpMenuButton");
        compare(entries("menuPopup"), ["About"]);
        click(entryLabelled("menuPopup", "About"));
        const about = named("aboutDialog");
        tryCompare(about, "opened", true);
        compare(findNamed(about, "aboutVersion").text, "Version  1.3.8");
        click(findNamed(about, "websitePill"));
        compare(signalNames(), ["website"]);
        compare(log[0][4], false, "the box closed before the browser opens");
        tryCompare(about, "visible", false);

        // From the compact menu too; Close only closes.
        bar.width = 600;
        openMenu("compactMenuButton");
        click(entryLabelled("menuPopup", "About"));
        tryCompare(about, "opened", true);
        click(findNamed(about.footer, "aboutClose"));
        tryCompare(about, "visible", false);
        compare(signalNames(), ["website"]);
    }
}
