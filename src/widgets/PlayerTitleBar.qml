pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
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
    function tr(key: string): string {
        return bar.l10n ? bar.l10n.t(key) : key;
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
            GradientStop { position: 0.0; color: Theme.bandShadowTop }
            GradientStop { position: 1.0; color: Theme.bandShadowBottom }
        }
    }
    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0.0; color: Theme.bandGlassTop }
            GradientStop { position: 1.0; color: Theme.bandGlassBottom }
        }
    }
    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: Theme.accentLine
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
        onDragged: bar.startMove()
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
            onTapped: bar.togglePlaylist()
        }
        Item { implicitWidth: 4 }

        RoundedImage {
            objectName: "appIcon"
            visible: bar.showAppIcon
            implicitWidth: 24
            implicitHeight: 24
            Layout.rightMargin: 12
            source: "qrc:/Veltrix/assets/icon.png"
            radius: Theme.appIconRadius
        }

        MenuButton {
            id: fileButton
            objectName: "fileMenuButton"
            visible: bar.wideMenus
            label: bar.tr("file")
            onTap: mainMenu.openFrom(fileButton, menus.fileMenu())
            onDragged: bar.startMove()
        }
        ActionButton {
            objectName: "shortcutsButton"
            visible: bar.wideMenus
            label: bar.tr("shortcutsLabel")
            shortcut: "Ctrl+0"
            keyHeld: bar.keyHeld
            bandWidth: bar.width
            onTap: bar.shortcuts()
            onDragged: bar.startMove()
        }
        ActionButton {
            objectName: "settingsButton"
            visible: bar.wideMenus
            label: bar.tr("settings")
            shortcut: "Ctrl+S"
            keyHeld: bar.keyHeld
            bandWidth: bar.width
            onTap: bar.settings()
            onDragged: bar.startMove()
        }
        MenuButton {
            id: languageButton
            objectName: "languageMenuButton"
            visible: bar.wideMenus
            label: bar.tr("language")
            onTap: mainMenu.openFrom(languageButton, menus.languageItems())
            onDragged: bar.startMove()
        }
        MenuButton {
            id: helpButton
            objectName: "helpMenuButton"
            visible: bar.wideMenus
            label: bar.tr("help")
            onTap: mainMenu.openFrom(helpButton, menus.helpMenu())
            onDragged: bar.startMove()
        }
        MenuButton {
            id: compactButton
            objectName: "compactMenuButton"
            visible: !bar.wideMenus
            icon: "more_horiz"
            tooltip: bar.tr("menu")
            showTip: !mainMenu.visible
            onTap: mainMenu.openFrom(compactButton, menus.compactMenu())
            onDragged: bar.startMove()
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
            font.pixelSize: Theme.bodyFontSize
            font.weight: Font.Medium
        }

        BellButton {
            objectName: "bellButton"
            tip: bar.tr("notifications")
            badgeBoundWidth: bar.width
            count: bar.unread
            badge: "Ctrl+N"
            showBadge: bar.keyHeld
            onTapped: bar.toggleNotifications()
            onDragged: bar.startMove()
        }
        Item { implicitWidth: 4 }
        WinBtn {
            objectName: "minimizeButton"
            icon: "remove"
            shortcut: "Ctrl+M"
            keyHeld: bar.keyHeld
            onTapped: bar.minimize()
        }
        WinBtn {
            objectName: "maximizeButton"
            icon: "crop_square"
            shortcut: "Ctrl+↑"
            keyHeld: bar.keyHeld
            onTapped: bar.maximize()
        }
        WinBtn {
            objectName: "closeButton"
            icon: "close"
            isClose: true
            shortcut: "Ctrl+W"
            keyHeld: bar.keyHeld
            onTapped: bar.exit()
        }
    }

    // ---- menus -----------------------------------------------------------------------------

    TitleMenus {
        id: menus
        recent: bar.recent
        l10n: bar.l10n
    }

    TitleMenu {
        id: mainMenu
        objectName: "menuPopup"
        rtl: bar.rtl
        menuWidth: bar.menuWidth
        windowHeight: bar.Window.height
        besideMenu: subMenu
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

    TitleMenu {
        id: subMenu
        objectName: "submenuPopup"
        rtl: bar.rtl
        menuWidth: bar.menuWidth
        windowHeight: bar.Window.height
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

    AboutDialog {
        id: about
        rtl: bar.rtl
        versionLabel: bar.tr("version")
        websiteLabel: bar.tr("website")
        closeLabel: bar.tr("close")
        onWebsite: bar.website()
    }

    // ---- buttons of the band -----------------------------------------------------------------

    // The playlist button: a 34 px square; a drag that starts on it moves the window.
    component BarIconBtn: IconButton {
        property string icon
        property string tooltip
        property string shortcut
        property bool keyHeld

        implicitWidth: 34
        implicitHeight: 34
        Layout.alignment: Qt.AlignVCenter
        iconName: icon
        iconSize: 20
        tip: tooltip
        tipDelay: Theme.titleTipDelay
        cornerRadius: Theme.barButtonRadius
        hoverFill: Theme.hoverWash
        badge: shortcut
        showBadge: keyHeld
        badgeBelow: 16
        badgeBoundWidth: bar.width
        dragMoves: true
        onDragged: bar.startMove()
    }

    // Minimize, maximize and close: the full height of the band, white under the pointer, the
    // close button on red.
    component WinBtn: IconButton {
        property string icon
        property bool isClose: false
        property string shortcut
        property bool keyHeld

        implicitWidth: 44
        implicitHeight: 46
        Layout.alignment: Qt.AlignVCenter
        fillObjectName: "winButtonFill"
        iconName: icon
        iconSize: 16
        cornerRadius: 0
        hoverFill: isClose ? Theme.closeHover : Theme.hoverWash
        hoverIconColor: Theme.labelOnAccent
        handCursor: false
        badge: shortcut
        showBadge: keyHeld
        badgeBelow: 15
        badgeBoundWidth: bar.width
        dragMoves: true
        onDragged: bar.startMove()
    }
}
