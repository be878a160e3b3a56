import QtQuick
import Veltrix

// The subtitle text the engine reports, drawn by the program: white on a dark band,
// scaled with the surface, anchored at the bottom centre.
Item {
    id: subs
    property string text
    readonly property real fontSize: Theme.subtitleSize * Math.sqrt(Math.min(1, width * height / 2073600))
    property real bottomInset: 24
    Behavior on bottomInset {
        NumberAnimation { duration: Theme.subtitleShiftMs }
    }
    Rectangle {
        visible: subs.text.length > 0
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: subs.bottomInset
        width: Math.min(label.implicitWidth, subs.width - 32) + 2 * 6
        height: label.implicitHeight + 2 * 2
        color: Theme.subtitleBand
        Text {
            id: label
            anchors.centerIn: parent
            width: Math.min(implicitWidth, subs.width - 32)
            text: subs.text
            color: Theme.overVideo
            font.pixelSize: subs.fontSize
            font.weight: Font.Normal
            lineHeight: 1.4
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
        }
    }
}
