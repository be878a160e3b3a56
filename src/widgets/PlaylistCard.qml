pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Window
import Qt5Compat.GraphicalEffects
import Veltrix

// One entry of the playlist drawer: the thumbnail (or the program picture), the name, how far
// it was watched, and a button that shows the file in its folder. Highlighted while it is the
// open file.
Item {
    id: card
    // From the playlist's model.
    required property int index
    required property string path
    // [position ms, duration ms], or undefined.
    required property var progress
    // The thumbnail's address, empty when the file has none.
    required property string thumb
    // From the drawer.
    required property string currentPath
    required property var l10n
    required property bool rtl
    signal tapped(string path)
    signal revealed(string path)

    readonly property bool active: currentPath.length > 0 && Paths.same(currentPath, path)
    readonly property var entry: {
        const p = card.progress;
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
    readonly property bool hasThumb: card.thumb.length > 0

    objectName: "card_" + index

    SoftGlow {
        visible: card.active
        anchors.fill: frame
        glowRadius: Theme.entryGlowRadius
        spread: 0.1
        cornerRadius: frame.radius + glowRadius
        color: Theme.entryActiveGlow
    }
    Rectangle {
        id: frame
        objectName: "cardFrame"
        anchors.fill: parent
        anchors.topMargin: 4
        anchors.bottomMargin: 4
        anchors.leftMargin: 10
        anchors.rightMargin: 10
        radius: Theme.drawerEntryRadius
        border.width: 1
        color: card.active ? Theme.entryActiveFill : card.hover ? Theme.entryHover : Theme.hoverWashNone
        border.color: card.active ? Theme.entryActiveBorder : Theme.outline
        Behavior on color { ColorAnimation { duration: Theme.hoverMs } }
        Behavior on border.color { ColorAnimation { duration: Theme.hoverMs } }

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
                    radius: Theme.drawerThumbRadius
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
                source: card.thumb
                decodeWidth: Math.ceil(104 * Screen.devicePixelRatio)
                decodeHeight: Math.ceil(60 * Screen.devicePixelRatio)
            }
            Rectangle {
                objectName: "activeVeil"
                anchors.fill: parent
                visible: card.active
                color: Theme.nowPlayingVeil
                Icon {
                    anchors.centerIn: parent
                    name: "equalizer"
                    size: 22
                    color: Theme.overVideo
                }
            }
            Rectangle {
                objectName: "progressTrack"
                visible: card.frac > 0
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                height: 3
                color: Theme.watchedTrack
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
                font.pixelSize: Theme.bodyFontSize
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
                font.pixelSize: Theme.captionFontSize
            }
        }

        // Room is kept for it so that the name does not re-wrap when it appears.
        DrawerButton {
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
}
