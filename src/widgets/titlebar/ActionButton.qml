import QtQuick
import QtQuick.Layouts
import Veltrix

// A command of the menu bar shown as its label: accent under the pointer, no tooltip.
Item {
    id: ab

    property string label
    property string shortcut
    property bool keyHeld
    // The width of the band, which the shortcut badge stays inside.
    property real bandWidth
    readonly property bool hover: abArea.containsMouse
    signal tap
    signal dragged

    implicitWidth: abText.implicitWidth + 20
    implicitHeight: abText.implicitHeight + 12
    Layout.alignment: Qt.AlignVCenter

    Text {
        id: abText
        textFormat: Text.PlainText
        anchors.centerIn: parent
        text: ab.label
        color: ab.hover ? Theme.accent : Theme.text
        font.family: Theme.fontFamily
        font.pixelSize: Theme.bodyFontSize
        Behavior on color { ColorAnimation { duration: Theme.hoverMs } }
    }
    BandArea {
        id: abArea
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onTap: ab.tap()
        onDragged: ab.dragged()
    }
    KeyBadge {
        visible: ab.keyHeld && ab.shortcut.length > 0
        label: ab.shortcut
        below: 14
        boundWidth: ab.bandWidth
    }
}
