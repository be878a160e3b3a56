import QtQuick
import Veltrix

// What the screen shows once playback has ended: the start picture and a replay pill; a tap
// anywhere on it plays again from the start.
Item {
    id: overlay

    property bool ended: false
    property string label

    signal replay

    visible: ended

    Rectangle {
        anchors.fill: parent
        color: Theme.background
    }
    // Centred like the start of the program, but never reaching down to the pill. Made only
    // while shown, so its entrance plays each time.
    Loader {
        active: overlay.ended
        anchors.centerIn: parent
        width: overlay.width
        height: Math.min(overlay.height, 2 * (replayPill.y - 8 - overlay.height / 2) + 96)
        sourceComponent: SplashScreen {}
    }
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
        onClicked: overlay.replay()
    }
    ReplayButton {
        id: replayPill
        objectName: "replayButton"
        anchors.horizontalCenter: parent.horizontalCenter
        // 0.62 of the way from the centre down to the bottom edge.
        y: (parent.height - height) * (1 + 0.62) / 2
        label: overlay.label
        onTapped: overlay.replay()
    }
}
