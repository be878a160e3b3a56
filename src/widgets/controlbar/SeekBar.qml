pragma ComponentBehavior: Bound

import QtQuick
import Veltrix

// Position text, track and duration text. The track previews a time under the pointer and
// reports a press, every move while pressed and the release as seek start, seek and end.
Item {
    id: bar
    property real value
    property real bufferedValue
    property real duration
    property string positionText
    property string durationText
    property bool rtl
    signal seekStarted
    signal seekMoved(real fraction)
    signal seekEnded(real fraction)

    property bool hovering: false
    property bool dragging: false
    property real frac: 0
    readonly property real display: dragging ? frac : value
    // The played part's length in whole pixels; the handle's place follows from it, so the
    // two move in the same scene change.
    readonly property int playedPx: Math.round(track.width * Math.max(0, Math.min(1, display)))
    readonly property real thickness: hovering || dragging ? 6 : 4

    function fracFromDx(dx: real, w: real): real {
        const f = w > 0 ? Math.max(0, Math.min(1, dx / w)) : 0;
        return rtl ? 1 - f : f;
    }
    // Left edge of an item of width w placed at fraction f along the track.
    function placeAt(f: real, w: real): real {
        const room = track.width - w;
        const clamped = Math.max(0, Math.min(1, f));
        return rtl ? room - clamped * room : clamped * room;
    }

    implicitHeight: 26
    LayoutMirroring.enabled: rtl
    LayoutMirroring.childrenInherit: true

    // Wide enough for any time of this media, so the track does not shift as digits change.
    TextMetrics {
        id: timeWidth
        font.family: Theme.fontFamily
        font.pixelSize: Theme.smallFontSize
        text: bar.durationText.replace(/[0-9]/g, "0")
    }

    Text {
        id: positionLabel
        objectName: "positionText"
        textFormat: Text.PlainText
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        width: Math.max(implicitWidth, timeWidth.advanceWidth + 2)
        horizontalAlignment: Text.AlignLeft
        text: bar.positionText
        color: Theme.muted
        font.family: Theme.fontFamily
        font.pixelSize: Theme.smallFontSize
    }
    Text {
        id: durationLabel
        objectName: "durationText"
        textFormat: Text.PlainText
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        width: Math.max(implicitWidth, timeWidth.advanceWidth + 2)
        horizontalAlignment: Text.AlignRight
        text: bar.durationText
        color: Theme.muted
        font.family: Theme.fontFamily
        font.pixelSize: Theme.smallFontSize
    }

    Item {
        id: track
        objectName: "seekTrack"
        anchors.left: positionLabel.right
        anchors.leftMargin: 12
        anchors.right: durationLabel.left
        anchors.rightMargin: 12
        height: 26
        anchors.verticalCenter: parent.verticalCenter

        Rectangle {
            objectName: "fullBar"
            width: track.width
            height: bar.thickness
            radius: Theme.seekBarRadius
            anchors.verticalCenter: parent.verticalCenter
            color: Theme.outline
        }
        // The parts that follow playback move in whole pixels, the handle with the played part:
        // the position changes with every video frame, and any change of the scene makes the
        // window synchronize it with the render thread and draw one more frame.
        Rectangle {
            objectName: "bufferedBar"
            width: Math.round(track.width * Math.max(0, Math.min(1, bar.bufferedValue)))
            x: bar.rtl ? track.width - width : 0
            height: bar.thickness
            radius: Theme.seekBarRadius
            anchors.verticalCenter: parent.verticalCenter
            color: Theme.bufferedBar
        }
        Rectangle {
            objectName: "playedBar"
            width: bar.playedPx
            x: bar.rtl ? track.width - width : 0
            height: bar.thickness
            radius: Theme.seekBarRadius
            anchors.verticalCenter: parent.verticalCenter
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0.0; color: Theme.accent }
                GradientStop { position: 1.0; color: Theme.accentLight }
            }
        }
        Rectangle {
            objectName: "hoverMarker"
            visible: bar.hovering && !bar.dragging
            width: 3
            height: 12
            radius: Theme.markerRadius
            color: Theme.hoverMarker
            x: bar.placeAt(bar.frac, width)
            anchors.verticalCenter: parent.verticalCenter
        }
        Item {
            id: thumb
            objectName: "thumb"
            width: 13
            height: 13
            x: Math.round(bar.placeAt(track.width > 0 ? bar.playedPx / track.width : 0, width))
            anchors.verticalCenter: parent.verticalCenter
            scale: bar.hovering || bar.dragging ? 1 : 0
            Behavior on scale { NumberAnimation { duration: Theme.thumbScaleDuration } }

            SoftGlow {
                anchors.fill: parent
                glowRadius: 5
                spread: 0.2
                cornerRadius: 6.5 + glowRadius
                color: Theme.thumbGlow
            }
            Rectangle {
                anchors.fill: parent
                radius: width / 2
                color: Theme.sliderKnob
            }
        }
        TimeBubble {
            objectName: "timeBubble"
            visible: bar.hovering || bar.dragging
            text: Format.fmt(Math.round(bar.duration * bar.frac))
            x: bar.placeAt(bar.frac, width)
            y: track.height / 2 - 26 - height / 2
        }

        MouseArea {
            id: seekArea
            anchors.fill: parent
            hoverEnabled: true
            acceptedButtons: Qt.AllButtons
            preventStealing: true
            cursorShape: Qt.PointingHandCursor

            onEntered: {
                bar.hovering = true;
                bar.frac = bar.fracFromDx(mouseX, width);
            }
            onExited: bar.hovering = false
            onPressed: mouse => {
                bar.dragging = true;
                bar.frac = bar.fracFromDx(mouse.x, width);
                bar.seekStarted();
                bar.seekMoved(bar.frac);
            }
            onPositionChanged: mouse => {
                bar.frac = bar.fracFromDx(mouse.x, width);
                if (pressed) {
                    bar.seekMoved(bar.frac);
                } else {
                    bar.hovering = true;
                }
            }
            onReleased: bar.finishDrag()
            onCanceled: bar.finishDrag()
        }
    }

    function finishDrag() {
        if (!dragging)
            return;
        seekEnded(frac);
        dragging = false;
    }

    component TimeBubble: Item {
        id: bubble
        property string text
        width: bubbleBox.width
        height: bubbleBox.height

        SoftGlow {
            anchors.fill: bubbleBox
            anchors.topMargin: 3
            anchors.bottomMargin: -3
            glowRadius: 6
            spread: 0.1
            cornerRadius: Theme.bubbleRadius + glowRadius
            color: Theme.bubbleShadow
        }
        Rectangle {
            id: bubbleBox
            width: bubbleText.implicitWidth + 16
            height: bubbleText.implicitHeight + 8
            radius: Theme.bubbleRadius
            color: Theme.panel
            border.width: 1
            border.color: Theme.outline
            Text {
                id: bubbleText
                textFormat: Text.PlainText
                anchors.centerIn: parent
                text: bubble.text
                color: Theme.text
                font.family: Theme.fontFamily
                font.pixelSize: Theme.bubbleFontSize
                font.weight: Font.DemiBold
            }
        }
    }
}
