import QtQuick
import QtQuick.Layouts
import Veltrix

// The notification bell: with unread announcements the active bell in accent and a pill with
// their count at its top-right corner.
IconButton {
    id: bb

    property int count

    implicitWidth: 34
    implicitHeight: 34
    Layout.alignment: Qt.AlignVCenter
    iconObjectName: "bellIcon"
    iconName: count > 0 ? "notifications_active-fill" : "notifications_none"
    iconSize: 20
    // The bell in accent, on the ordinary hover fill.
    active: count > 0
    activeFill: hovered ? hoverFill : Theme.hoverWashNone
    cornerRadius: Theme.barButtonRadius
    hoverFill: Theme.hoverWash
    tipDelay: Theme.titleTipDelay
    badgeBelow: 16
    dragMoves: true

    Rectangle {
        objectName: "bellPill"
        visible: bb.count > 0
        // At the top-right corner in both reading directions.
        x: parent.width - width - 3
        y: 3
        width: Math.max(14, pillText.implicitWidth + 4)
        height: Math.max(14, pillText.implicitHeight + 4)
        radius: Theme.countPillRadius
        color: Theme.accent
        border.width: 1.5
        border.color: Theme.background
        Text {
            id: pillText
            objectName: "bellPillText"
            textFormat: Text.PlainText
            anchors.centerIn: parent
            text: bb.count > 9 ? "9+" : String(bb.count)
            color: Theme.labelOnAccent
            font.family: Theme.fontFamily
            font.pixelSize: Theme.pillCountFontSize
            font.weight: Font.ExtraBold
            lineHeight: 1.0
        }
    }
}
