import QtQuick
import Veltrix

// The keyboard shortcut of a control, shown while a modifier key is held: above the control
// (its top edge `above` px over the control's top edge) or, when `below` is set, with its bottom
// edge that far under the control's bottom edge. It never takes the pointer.
Item {
    id: badge
    objectName: below >= 0 ? "miniKey" : "keyHint"

    property string label
    property real above: 19
    // Negative: the badge stands above the control.
    property real below: -1
    // When set, the badge is kept 2 px inside a band this wide that starts where the control's
    // parent starts (the row the control stands in).
    property real boundWidth: 0

    readonly property real centredX: parent ? (parent.width - width) / 2 : 0

    width: box.width
    height: box.height
    x: parent && boundWidth > 0
       ? Math.max(2 - parent.x, Math.min(boundWidth - 2 - parent.x - width, centredX)) : centredX
    y: below >= 0 ? (parent ? parent.height + below - height : 0) : -above
    z: 10
    enabled: false

    SoftGlow {
        anchors.fill: box
        anchors.topMargin: 2
        anchors.bottomMargin: -2
        glowRadius: 3
        spread: 0.1
        cornerRadius: Theme.badgeRadius + glowRadius
        color: Theme.badgeShadow
    }
    Rectangle {
        id: box
        width: keyText.implicitWidth + 12
        height: keyText.implicitHeight + 4
        radius: Theme.badgeRadius
        color: Theme.panel
        border.width: 1
        border.color: Theme.badgeBorder
        Text {
            id: keyText
            textFormat: Text.PlainText
            anchors.centerIn: parent
            text: badge.label
            color: Theme.teal
            font.family: Theme.fontFamily
            font.pixelSize: Theme.badgeFontSize
            font.bold: true
        }
    }
}
