import QtQuick
import Veltrix

// The start screen: the program's picture on the dark background, easing in.
Rectangle {
    id: splash

    color: Theme.background

    // The player screen gets ready underneath: nothing reaches it through the splash.
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
        hoverEnabled: true
        onWheel: wheel => wheel.accepted = true
    }
    DropArea {
        anchors.fill: parent
    }

    Image {
        id: logo
        anchors.centerIn: parent
        objectName: "splashLogo"
        source: "qrc:/Veltrix/assets/Frame_icon.png"
        fillMode: Image.PreserveAspectFit
        // At the picture's own size, shrunk only to keep 48 px clear on every side of the page.
        width: Math.min(implicitWidth, Math.max(0, splash.width - 96))
        height: Math.min(implicitHeight, Math.max(0, splash.height - 96))
        smooth: true
        mipmap: true

        // Runs from 0 to 1 once.
        property real t
        opacity: t
        scale: 0.97 + 0.03 * t
        NumberAnimation on t {
            from: 0
            to: 1
            duration: Theme.splashEntranceMs
            easing.type: Easing.OutCubic
        }
    }
}
