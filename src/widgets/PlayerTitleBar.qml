pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import QtQuick.Templates as T
import Veltrix

// The band that stands in for the window frame: it moves the window when dragged, maximizes or
// restores it on a double click, and carries the playlist button, the menus, the title, the
// notification bell and the window buttons in reading order. It keeps only hover state; every
// command is a signal for the screen.
Item {
    id: bar

    required property string title
    // Paths, most recent first.
    required property var recent
    required property var l10n
    required property int unread
    // Control or Meta is held: buttons with a shortcut show it.
    required property bool keyHeld
    required property bool rtl

    signal togglePlaylist
    signal openFile
    signal openFolder
    signal openRecent(string path)
    signal clearRecent
    signal language(string code)
    signal exit
    signal maximize
    signal minimize
    signal settings
    signal shortcuts
    signal website
    signal toggleNotifications
    // The band is being dragged: the window manager should move the window.
    signal startMove
    // A double click on the band: maximize, or restore when maximized.
    signal toggleMaximized

    // A menu or the About box is open.
    readonly property bool popupOpen: mainMenu.visible || about.visible

    // Below these widths the menus fold into one and the application icon is left out.
    readonly property int menuBarFrom: 700
    readonly property int appIconFrom: 520
    readonly property bool wideMenus: width >= menuBarFrom
    readonly property bool showAppIcon: width >= appIconFrom
    readonly property int menuWidth: 220
    readonly property var languages: [{ code: "en", name: "English" },
                                      { code: "ar", name: "العربية" },
                                      { code: "tr", name: "Türkçe" }]

    function tr(key: string): string {
        return bar.l10n ? bar.l10n.t(key) : key;
    }

    // The last segment of a path written with either separator.
    function fileName(path: string): string {
        const parts = path.split(/[/\\]/);
        return parts[parts.length - 1];
    }

    function entry(icon: string, label: string, cmd: string, arg: string): var {
        return { kind: "item", icon: icon, label: label, cmd: cmd, arg: arg, enabled: true, items: [] };
    }
    function divider(): var {
        return { kind: "divider", icon: "", label: "", cmd: "", arg: "", enabled: false, items: [] };
    }
    function submenu(icon: string, label: string, items: var): var {
        return { kind: "submenu", icon: icon, label: label, cmd: "", arg: "", enabled: true, items: items };
    }

    function recentItems(): var {
        if (bar.recent.length === 0) {
            const none = entry("", tr("noRecent"), "", "");
            none.enabled = false;
            return [none];
        }
        const items = [];
        for (const path of bar.recent.slice(0, 10))
            items.push(entry("", fileName(path), "openRecent", path));
        items.push(divider());
        items.push(entry("delete", tr("clearRecent"), "clearRecent", ""));
        return items;
    }
    function languageItems(): var {
        const current = bar.l10n ? bar.l10n.languageCode : "en";
        return bar.languages.map(l => entry(l.code === current ? "check" : "", l.name, "language", l.code));
    }
    function fileMenu(): var {
        return [entry("folder_open", tr("openFile"), "openFile", ""),
                entry("folder", tr("openFolder"), "openFolder", ""),
                divider(),
                submenu("history", tr("recentFiles"), recentItems()),
                divider(),
                entry("logout", tr("exit"), "exit", "")];
    }
    function helpMenu(): var {
        return [entry("info", tr("about"), "about", "")];
    }
    function compactMenu(): var {
        return [entry("folder_open", tr("openFile"), "openFile", ""),
                entry("folder", tr("openFolder"), "openFolder", ""),
                submenu("history", tr("recentFiles"), recentItems()),
                divider(),
                entry("keyboard", tr("shortcutsLabel"), "shortcuts", ""),
                entry("settings", tr("settings"), "settings", ""),
                divider(),
                submenu("language", tr("language"), languageItems()),
                entry("info", tr("about"), "about", ""),
                divider(),
                entry("logout", tr("exit"), "exit", "")];
    }

    // Runs the command of a menu entry, after its menu has closed.
    function run(cmd: string, arg: string) {
        switch (cmd) {
        case "openFile": bar.openFile(); break;
        case "openFolder": bar.openFolder(); break;
        case "openRecent": bar.openRecent(arg); break;
        case "clearRecent": bar.clearRecent(); break;
        case "language": bar.language(arg); break;
        case "shortcuts": bar.shortcuts(); break;
        case "settings": bar.settings(); break;
        case "about": bar.showAbout(); break;
        case "exit": bar.exit(); break;
        }
    }

    function showAbout() {
        about.open();
    }

    implicitHeight: 46
    height: 46
    LayoutMirroring.enabled: bar.rtl
    LayoutMirroring.childrenInherit: true

    // A faint accent shadow under the band.
    Rectangle {
        y: bar.height + 1
        width: bar.width
        height: 10
        gradient: Gradient {
            GradientStop { position: 0.0; color: "#1FE94560" }
            GradientStop { position: 1.0; color: "#00E94560" }
        }
    }
    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0.0; color: "#7316162E" }
            GradientStop { position: 1.0; color: "#1F0D0D1A" }
        }
    }
    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: "#59E94560"
    }

    // Nothing the band's own areas leave (other buttons, the wheel) reaches the picture.
    MouseArea {
        objectName: "titleBarShield"
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
        onWheel: wheel => wheel.accepted = true
    }

    // The band itself: dragging it moves the window, a double click maximizes or restores.
    BandArea {
        objectName: "dragArea"
        anchors.fill: parent
        onDoubleClicked: bar.toggleMaximized()
    }

    RowLayout {
        id: row
        objectName: "titleRow"
        anchors.fill: parent
        spacing: 0

        Item { implicitWidth: 4 }
        BarIconBtn {
            objectName: "playlistButton"
            icon: "menu"
            tooltip: bar.tr("playlist")
            shortcut: "Ctrl+L"
            keyHeld: bar.keyHeld
            onTap: bar.togglePlaylist()
        }
        Item { implicitWidth: 4 }

        RoundedImage {
            objectName: "appIcon"
            visible: bar.showAppIcon
            implicitWidth: 24
            implicitHeight: 24
            Layout.rightMargin: 12
            source: "qrc:/Veltrix/assets/icon.png"
            radius: 6
        }

        MenuBtn {
            id: fileButton
            objectName: "fileMenuButton"
            visible: bar.wideMenus
            label: bar.tr("file")
            onTap: mainMenu.openFrom(fileButton, bar.fileMenu())
        }
        BarActionBtn {
            objectName: "shortcutsButton"
            visible: bar.wideMenus
            label: bar.tr("shortcutsLabel")
            shortcut: "Ctrl+0"
            keyHeld: bar.keyHeld
            onTap: bar.shortcuts()
        }
        BarActionBtn {
            objectName: "settingsButton"
            visible: bar.wideMenus
            label: bar.tr("settings")
            shortcut: "Ctrl+S"
            keyHeld: bar.keyHeld
            onTap: bar.settings()
        }
        MenuBtn {
            id: languageButton
            objectName: "languageMenuButton"
            visible: bar.wideMenus
            label: bar.tr("language")
            onTap: mainMenu.openFrom(languageButton, bar.languageItems())
        }
        MenuBtn {
            id: helpButton
            objectName: "helpMenuButton"
            visible: bar.wideMenus
            label: bar.tr("help")
            onTap: mainMenu.openFrom(helpButton, bar.helpMenu())
        }
        MenuBtn {
            id: compactButton
            objectName: "compactMenuButton"
            visible: !bar.wideMenus
            icon: "more_horiz"
            tooltip: bar.tr("menu")
            onTap: mainMenu.openFrom(compactButton, bar.compactMenu())
        }

        Text {
            objectName: "titleText"
            textFormat: Text.PlainText
            Layout.fillWidth: true
            Layout.leftMargin: 8
            Layout.rightMargin: 8
            text: bar.title.length > 0 ? bar.title : "Veltrix Player"
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            maximumLineCount: 1
            color: Theme.muted
            font.family: Theme.fontFamily
            font.pixelSize: 13
            font.weight: Font.Medium
        }

        BellBtn {
            objectName: "bellButton"
            tooltip: bar.tr("notifications")
            count: bar.unread
            shortcut: "Ctrl+N"
            keyHeld: bar.keyHeld
            onTap: bar.toggleNotifications()
        }
        Item { implicitWidth: 4 }
        WinBtn {
            objectName: "minimizeButton"
            icon: "remove"
            shortcut: "Ctrl+M"
            keyHeld: bar.keyHeld
            onTap: bar.minimize()
        }
        WinBtn {
            objectName: "maximizeButton"
            icon: "crop_square"
            shortcut: "Ctrl+↑"
            keyHeld: bar.keyHeld
            onTap: bar.maximize()
        }
        WinBtn {
            objectName: "closeButton"
            icon: "close"
            isClose: true
            shortcut: "Ctrl+W"
            keyHeld: bar.keyHeld
            onTap: bar.exit()
        }
    }

    // ---- menus -----------------------------------------------------------------------------

    MenuPopup {
        id: mainMenu
        objectName: "menuPopup"
        // A press outside only closes the menu: it reaches neither the picture nor another
        // control. The submenu beside it is not modal, so its menu stays usable.
        modal: true
        dim: false
        onClosed: subMenu.close()
        onEntryChosen: (cmd, arg) => {
            mainMenu.close();
            bar.run(cmd, arg);
        }
        onSubmenuChosen: (row, items) => subMenu.openBeside(row, items)

        // Opens below the button, from its reading-start corner.
        function openFrom(button: Item, list: var) {
            subMenu.close();
            entries = list;
            const corner = button.mapToItem(bar, 0, button.height);
            x = bar.rtl ? corner.x + button.width - width : corner.x;
            y = corner.y;
            open();
        }
    }

    MenuPopup {
        id: subMenu
        objectName: "submenuPopup"
        onClosed: opener = null
        onEntryChosen: (cmd, arg) => {
            // The menu beneath stays open while the command runs.
            subMenu.close();
            bar.run(cmd, arg);
        }

        // Stands beside the menu that holds row: after it in reading order, or before it when
        // the window has no room there.
        function openBeside(row: Item, list: var) {
            entries = list;
            opener = row;
            const origin = row.mapToItem(bar, 0, 0);
            const inWindow = row.mapToItem(null, 0, 0);
            const windowWidth = bar.Window.width > 0 ? bar.Window.width : bar.width;
            const after = bar.rtl ? inWindow.x - bar.menuWidth : inWindow.x + bar.menuWidth;
            const fits = after >= 0 && after + bar.menuWidth <= windowWidth;
            const useAfter = fits || (bar.rtl ? inWindow.x + 2 * bar.menuWidth > windowWidth
                                              : inWindow.x - bar.menuWidth < 0);
            const forward = bar.rtl ? !useAfter : useAfter;
            x = forward ? origin.x + bar.menuWidth : origin.x - bar.menuWidth;
            y = origin.y - topPadding;
            open();
        }
    }

    // ---- About box -------------------------------------------------------------------------

    Dialog {
        id: about
        objectName: "aboutDialog"
        parent: T.Overlay.overlay
        anchors.centerIn: parent
        modal: true
        width: Math.max(implicitWidth, 300)
        padding: 24
        topPadding: 20
        bottomPadding: 12
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

        T.Overlay.modal: Rectangle { color: "#8C000000" }

        background: Rectangle {
            color: Theme.panel
            radius: 16
            border.width: 1
            border.color: Theme.outline
        }

        header: Item {
            implicitHeight: aboutTitle.implicitHeight + 24
            implicitWidth: aboutTitle.implicitWidth + 48
            LayoutMirroring.enabled: bar.rtl
            LayoutMirroring.childrenInherit: true
            Row {
                id: aboutTitle
                anchors.left: parent.left
                anchors.leftMargin: 24
                anchors.bottom: parent.bottom
                spacing: 10
                RoundedImage {
                    width: 36
                    height: 36
                    radius: 8
                    source: "qrc:/Veltrix/assets/icon.png"
                }
                Text {
                    textFormat: Text.PlainText
                    anchors.verticalCenter: parent.verticalCenter
                    text: "Veltrix Player"
                    color: Theme.text
                    font.family: Theme.fontFamily
                    font.pixelSize: 15
                    font.bold: true
                }
            }
        }

        Column {
            spacing: 18
            LayoutMirroring.enabled: bar.rtl
            LayoutMirroring.childrenInherit: true
            Text {
                objectName: "aboutVersion"
                textFormat: Text.PlainText
                text: bar.tr("version") + "  " + Qt.application.version
                color: Theme.muted
                font.family: Theme.fontFamily
                font.pixelSize: 13
            }
            Item {
                id: pill
                objectName: "websitePill"
                implicitWidth: pillRow.implicitWidth + 36
                implicitHeight: pillRow.implicitHeight + 20
                width: implicitWidth
                height: implicitHeight

                SoftGlow {
                    anchors.fill: parent
                    glowRadius: 7
                    spread: 0.1
                    cornerRadius: 24 + glowRadius
                    color: "#66E94560"
                }
                Rectangle {
                    anchors.fill: parent
                    radius: 24
                    gradient: Gradient {
                        orientation: Gradient.Horizontal
                        GradientStop { position: 0.0; color: Theme.accent }
                        GradientStop { position: 1.0; color: Theme.accentLight }
                    }
                }
                Row {
                    id: pillRow
                    anchors.centerIn: parent
                    spacing: 8
                    Icon {
                        name: "public"
                        size: 18
                        color: "white"
                        anchors.verticalCenter: parent.verticalCenter
                    }
                    Text {
                        textFormat: Text.PlainText
                        anchors.verticalCenter: parent.verticalCenter
                        text: bar.tr("website")
                        color: "white"
                        font.family: Theme.fontFamily
                        font.pixelSize: 13
                        font.bold: true
                    }
                }
                MouseArea {
                    anchors.fill: parent
                    cursorShape: Qt.PointingHandCursor
                    onClicked: {
                        about.close();
                        bar.website();
                    }
                }
            }
        }

        footer: Item {
            implicitHeight: 48
            LayoutMirroring.enabled: bar.rtl
            LayoutMirroring.childrenInherit: true
            Text {
                id: closeText
                objectName: "aboutClose"
                textFormat: Text.PlainText
                anchors.right: parent.right
                anchors.rightMargin: 20
                anchors.verticalCenter: parent.verticalCenter
                padding: 8
                text: bar.tr("close")
                color: Theme.accent
                font.family: Theme.fontFamily
                font.pixelSize: 13
                font.weight: Font.DemiBold
                MouseArea {
                    anchors.fill: parent
                    cursorShape: Qt.PointingHandCursor
                    onClicked: about.close()
                }
            }
        }
    }

    // ---- private views ---------------------------------------------------------------------

    // A mouse area on the band: a press that travels past the platform's drag distance hands
    // the window to the window manager to move, and then is no click.
    component BandArea: MouseArea {
        id: band
        property point pressPoint
        property bool moved: false
        readonly property bool moving: moved
        signal tap

        onPressed: mouse => {
            pressPoint = Qt.point(mouse.x, mouse.y);
            moved = false;
        }
        onPositionChanged: mouse => {
            if (!pressed || moved)
                return;
            const far = Qt.styleHints.startDragDistance;
            if (Math.abs(mouse.x - pressPoint.x) > far || Math.abs(mouse.y - pressPoint.y) > far) {
                moved = true;
                bar.startMove();
            }
        }
        onClicked: if (!moved) band.tap()
    }

    component Tip: ToolTip {
        id: tip
        delay: 500
        margins: 6
        contentItem: Text {
            textFormat: Text.PlainText
            text: tip.text
            color: Theme.text
            font.family: Theme.fontFamily
            font.pixelSize: 12
        }
        background: Rectangle {
            color: Theme.panel
            radius: 6
            border.width: 1
            border.color: Theme.outline
        }
    }

    // The shortcut of a button, shown below it while a modifier key is held.
    component MiniKey: Item {
        id: key
        objectName: "miniKey"
        required property string label
        // How far the badge's bottom edge lies below the button's bottom edge.
        required property real below
        width: box.width
        height: box.height
        // Centred below the button, but kept inside the band's width at its ends.
        x: parent ? Math.max(2 - parent.x, Math.min(bar.width - 2 - parent.x - width,
                                                     (parent.width - width) / 2)) : 0
        y: parent ? parent.height + below - height : 0
        z: 10
        enabled: false

        SoftGlow {
            anchors.fill: box
            anchors.topMargin: 2
            anchors.bottomMargin: -2
            glowRadius: 3
            spread: 0.1
            cornerRadius: 5 + glowRadius
            color: "#99000000"
        }
        Rectangle {
            id: box
            width: keyText.implicitWidth + 12
            height: keyText.implicitHeight + 4
            radius: 5
            color: Theme.panel
            border.width: 1
            border.color: "#80E94560"
            Text {
                id: keyText
                textFormat: Text.PlainText
                anchors.centerIn: parent
                text: key.label
                color: Theme.teal
                font.family: Theme.fontFamily
                font.pixelSize: 10
                font.bold: true
            }
        }
    }

    component BarIconBtn: Item {
        id: ib
        property string icon
        property string tooltip
        property string shortcut
        property bool keyHeld
        readonly property bool hover: ibArea.containsMouse
        signal tap

        implicitWidth: 34
        implicitHeight: 34
        Layout.alignment: Qt.AlignVCenter

        Rectangle {
            anchors.fill: parent
            radius: 8
            color: ib.hover ? "#1AFFFFFF" : "#00FFFFFF"
            Behavior on color { ColorAnimation { duration: 150 } }
        }
        Icon {
            anchors.centerIn: parent
            name: ib.icon
            size: 20
            color: ib.hover ? Theme.text : Theme.muted
            Behavior on color { ColorAnimation { duration: 150 } }
        }
        BandArea {
            id: ibArea
            anchors.fill: parent
            hoverEnabled: true
            cursorShape: Qt.PointingHandCursor
            onTap: ib.tap()
        }
        Tip {
            visible: ibArea.containsMouse && ib.tooltip.length > 0
            text: ib.tooltip
        }
        MiniKey {
            visible: ib.keyHeld && ib.shortcut.length > 0
            label: ib.shortcut
            below: 16
        }
    }

    component BarActionBtn: Item {
        id: ab
        property string label
        property string shortcut
        property bool keyHeld
        readonly property bool hover: abArea.containsMouse
        signal tap

        implicitWidth: abText.implicitWidth + 20
        implicitHeight: abText.implicitHeight + 12
        Layout.alignment: Qt.AlignVCenter

        Text {
            id: abText
            textFormat: Text.PlainText
            anchors.centerIn: parent
            text: ab.label
            color: ab.hover ? Theme.accent : Theme.text
            font.family: Theme.fontFamily
            font.pixelSize: 13
            Behavior on color { ColorAnimation { duration: 150 } }
        }
        BandArea {
            id: abArea
            anchors.fill: parent
            hoverEnabled: true
            cursorShape: Qt.PointingHandCursor
            onTap: ab.tap()
        }
        MiniKey {
            visible: ab.keyHeld && ab.shortcut.length > 0
            label: ab.shortcut
            below: 14
        }
    }

    component BellBtn: Item {
        id: bb
        property string tooltip
        property int count
        property string shortcut
        property bool keyHeld
        readonly property bool hover: bbArea.containsMouse
        signal tap

        implicitWidth: 34
        implicitHeight: 34
        Layout.alignment: Qt.AlignVCenter

        Rectangle {
            anchors.fill: parent
            radius: 8
            color: bb.hover ? "#1AFFFFFF" : "#00FFFFFF"
            Behavior on color { ColorAnimation { duration: 150 } }
        }
        Icon {
            objectName: "bellIcon"
            anchors.centerIn: parent
            name: bb.count > 0 ? "notifications_active-fill" : "notifications_none"
            size: 20
            color: bb.count > 0 ? Theme.accent : bb.hover ? Theme.text : Theme.muted
            Behavior on color { ColorAnimation { duration: 150 } }
        }
        Rectangle {
            objectName: "bellPill"
            visible: bb.count > 0
            // At the top-right corner in both reading directions.
            x: parent.width - width - 3
            y: 3
            width: Math.max(14, pillText.implicitWidth + 4)
            height: Math.max(14, pillText.implicitHeight + 4)
            radius: 7
            color: Theme.accent
            border.width: 1.5
            border.color: Theme.background
            Text {
                id: pillText
                objectName: "bellPillText"
                textFormat: Text.PlainText
                anchors.centerIn: parent
                text: bb.count > 9 ? "9+" : String(bb.count)
                color: "white"
                font.family: Theme.fontFamily
                font.pixelSize: 8
                font.weight: Font.ExtraBold
                lineHeight: 1.0
            }
        }
        BandArea {
            id: bbArea
            anchors.fill: parent
            hoverEnabled: true
            cursorShape: Qt.PointingHandCursor
            onTap: bb.tap()
        }
        Tip {
            visible: bbArea.containsMouse && bb.tooltip.length > 0
            text: bb.tooltip
        }
        MiniKey {
            visible: bb.keyHeld && bb.shortcut.length > 0
            label: bb.shortcut
            below: 16
        }
    }

    component WinBtn: Item {
        id: wb
        property string icon
        property bool isClose: false
        property string shortcut
        property bool keyHeld
        readonly property bool hover: wbArea.containsMouse
        signal tap

        implicitWidth: 44
        implicitHeight: 46
        Layout.alignment: Qt.AlignVCenter

        Rectangle {
            objectName: "winButtonFill"
            anchors.fill: parent
            color: !wb.hover ? "#00FFFFFF" : wb.isClose ? "#E81123" : "#1AFFFFFF"
            Behavior on color { ColorAnimation { duration: 150 } }
        }
        Icon {
            anchors.centerIn: parent
            name: wb.icon
            size: 16
            color: wb.hover ? "white" : Theme.muted
            Behavior on color { ColorAnimation { duration: 150 } }
        }
        BandArea {
            id: wbArea
            anchors.fill: parent
            hoverEnabled: true
            onTap: wb.tap()
        }
        MiniKey {
            visible: wb.keyHeld && wb.shortcut.length > 0
            label: wb.shortcut
            below: 15
        }
    }

    // Opens a menu: a text label, or an icon with a tooltip.
    component MenuBtn: Item {
        id: mb
        property string label
        property string icon
        property string tooltip
        readonly property bool hover: mbArea.containsMouse
        signal tap

        implicitWidth: (mb.icon.length > 0 ? 20 : mbText.implicitWidth) + 20
        implicitHeight: (mb.icon.length > 0 ? 20 : mbText.implicitHeight) + 12
        Layout.alignment: Qt.AlignVCenter

        // The press ripple.
        Rectangle {
            anchors.fill: parent
            radius: 4
            color: mbArea.pressed ? "#24FFFFFF" : mb.hover ? "#0FFFFFFF" : "#00FFFFFF"
            Behavior on color { ColorAnimation { duration: 150 } }
        }
        Text {
            id: mbText
            textFormat: Text.PlainText
            anchors.centerIn: parent
            visible: mb.icon.length === 0
            text: mb.label
            color: Theme.text
            font.family: Theme.fontFamily
            font.pixelSize: 13
        }
        Icon {
            anchors.centerIn: parent
            visible: mb.icon.length > 0
            name: mb.icon
            size: 20
            color: mb.hover ? Theme.text : Theme.muted
        }
        BandArea {
            id: mbArea
            anchors.fill: parent
            hoverEnabled: true
            cursorShape: Qt.PointingHandCursor
            onTap: mb.tap()
        }
        Tip {
            visible: mbArea.containsMouse && mb.tooltip.length > 0 && !mainMenu.visible
            text: mb.tooltip
        }
    }

    // A pop-up column of entries. Entries are plain objects: kind ("item", "divider" or
    // "submenu"), icon, label, cmd and arg (the command run), enabled, items (of a submenu).
    component MenuPopup: Popup {
        id: menu
        property var entries: []
        // The row of the menu beneath that this menu was opened from.
        property Item opener: null
        signal entryChosen(string cmd, string arg)
        signal submenuChosen(Item row, var items)

        width: bar.menuWidth
        height: Math.min(implicitHeight, bar.Window.height > 0 ? bar.Window.height : implicitHeight)
        padding: 0
        topPadding: 6
        bottomPadding: 6
        // Kept inside the window.
        margins: 0
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

        enter: Transition {
            NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 120; easing.type: Easing.OutQuad }
        }
        background: Rectangle {
            color: Theme.panel
            radius: 10
            border.width: 1
            border.color: Theme.outline
        }
        // One pointer area over all rows: it tracks the row under the pointer itself, which
        // stays right while a second menu opens over the window. A menu taller than the window
        // scrolls. The menu takes the size of this one child.
        Flickable {
            anchors.fill: parent
            implicitWidth: bar.menuWidth
            implicitHeight: rows.implicitHeight
            contentWidth: width
            contentHeight: rows.implicitHeight
            clip: contentHeight > height
            interactive: contentHeight > height
            boundsBehavior: Flickable.StopAtBounds
            ScrollIndicator.vertical: ScrollIndicator {}

            Column {
                id: rows
                width: parent.width
                LayoutMirroring.enabled: bar.rtl
                LayoutMirroring.childrenInherit: true
                Repeater {
                    model: menu.entries
                    delegate: MenuEntry {
                        id: entryRow
                        // Under the pointer, or the opener of the submenu standing beside it.
                        highlighted: (rowsArea.containsMouse && rowsArea.hoveredEntry === entryRow)
                                     || (subMenu.visible && subMenu.opener === entryRow)
                        onChosen: (cmd, arg) => menu.entryChosen(cmd, arg)
                        onOpenSubmenu: (opener, items) => menu.submenuChosen(opener, items)
                    }
                }
            }
            MouseArea {
                id: rowsArea
                anchors.fill: rows
                hoverEnabled: true
                // The entry under the pointer, or null.
                readonly property var hoveredEntry: rows.childAt(mouseX, mouseY)
                cursorShape: hoveredEntry && hoveredEntry.isEnabled && !hoveredEntry.isDivider
                             ? Qt.PointingHandCursor : Qt.ArrowCursor
                onClicked: {
                    if (rowsArea.hoveredEntry)
                        rowsArea.hoveredEntry.activate();
                }
            }
        }
    }

    // One row of a menu: an entry, a submenu opener or a divider.
    component MenuEntry: Item {
        id: me
        objectName: modelData.kind === "divider" ? "menuDivider" : "menuEntry"
        required property var modelData
        readonly property string label: modelData.label
        readonly property bool isEnabled: modelData.enabled
        readonly property bool isDivider: modelData.kind === "divider"
        readonly property bool isSubmenu: modelData.kind === "submenu"
        // The pointer is over this row (set by the menu).
        property bool highlighted: false
        signal chosen(string cmd, string arg)
        signal openSubmenu(Item row, var items)

        // Chooses the entry as a tap does.
        function activate() {
            if (!me.isEnabled || me.isDivider)
                return;
            if (me.isSubmenu)
                me.openSubmenu(me, me.modelData.items);
            else
                me.chosen(me.modelData.cmd, me.modelData.arg);
        }

        width: bar.menuWidth
        height: isDivider ? 9 : Math.max(20, meText.implicitHeight) + 18

        Rectangle {
            visible: me.isDivider
            anchors.verticalCenter: parent.verticalCenter
            x: 14
            width: parent.width - 28
            height: 1
            color: Theme.outline
        }
        Rectangle {
            visible: me.highlighted && !me.isDivider && me.isEnabled
            anchors.fill: parent
            anchors.leftMargin: 4
            anchors.rightMargin: 4
            radius: 6
            color: "#10FFFFFF"
        }
        Item {
            id: iconSlot
            visible: !me.isDivider
            anchors.left: parent.left
            anchors.leftMargin: 14
            anchors.verticalCenter: parent.verticalCenter
            width: 20
            height: 20
            Icon {
                anchors.centerIn: parent
                visible: me.modelData.icon.length > 0
                name: me.modelData.icon
                size: 15
                color: Theme.accent
            }
        }
        Text {
            id: meText
            textFormat: Text.PlainText
            visible: !me.isDivider
            anchors.left: iconSlot.right
            anchors.leftMargin: 8
            anchors.right: chevron.visible ? chevron.left : parent.right
            anchors.rightMargin: chevron.visible ? 4 : 14
            anchors.verticalCenter: parent.verticalCenter
            text: me.label
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignLeft
            color: me.isEnabled ? Theme.text : Theme.disabled
            font.family: Theme.fontFamily
            font.pixelSize: 13
        }
        Icon {
            id: chevron
            visible: me.isSubmenu
            anchors.right: parent.right
            anchors.rightMargin: 14
            anchors.verticalCenter: parent.verticalCenter
            name: "chevron_right"
            mirror: bar.rtl
            size: 15
            color: Theme.muted
        }
    }
}
