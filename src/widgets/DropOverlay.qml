pragma ComponentBehavior: Bound

import QtQuick
import Qt5Compat.GraphicalEffects
import Veltrix

// The start screen over the picture area while nothing is open: the program's round icon and
// name, breathing slowly, a hint, and the formats it plays. Files dragged from the file manager
// light it up; a drop opens the first video among them, a click asks for a file.
Item {
    id: overlay

    required property string hint
    // How much of the overlay's top and bottom other layers cover; the centre block stands in
    // the room between them, as far as it fits.
    property real topInset: 0
    property real bottomInset: 0
    // A path to open, or "" to let the user choose a file.
    signal open(string path)

    // Files are being dragged over the overlay.
    readonly property bool dragging: dropArea.containsDrag
    // The centre block shrinks with the height of the room it has.
    readonly property real s: Math.max(0.45, Math.min(1.0, height / 420))
    readonly property bool showFormats: height > 300 && width > 300
    readonly property var formats: ["MP4", "MKV", "AVI", "MOV", "WMV", "FLV", "WEBM", "+ more"]

    Image {
        anchors.fill: parent
        source: "qrc:/Veltrix/assets/Frame_icon.png"
        fillMode: Image.PreserveAspectCrop
        sourceSize.width: 1024
        sourceSize.height: 1024
        smooth: true
        asynchronous: true
    }
    Rectangle {
        objectName: "veil"
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0.0; color: overlay.dragging ? Theme.veilTopDragging : Theme.veilTop }
            GradientStop { position: 1.0; color: overlay.dragging ? Theme.veilBottomDragging : Theme.veilBottom }
        }
    }
    Rectangle {
        objectName: "dragFrame"
        visible: overlay.dragging
        anchors.fill: parent
        anchors.margins: 16
        radius: Theme.dropFrameRadius
        color: Theme.noFill
        border.width: 2
        border.color: Theme.dropHighlight
    }

    Column {
        id: block
        objectName: "centreBlock"
        anchors.horizontalCenter: parent.horizontalCenter
        y: Math.max(Math.min(overlay.topInset, overlay.height - height),
                    (overlay.topInset + overlay.height - overlay.bottomInset - height) / 2)
        // Breathes between 97 % and 103 % of its size, once every four seconds.
        scale: 0.97 + 0.06 * pulse.t

        QtObject {
            id: pulse
            property real t: 0
        }
        SequentialAnimation {
            running: overlay.visible
            loops: Animation.Infinite
            NumberAnimation { target: pulse; property: "t"; from: 0; to: 1; duration: Theme.dropPulseMs; easing.type: Easing.InOutQuad }
            NumberAnimation { target: pulse; property: "t"; from: 1; to: 0; duration: Theme.dropPulseMs; easing.type: Easing.InOutQuad }
        }

        Item {
            id: iconBox
            anchors.horizontalCenter: parent.horizontalCenter
            width: 130 * overlay.s
            height: width

            // The glow reaches 8 px solid past the icon and fades over the blur beyond it.
            SoftGlow {
                anchors.fill: parent
                readonly property int blur: overlay.dragging ? Theme.logoGlowRadiusDragging
                                                             : Theme.logoGlowRadius
                glowRadius: blur * overlay.s
                spread: 8 / blur
                cornerRadius: width / 2 + glowRadius
                color: overlay.dragging ? Theme.logoGlowDragging : Theme.logoGlow
                Behavior on glowRadius { NumberAnimation { duration: Theme.logoGlowMs } }
            }
            RoundedImage {
                objectName: "programIcon"
                anchors.fill: parent
                radius: width / 2
                source: "qrc:/Veltrix/assets/icon.png"
            }
        }

        Item { width: 1; height: 26 * overlay.s }

        Item {
            anchors.horizontalCenter: parent.horizontalCenter
            width: name.implicitWidth
            height: name.implicitHeight
            Text {
                id: name
                objectName: "programName"
                textFormat: Text.PlainText
                text: "Veltrix Player"
                color: Theme.labelOnAccent
                font.family: Theme.fontFamily
                font.pixelSize: Theme.programNameSize * overlay.s
                font.weight: Font.ExtraBold
                font.letterSpacing: 1.2
                visible: false
            }
            LinearGradient {
                anchors.fill: parent
                source: name
                start: Qt.point(0, 0)
                end: Qt.point(width, 0)
                gradient: Gradient {
                    GradientStop { position: 0.0; color: Theme.accent }
                    GradientStop { position: 1.0; color: Theme.accentLight }
                }
            }
        }

        Item { width: 1; height: 10 * overlay.s }

        Text {
            objectName: "hintText"
            textFormat: Text.PlainText
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(implicitWidth, overlay.width - 32)
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: overlay.dragging ? "Drop to open" : overlay.hint
            color: overlay.dragging ? Theme.accent : Theme.dropHintText
            font.family: Theme.fontFamily
            font.pixelSize: Theme.dropHintSize * overlay.s
        }

        Item {
            visible: overlay.showFormats
            width: 1
            height: 28 * overlay.s
        }

        // The formats, wrapped into centred lines.
        Item {
            id: formatRow
            objectName: "formatBadges"
            visible: overlay.showFormats
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(overlay.width - 48, naturalWidth)
            height: childrenRect.height

            property real naturalWidth: 0
            readonly property real gap: 6

            function relayout() {
                const items = [];
                for (let i = 0; i < children.length; ++i) {
                    if (children[i].objectName === "formatBadge")
                        items.push(children[i]);
                }
                let total = 0;
                for (const it of items)
                    total += it.width;
                naturalWidth = total + gap * Math.max(0, items.length - 1);
                const room = Math.max(1, width);
                const lines = [[]];
                let used = 0;
                for (const it of items) {
                    const line = lines[lines.length - 1];
                    const need = line.length === 0 ? it.width : used + gap + it.width;
                    if (line.length > 0 && need > room) {
                        lines.push([it]);
                        used = it.width;
                    } else {
                        line.push(it);
                        used = need;
                    }
                }
                let y = 0;
                for (const line of lines) {
                    let lineWidth = gap * Math.max(0, line.length - 1);
                    for (const it of line)
                        lineWidth += it.width;
                    let x = (room - lineWidth) / 2;
                    for (const it of line) {
                        it.x = x;
                        it.y = y;
                        x += it.width + gap;
                    }
                    y += (line.length > 0 ? line[0].height : 0) + gap;
                }
            }
            onWidthChanged: relayout()

            Repeater {
                model: overlay.formats
                onItemAdded: formatRow.relayout()
                delegate: Rectangle {
                    id: badge
                    required property string modelData
                    objectName: "formatBadge"
                    width: badgeText.implicitWidth + 16
                    height: badgeText.implicitHeight + 6
                    radius: Theme.formatBadgeRadius
                    color: Theme.formatBadgeFill
                    border.width: 1
                    border.color: Theme.outline
                    Text {
                        id: badgeText
                        textFormat: Text.PlainText
                        anchors.centerIn: parent
                        text: badge.modelData
                        color: Theme.dropHintText
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.formatBadgeSize
                        font.weight: Font.DemiBold
                    }
                }
            }
        }

    }

    // A click anywhere on the block asks for a file; elsewhere the picture's own gestures apply.
    MouseArea {
        objectName: "blockClickArea"
        anchors.centerIn: block
        width: block.width * block.scale
        height: block.height * block.scale
        cursorShape: Qt.PointingHandCursor
        onClicked: overlay.open("")
    }

    DropArea {
        id: dropArea
        objectName: "overlayDropArea"
        anchors.fill: parent
        keys: ["text/uri-list"]
        onDropped: drop => {
            drop.accept(Qt.CopyAction);
            const path = DroppedFiles.firstVideo(drop.urls);
            if (path.length > 0)
                overlay.open(path);
        }
    }
}
