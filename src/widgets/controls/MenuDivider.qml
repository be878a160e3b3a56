import QtQuick
import Veltrix

// A 1 px line between groups of menu entries, indented at both ends.
Item {
    property real indent: 14

    width: parent ? parent.width : 0
    implicitHeight: 9
    height: visible ? implicitHeight : 0

    Rectangle {
        anchors.verticalCenter: parent.verticalCenter
        x: parent.indent
        width: parent.width - 2 * parent.indent
        height: 1
        color: Theme.outline
    }
}
