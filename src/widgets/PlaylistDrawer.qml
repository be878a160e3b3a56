pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Window
import Qt5Compat.GraphicalEffects
import Veltrix

// The side panel listing the entries of the playlist: a thumbnail, the name and how far each
// was watched; the open file's entry is highlighted. A pure view: it shows what it is given
// and reports clicks as signals.
//
// What the player screen passes:
//   playlist        st.playlist
//   currentPath     st.currentPath ("" when nothing is open)
//   progress        st.progress (path -> [position ms, duration ms], looked up by exact path)
//   l10n            the screen's localizations (VeltrixApp.l10n)
//   rtl             the interface reads right to left
//   onOpenRequested(path)    st._togglePlaylist() (closes the drawer), then st.openFile(path)
//   onRevealRequested(path)  st._revealInExplorer(path)
//   onCloseRequested()       st._togglePlaylist()
// The screen keeps the drawer alive while it is closed (only moved out of view), so it centres
// the open file's entry also while hidden. It fills the size the screen gives it.
Item {
    id: root

    // The paths, in order. Not list<string>: Qt 6.4 drops such a value when it is given to
    // createObject.
    required property var playlist
    required property string currentPath
    required property var progress
    required property var l10n
    required property bool rtl

    signal openRequested(string path)
    signal revealRequested(string path)
    signal closeRequested

    // Rows stand exactly this far apart; centring relies on it.
    readonly property int rowPitch: 88
    // The entries shown. A new copy only when the playlist's contents change, so that a screen
    // update with the same list does not rebuild the rows.
    property var _rows: []
    property string _centredFor: ""
    // For tests: the scroll position relative to the top, and its largest value.
    readonly property real scrollOffset: list.contentY - list.originY
    readonly property real maxScroll: Math.max(0, list.contentHeight - list.height)
    readonly property bool scrolling: scrollAnimation.running

    function tr(key: string): string {
        return root.l10n ? root.l10n.t(key) : key;
    }

    function _sameEntries(a: var, b: var): bool {
        if (a.length !== b.length)
            return false;
        for (let i = 0; i < a.length; ++i) {
            if (a[i] !== b[i])
                return false;
        }
        return true;
    }

    function _scrollToCurrent() {
        if (root._rows.length === 0)
            return;
        const i = Paths.indexIn(root._rows, root.currentPath);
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

    onPlaylistChanged: {
        const entries = root.playlist ? Array.from(root.playlist) : [];
        if (_sameEntries(entries, root._rows))
            return;
        root._rows = entries;
        root._centreLater();
    }
    onCurrentPathChanged: {
        if (root.currentPath === root._centredFor)
            return;
        root._centredFor = root.currentPath;
        root._centreLater();
    }
    Component.onCompleted: {
        root._rows = root.playlist ? Array.from(root.playlist) : [];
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
        glowRadius: 18
        spread: 0.05
        cornerRadius: glowRadius
        color: "#30E94560"
    }
    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0.0; color: "#EE1A1A35" }
            GradientStop { position: 1.0; color: "#F50D0D1A" }
        }
    }
    Rectangle {
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        width: 1
        color: "#66E94560"
    }
    Rectangle {
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        width: 1
        color: "#66E94560"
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
            text: root.tr("playlist") + "  (" + root._rows.length + ")"
            elide: Text.ElideRight
            horizontalAlignment: Text.AlignLeft
            color: Theme.text
            font.family: Theme.fontFamily
            font.pixelSize: 15
            font.bold: true
        }
        IconButton {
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
        visible: root._rows.length === 0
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
        font.pixelSize: 13
    }

    ListView {
        id: list
        objectName: "playlistView"
        visible: root._rows.length > 0
        anchors.top: header.bottom
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.topMargin: 4
        anchors.bottomMargin: 4
        clip: true
        model: root._rows
        boundsBehavior: Flickable.StopAtBounds
        // The user's own scrolling wins over a centring still under way.
        onMovementStarted: scrollAnimation.stop()
        onDraggingChanged: if (dragging) scrollAnimation.stop()

        ScrollBar.vertical: ThinScrollBar {}

        delegate: Card {
            width: list.width
            height: root.rowPitch
            progress: root.progress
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
        duration: 350
        easing.type: Easing.OutCubic
    }

    // ---- private views ---------------------------------------------------------------------

    // A thin scroll bar that shows only while the content scrolls or the pointer is on it.
    component ThinScrollBar: ScrollBar {
        id: bar
        policy: ScrollBar.AsNeeded
        contentItem: Rectangle {
            implicitWidth: 4
            radius: 2
            color: bar.pressed ? "#99FFFFFF" : "#55FFFFFF"
            opacity: bar.size < 1 && (bar.active || bar.hovered) ? 1 : 0
            Behavior on opacity { NumberAnimation { duration: 200 } }
        }
    }

    component Tip: ToolTip {
        id: tipPopup
        delay: 600
        margins: 6
        contentItem: Text {
            textFormat: Text.PlainText
            text: tipPopup.text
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

    component IconButton: Item {
        id: btn
        property string iconName
        property int iconSize: 18
        property string tip
        readonly property bool hovered: area.containsMouse
        signal tapped

        implicitWidth: 32
        implicitHeight: 32

        Rectangle {
            anchors.fill: parent
            radius: 8
            color: btn.hovered ? "#1AFFFFFF" : "#00FFFFFF"
            Behavior on color { ColorAnimation { duration: 150 } }
        }
        Icon {
            anchors.centerIn: parent
            name: btn.iconName
            size: btn.iconSize
            color: btn.hovered ? Theme.text : Theme.muted
        }
        MouseArea {
            id: area
            anchors.fill: parent
            hoverEnabled: true
            cursorShape: Qt.PointingHandCursor
            onClicked: btn.tapped()
        }
        Tip {
            visible: area.containsMouse && btn.tip.length > 0
            text: btn.tip
        }
    }

    // A picture that, when its source changes, keeps showing the previous one until the new
    // one has been read (two images taking turns).
    component SwapImage: Item {
        id: swap
        property url source
        // Device pixels the pictures are decoded at.
        property int decodeWidth
        property int decodeHeight
        property bool _firstShown: true
        readonly property Image _front: _firstShown ? first : second
        readonly property bool ready: _front.status === Image.Ready

        function _load() {
            const back = swap._firstShown ? second : first;
            back.source = swap.source;
        }
        onSourceChanged: _load()
        Component.onCompleted: _load()

        Image {
            id: first
            anchors.fill: parent
            visible: swap._firstShown
            asynchronous: true
            cache: false
            fillMode: Image.PreserveAspectCrop
            sourceSize.width: swap.decodeWidth
            sourceSize.height: swap.decodeHeight
            onStatusChanged: if (status === Image.Ready && !swap._firstShown) swap._firstShown = true
        }
        Image {
            id: second
            anchors.fill: parent
            visible: !swap._firstShown
            asynchronous: true
            cache: false
            fillMode: Image.PreserveAspectCrop
            sourceSize.width: swap.decodeWidth
            sourceSize.height: swap.decodeHeight
            onStatusChanged: if (status === Image.Ready && swap._firstShown) swap._firstShown = false
        }
    }

    // One entry of the list.
    component Card: Item {
        id: card
        required property string modelData
        required property int index
        required property var progress
        required property string currentPath
        required property var l10n
        required property bool rtl
        signal tapped(string path)
        signal revealed(string path)

        readonly property string path: modelData
        readonly property bool active: currentPath.length > 0 && Paths.same(currentPath, path)
        readonly property var entry: {
            const p = progress ? progress[path] : undefined;
            return p !== undefined && p !== null && p.length >= 2 ? p : null;
        }
        readonly property real frac: {
            if (!entry || !(entry[1] > 0))
                return 0;
            return Math.max(0, Math.min(1, entry[0] / entry[1]));
        }
        readonly property string subtitle: {
            if (!entry || !(entry[1] >= 1))
                return Paths.extension(path).toUpperCase();
            return Format.fmt(entry[0] * 1000) + " / " + Format.fmt(entry[1] * 1000);
        }
        readonly property bool hover: rowHover.hovered
        // Tested again whenever the cache saves a picture (reading the version makes the binding
        // depend on it); one file check per built row.
        readonly property bool hasThumb: ThumbCache.version >= 0 && ThumbCache.exists(card.path)

        objectName: "card_" + index

        SoftGlow {
            visible: card.active
            anchors.fill: frame
            glowRadius: 10
            spread: 0.1
            cornerRadius: frame.radius + glowRadius
            color: "#40E94560"
        }
        Rectangle {
            id: frame
            objectName: "cardFrame"
            anchors.fill: parent
            anchors.topMargin: 4
            anchors.bottomMargin: 4
            anchors.leftMargin: 10
            anchors.rightMargin: 10
            radius: 12
            border.width: 1
            color: card.active ? "#1FE94560" : card.hover ? "#0DFFFFFF" : "#00FFFFFF"
            border.color: card.active ? "#8CE94560" : Theme.outline
            Behavior on color { ColorAnimation { duration: 150 } }
            Behavior on border.color { ColorAnimation { duration: 150 } }

            HoverHandler {
                id: rowHover
                cursorShape: Qt.PointingHandCursor
            }
            MouseArea {
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: card.tapped(card.path)
            }

            Item {
                id: thumb
                objectName: "thumb"
                anchors.left: parent.left
                anchors.leftMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                width: 104
                height: 60
                layer.enabled: true
                layer.effect: OpacityMask {
                    maskSource: Rectangle {
                        width: thumb.width
                        height: thumb.height
                        radius: 8
                    }
                }

                Rectangle {
                    anchors.fill: parent
                    color: Theme.background
                }
                // The program picture when the entry has no picture of its own.
                Image {
                    objectName: "fallbackPicture"
                    anchors.fill: parent
                    visible: !card.hasThumb
                    source: visible ? "qrc:/Veltrix/assets/Frame_icon.png" : ""
                    sourceSize.height: 120
                    fillMode: Image.PreserveAspectCrop
                    asynchronous: true
                }
                SwapImage {
                    objectName: "thumbPicture"
                    anchors.fill: parent
                    visible: card.hasThumb
                    // A rewritten picture gets a new address, so it is read again; the others
                    // keep theirs and are not read again.
                    source: ThumbCache.version >= 0 && card.hasThumb ? ThumbCache.urlFor(card.path) : ""
                    decodeWidth: Math.ceil(104 * Screen.devicePixelRatio)
                    decodeHeight: Math.ceil(60 * Screen.devicePixelRatio)
                }
                Rectangle {
                    objectName: "activeVeil"
                    anchors.fill: parent
                    visible: card.active
                    color: "#59000000"
                    Icon {
                        anchors.centerIn: parent
                        name: "equalizer"
                        size: 22
                        color: "white"
                    }
                }
                Rectangle {
                    objectName: "progressTrack"
                    visible: card.frac > 0
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    height: 3
                    color: "#73000000"
                    Rectangle {
                        objectName: "progressFill"
                        width: parent.width * card.frac
                        x: card.rtl ? parent.width - width : 0
                        height: parent.height
                        color: Theme.accent
                    }
                }
            }

            Column {
                anchors.left: thumb.right
                anchors.leftMargin: 10
                anchors.right: revealButton.left
                anchors.rightMargin: 4
                anchors.verticalCenter: parent.verticalCenter
                spacing: 4

                Text {
                    objectName: "cardName"
                    textFormat: Text.PlainText
                    width: parent.width
                    text: Paths.baseName(card.path)
                    maximumLineCount: 2
                    wrapMode: Text.WrapAtWordBoundaryOrAnywhere
                    elide: Text.ElideRight
                    horizontalAlignment: Text.AlignLeft
                    color: card.active ? Theme.accent : Theme.text
                    font.family: Theme.fontFamily
                    font.pixelSize: 13
                    font.weight: Font.DemiBold
                }
                Text {
                    objectName: "cardSubtitle"
                    textFormat: Text.PlainText
                    width: parent.width
                    text: card.subtitle
                    elide: Text.ElideRight
                    horizontalAlignment: Text.AlignLeft
                    color: Theme.muted
                    font.family: Theme.fontFamily
                    font.pixelSize: 11
                }
            }

            // Room is kept for it so that the name does not re-wrap when it appears.
            IconButton {
                id: revealButton
                objectName: "revealButton"
                anchors.right: parent.right
                anchors.rightMargin: 6
                anchors.verticalCenter: parent.verticalCenter
                visible: card.hover || card.active
                iconName: "folder_open"
                tip: card.l10n ? card.l10n.t("showInFolder") : "showInFolder"
                onTapped: card.revealed(card.path)
            }
        }
    }
}
