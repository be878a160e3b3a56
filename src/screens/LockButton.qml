import QtQuick
import Veltrix

// The one control left while the screen is locked: it unlocks.
Item {
    id: lock
    signal tapped
    width: 52
    height: 52
    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: Theme.lockFill
        border.width: 1
        border.color: Theme.lockBorder
    }
    Icon {
        anchors.centerIn: parent
        name: "lock-fill"
        size: 24
        color: Theme.overVideo
    }
    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: lock.tapped()
    }
}
