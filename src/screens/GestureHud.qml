import QtQuick
import Veltrix

// Volume or brightness while a drag changes it: an icon, a value and a level bar.
Item {
    id: hud
    property string icon
    property string text
    // 0 … 1, or undefined for no bar.
    property var level

    enabled: false
    width: hudColumn.width + 44
    height: hudColumn.height + 32

    Rectangle {
        anchors.fill: parent
        radius: Theme.hudRadius
        color: Theme.hudFill
        border.width: 1
        border.color: Theme.hudBorder
    }
    Column {
        id: hudColumn
        anchors.centerIn: parent
        spacing: 8
        Icon {
            anchors.horizontalCenter: parent.horizontalCenter
            name: hud.icon
            size: 34
            color: Theme.overVideo
        }
        Text {
            objectName: "hudText"
            textFormat: Text.PlainText
            anchors.horizontalCenter: parent.horizontalCenter
            text: hud.text
            color: Theme.overVideo
            font.family: Theme.fontFamily
            font.pixelSize: Theme.hudTextSize
            font.bold: true
        }
        Rectangle {
            objectName: "hudLevel"
            visible: typeof hud.level === "number"
            width: 150
            height: 4
            radius: Theme.levelBarRadius
            color: Theme.hudTrack
            Rectangle {
                width: parent.width * Math.max(0, Math.min(1, typeof hud.level === "number" ? hud.level : 0))
                x: hud.LayoutMirroring.enabled ? parent.width - width : 0
                height: parent.height
                radius: Theme.levelBarRadius
                color: Theme.accent
            }
        }
    }
}
