import QtQuick
import QtQuick.Controls.Basic
import Veltrix

// A small icon button of the playlist drawer, with a tooltip when tip is set.
Item {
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
    ToolTip {
        id: tipPopup
        visible: area.containsMouse && btn.tip.length > 0
        text: btn.tip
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
}
