import QtQuick
import Veltrix

// One entry of a pop-up menu: an icon slot, the label and, for a submenu, a chevron at the end.
// It lights up under the pointer; with `ownPointer` false the menu tracks the pointer over all
// its rows and sets `highlighted` itself.
Item {
    id: entry

    property string iconName
    property int iconSize: 15
    property color iconColor: Theme.accent
    // The icon stands centred in a slot this wide, so labels line up with or without icons.
    property real slotWidth: 20
    property real gap: 8
    property string label
    property color labelColor: enabled ? Theme.text : Theme.disabled
    // Long labels wrap instead of being cut with an ellipsis.
    property bool wrap: false
    property bool chevron: false
    property bool mirrorChevron: false
    property real startInset: 14
    property real endInset: 14
    // 0: as high as the label needs.
    property real fixedHeight: 0
    property bool ownPointer: true
    property bool highlighted: ownPointer && entryArea.containsMouse

    signal chosen

    implicitWidth: startInset + slotWidth + gap + entryText.implicitWidth + endInset
    implicitHeight: fixedHeight > 0 ? fixedHeight : Math.max(20, entryText.implicitHeight) + 18
    width: parent ? parent.width : implicitWidth
    height: visible ? implicitHeight : 0

    Rectangle {
        visible: entry.highlighted && entry.enabled
        anchors.fill: parent
        anchors.leftMargin: 4
        anchors.rightMargin: 4
        radius: Theme.entryRadius
        color: Theme.hoverFaint
    }
    Item {
        id: iconSlot
        anchors.left: parent.left
        anchors.leftMargin: entry.startInset
        anchors.verticalCenter: parent.verticalCenter
        width: entry.slotWidth
        height: entry.slotWidth
        Icon {
            anchors.centerIn: parent
            visible: entry.iconName.length > 0
            name: entry.iconName
            size: entry.iconSize
            color: entry.iconColor
        }
    }
    Text {
        id: entryText
        textFormat: Text.PlainText
        anchors.left: iconSlot.right
        anchors.leftMargin: entry.gap
        anchors.right: chevronIcon.visible ? chevronIcon.left : parent.right
        anchors.rightMargin: chevronIcon.visible ? 4 : entry.endInset
        anchors.verticalCenter: parent.verticalCenter
        text: entry.label
        wrapMode: entry.wrap ? Text.Wrap : Text.NoWrap
        elide: entry.wrap ? Text.ElideNone : Text.ElideRight
        horizontalAlignment: Text.AlignLeft
        color: entry.labelColor
        font.family: Theme.fontFamily
        font.pixelSize: Theme.bodyFontSize
    }
    Icon {
        id: chevronIcon
        visible: entry.chevron
        anchors.right: parent.right
        anchors.rightMargin: entry.endInset
        anchors.verticalCenter: parent.verticalCenter
        name: "chevron_right"
        mirror: entry.mirrorChevron
        size: 15
        color: Theme.muted
    }
    MouseArea {
        id: entryArea
        anchors.fill: parent
        enabled: entry.ownPointer
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: entry.chosen()
    }
}
