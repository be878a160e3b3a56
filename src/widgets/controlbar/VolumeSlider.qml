import QtQuick
import QtQuick.Controls.Basic
import Veltrix

// The volume level, 0 to 100, on a thin teal track.
Slider {
    id: vs

    property real level
    signal levelRequested(real v)

    width: 90
    height: 38
    from: 0
    to: 100
    padding: 6
    value: level
    // The arrow keys belong to the screen: they seek and set the volume there.
    focusPolicy: Qt.NoFocus
    onMoved: levelRequested(value)

    background: Item {
        x: vs.leftPadding
        y: vs.topPadding + (vs.availableHeight - height) / 2
        width: vs.availableWidth
        height: 3
        Rectangle {
            anchors.fill: parent
            radius: height / 2
            color: Theme.outline
        }
        Rectangle {
            width: vs.handle.width / 2 + vs.position * (parent.width - vs.handle.width)
            x: vs.mirrored ? parent.width - width : 0
            height: parent.height
            radius: height / 2
            color: Theme.teal
        }
    }
    handle: Rectangle {
        x: vs.leftPadding + vs.visualPosition * (vs.availableWidth - width)
        y: vs.topPadding + (vs.availableHeight - height) / 2
        width: 12
        height: 12
        radius: width / 2
        color: Theme.sliderKnob
    }
    HoverHandler { cursorShape: Qt.PointingHandCursor }
}
