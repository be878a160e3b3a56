import QtQuick
import QtQuick.Controls.Basic
import Veltrix

// A thin scroll bar that shows only while the content scrolls or the pointer is on it.
ScrollBar {
    id: bar
    policy: ScrollBar.AsNeeded
    contentItem: Rectangle {
        implicitWidth: 4
        radius: Theme.scrollHandleRadius
        color: bar.pressed ? Theme.scrollHandlePressed : Theme.scrollHandle
        opacity: bar.size < 1 && (bar.active || bar.hovered) ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: Theme.scrollHandleFadeMs } }
    }
}
