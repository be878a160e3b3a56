import QtQuick
import Qt5Compat.GraphicalEffects

// A picture cropped to fill its box, with rounded corners (a circle when the radius is half the
// side). The corners are cut by a mask, so it draws only with a hardware scene graph.
Item {
    id: root

    property url source
    property real radius: 0

    Image {
        id: picture
        anchors.fill: parent
        source: root.source
        // Decoded at twice the size shown, enough for a 2x display.
        sourceSize.width: Math.max(1, Math.ceil(root.width * 2))
        sourceSize.height: Math.max(1, Math.ceil(root.height * 2))
        fillMode: Image.PreserveAspectCrop
        smooth: true
        mipmap: true
        visible: false
    }
    Rectangle {
        id: shape
        anchors.fill: parent
        radius: root.radius
        visible: false
    }
    OpacityMask {
        anchors.fill: parent
        source: picture
        maskSource: shape
    }
}
