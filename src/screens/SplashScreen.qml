import QtQuick
import Veltrix

// The start screen: the program's picture on the dark background, easing in.
Rectangle {
    id: splash

    color: Theme.background

    Image {
        id: logo
        anchors.centerIn: parent
        source: "qrc:/Veltrix/assets/Frame_icon.png"
        fillMode: Image.PreserveAspectFit
        // At most 320 px across, decoded at twice that for sharp edges on dense displays.
        readonly property int natural: 320
        sourceSize.width: 2 * natural
        sourceSize.height: 2 * natural
        width: Math.min(natural, Math.max(0, splash.width - 96))
        height: Math.min(natural, Math.max(0, splash.height - 96))
        smooth: true
        mipmap: true

        // Runs from 0 to 1 once.
        property real t
        opacity: t
        scale: 0.97 + 0.03 * t
        NumberAnimation on t {
            from: 0
            to: 1
            duration: 650
            easing.type: Easing.OutCubic
        }
    }
}
