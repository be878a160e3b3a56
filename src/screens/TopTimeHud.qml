import QtQuick
import Qt5Compat.GraphicalEffects
import Veltrix

// The large time under the title bar while seeking by gesture or playing fast.
Item {
    id: time
    // Shown alone when set.
    property string flash
    // -1 backward, +1 forward, 0 none.
    property int fastDir
    // Microseconds.
    property real position

    enabled: false
    width: timeRow.width
    height: timeRow.height

    DropShadow {
        anchors.fill: timeRow
        source: timeRow
        horizontalOffset: 0
        verticalOffset: 2
        radius: Theme.textShadowRadius
        samples: 17
        color: Theme.textShadow
    }
    Row {
        id: timeRow
        spacing: 10
        // Times read left to right in every language.
        LayoutMirroring.enabled: false
        Text {
            objectName: "timePrefix"
            textFormat: Text.PlainText
            visible: time.flash.length === 0
            text: time.fastDir < 0 ? "««" : "»»"
            color: Theme.accent
            font.family: Theme.fontFamily
            font.pixelSize: Theme.topTimeSize
            font.bold: true
        }
        Text {
            objectName: "timeText"
            textFormat: Text.PlainText
            text: time.flash.length > 0 ? time.flash : Format.fmt(time.position)
            color: Theme.overVideo
            font.family: Theme.fontFamily
            font.pixelSize: Theme.topTimeSize
            font.bold: true
        }
    }
}
