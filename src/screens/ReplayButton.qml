import QtQuick
import Veltrix

// The accent pill under the logo once playback has ended.
Item {
    id: replay
    property string label
    signal tapped
    width: replayRow.width + 56
    height: replayRow.height + 28

    SoftGlow {
        anchors.fill: parent
        glowRadius: Theme.replayGlowRadius
        spread: 0.15
        cornerRadius: Theme.replayRadius + glowRadius
        color: Theme.replayGlow
    }
    Rectangle {
        anchors.fill: parent
        radius: Theme.replayRadius
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0.0; color: Theme.accent }
            GradientStop { position: 1.0; color: Theme.accentLight }
        }
    }
    Row {
        id: replayRow
        anchors.centerIn: parent
        spacing: 8
        Icon {
            anchors.verticalCenter: parent.verticalCenter
            name: "replay"
            size: 20
            color: Theme.labelOnAccent
        }
        Text {
            textFormat: Text.PlainText
            anchors.verticalCenter: parent.verticalCenter
            text: replay.label
            color: Theme.labelOnAccent
            font.family: Theme.fontFamily
            font.pixelSize: Theme.replayTextSize
            font.bold: true
        }
    }
    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: replay.tapped()
    }
}
