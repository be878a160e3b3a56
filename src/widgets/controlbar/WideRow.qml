import QtQuick

// The wide button row: a start group, a middle group centred in the row unless a side group
// needs the room, and an end group aligned to the end. Past the point where the groups meet,
// the row shrinks as a whole instead of overlapping.
Item {
    id: wide

    property bool rtl
    // The width the row has; it lays itself out wider when it has to shrink.
    property real availableWidth
    property alias startItems: startGroup.data
    property alias middleItems: middleGroup.data
    property alias endItems: endGroup.data

    readonly property real gap: 8
    readonly property real needed: startGroup.width + middleGroup.width + endGroup.width + 2 * gap
    readonly property real fitScale: Math.min(1, availableWidth / Math.max(1, needed))

    width: availableWidth / fitScale
    scale: fitScale

    Row {
        id: startGroup
        anchors.left: parent.left
        height: parent.height
        spacing: 6
    }

    Row {
        id: middleGroup
        objectName: "middleGroup"
        height: parent.height
        readonly property real startSide: (wide.rtl ? endGroup.width : startGroup.width) + wide.gap
        readonly property real endSide: wide.width - (wide.rtl ? startGroup.width : endGroup.width)
                                        - wide.gap - width
        x: Math.max(startSide, Math.min(endSide, (wide.width - width) / 2))
        spacing: 2
    }

    Row {
        id: endGroup
        anchors.right: parent.right
        height: parent.height
        spacing: 2
    }
}
