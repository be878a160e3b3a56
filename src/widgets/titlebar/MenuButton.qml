import QtQuick
import QtQuick.Layouts
import Veltrix

// Opens a menu: a text label, or an icon with a tooltip.
Item {
    id: mb

    property string label
    property string icon
    property string tooltip
    property bool showTip: true
    readonly property bool hover: mbArea.containsMouse
    signal tap
    signal dragged

    implicitWidth: (mb.icon.length > 0 ? 20 : mbText.implicitWidth) + 20
    implicitHeight: (mb.icon.length > 0 ? 20 : mbText.implicitHeight) + 12
    Layout.alignment: Qt.AlignVCenter

    // The press ripple.
    Rectangle {
        anchors.fill: parent
        radius: Theme.rippleRadius
        color: mbArea.pressed ? Theme.pressRipple : mb.hover ? Theme.menuButtonHover : Theme.hoverWashNone
        Behavior on color { ColorAnimation { duration: Theme.hoverMs } }
    }
    Text {
        id: mbText
        textFormat: Text.PlainText
        anchors.centerIn: parent
        visible: mb.icon.length === 0
        text: mb.label
        color: Theme.text
        font.family: Theme.fontFamily
        font.pixelSize: Theme.bodyFontSize
    }
    Icon {
        anchors.centerIn: parent
        visible: mb.icon.length > 0
        name: mb.icon
        size: 20
        color: mb.hover ? Theme.text : Theme.muted
    }
    BandArea {
        id: mbArea
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onTap: mb.tap()
        onDragged: mb.dragged()
    }
    Tip {
        visible: mbArea.containsMouse && mb.showTip && mb.tooltip.length > 0
        delay: Theme.titleTipDelay
        text: mb.tooltip
    }
}
