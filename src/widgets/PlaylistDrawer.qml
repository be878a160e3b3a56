pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import Veltrix

// The side panel listing the entries of the playlist: a thumbnail, the name and how far each
// was watched; the open file's entry is highlighted. A pure view: it shows what it is given
// and reports clicks as signals.
//
// What the player screen passes:
//   playlist        st.playlist.model (rows: path, progress [position ms, duration ms] looked
//                   up by exact path, thumb)
//   currentPath     st.currentPath ("" when nothing is open)
//   l10n            the screen's localizations (VeltrixApp.l10n)
//   rtl             the interface reads right to left
//   onOpenRequested(path)    st._togglePlaylist() (closes the drawer), then st.openFile(path)
//   onRevealRequested(path)  st._revealInExplorer(path)
//   onCloseRequested()       st._togglePlaylist()
// The screen keeps the drawer alive while it is closed (only moved out of view), so it centres
// the open file's entry also while hidden. It fills the size the screen gives it.
Item {
    id: root

    required property PlaylistModel playlist
    required property string currentPath
    required property var l10n
    required property bool rtl

    signal openRequested(string path)
    signal revealRequested(string path)
    signal closeRequested

    // Rows stand exactly this far apart; centring relies on it.
    readonly property int rowPitch: 88
    property string _centredFor: ""
    // For tests: the scroll position relative to the top, and its largest value.
    readonly property real scrollOffset: list.contentY - list.originY
    readonly property real maxScroll: Math.max(0, list.contentHeight - list.height)
    readonly property bool scrolling: scrollAnimation.running
    readonly property int entryCount: root.playlist ? root.playlist.count : 0
    // The thumbnail cache gives the engine the reader of the rows' picture addresses when it is
    // first used.
    readonly property QtObject _thumbReader: ThumbCache

    function tr(key: string): string {
        return root.l10n ? root.l10n.t(key) : key;
    }

    function _scrollToCurrent() {
        if (!root.playlist || root.playlist.count === 0)
            return;
        const i = root.playlist.rowOf(root.currentPath);
        if (i < 0)
            return;
        list.forceLayout();
        const extent = Math.max(0, list.contentHeight - list.height);
        const target = Math.max(0, Math.min(extent, i * root.rowPitch - list.height / 2 + root.rowPitch / 2));
        scrollAnimation.stop();
        scrollAnimation.from = list.contentY;
        scrollAnimation.to = list.originY + target;
        scrollAnimation.start();
    }

    // Once the current changes have all been applied (several may come in one update).
    function _centreLater() {
        centreTimer.restart();
    }

    Timer {
        id: centreTimer
        interval: 0
        onTriggered: root._scrollToCurrent()
    }

    // The model keeps its rows when it is given the same list again; only a new list resets it.
    onPlaylistChanged: root._centreLater()
    Connections {
        target: root.playlist
        function onModelReset() {
            root._centreLater();
        }
    }
    onCurrentPathChanged: {
        if (root.currentPath === root._centredFor)
            return;
        root._centredFor = root.currentPath;
        root._centreLater();
    }
    Component.onCompleted: {
        root._centredFor = root.currentPath;
        root._centreLater();
    }

    LayoutMirroring.enabled: root.rtl
    LayoutMirroring.childrenInherit: true

    // ---- panel -----------------------------------------------------------------------------

    // What the entries and buttons leave (the header, the gaps, other buttons, the wheel past
    // the list's ends) stays in the drawer: it reaches neither the backdrop nor the picture.
    MouseArea {
        objectName: "drawerShield"
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
        onWheel: wheel => wheel.accepted = true
    }

    SoftGlow {
        anchors.fill: parent
        glowRadius: Theme.glowPanelRadius
        spread: 0.05
        cornerRadius: glowRadius
        color: Theme.drawerGlow
    }
    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0.0; color: Theme.drawerTop }
            GradientStop { position: 1.0; color: Theme.drawerBottom }
        }
    }
    Rectangle {
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        width: 1
        color: Theme.drawerEdge
    }
    Rectangle {
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        width: 1
        color: Theme.drawerEdge
    }

    // ---- header ----------------------------------------------------------------------------

    Item {
        id: header
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: 56

        Icon {
            id: headerIcon
            anchors.left: parent.left
            anchors.leftMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            name: "queue_music"
            size: 22
            color: Theme.accent
        }
        Text {
            objectName: "drawerTitle"
            textFormat: Text.PlainText
            anchors.left: headerIcon.right
            anchors.leftMargin: 10
            anchors.right: closeButton.left
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            text: root.tr("playlist") + "  (" + root.entryCount + ")"
            elide: Text.ElideRight
            horizontalAlignment: Text.AlignLeft
            color: Theme.text
            font.family: Theme.fontFamily
            font.pixelSize: Theme.titleFontSize
            font.bold: true
        }
        DrawerButton {
            id: closeButton
            objectName: "drawerClose"
            anchors.right: parent.right
            anchors.rightMargin: 10
            anchors.verticalCenter: parent.verticalCenter
            iconName: "close"
            iconSize: 20
            onTapped: root.closeRequested()
        }
        Rectangle {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: 1
            color: Theme.outline
        }
    }

    // ---- body ------------------------------------------------------------------------------

    Text {
        objectName: "emptyText"
        textFormat: Text.PlainText
        visible: root.entryCount === 0
        anchors.top: header.bottom
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: 16
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        wrapMode: Text.Wrap
        text: root.tr("noRecent")
        color: Theme.muted
        font.family: Theme.fontFamily
        font.pixelSize: Theme.bodyFontSize
    }

    ListView {
        id: list
        objectName: "playlistView"
        visible: root.entryCount > 0
        anchors.top: header.bottom
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.topMargin: 4
        anchors.bottomMargin: 4
        clip: true
        model: root.playlist
        boundsBehavior: Flickable.StopAtBounds
        // The user's own scrolling wins over a centring still under way.
        onMovementStarted: scrollAnimation.stop()
        onDraggingChanged: if (dragging) scrollAnimation.stop()

        ScrollBar.vertical: ThinScrollBar {}

        delegate: PlaylistCard {
            width: list.width
            height: root.rowPitch
            currentPath: root.currentPath
            l10n: root.l10n
            rtl: root.rtl
            onTapped: path => root.openRequested(path)
            onRevealed: path => root.revealRequested(path)
        }
    }

    NumberAnimation {
        id: scrollAnimation
        target: list
        property: "contentY"
        duration: Theme.drawerScrollMs
        easing.type: Easing.OutCubic
    }

}
