import QtQuick
import QtQuick.Controls.Basic
import Veltrix

// The chrome's tooltip: plain text on the panel colour. The owner decides when it shows.
ToolTip {
    id: tip
    delay: Theme.controlTipDelay
    margins: 6
    contentItem: Text {
        textFormat: Text.PlainText
        text: tip.text
        color: Theme.text
        font.family: Theme.fontFamily
        font.pixelSize: Theme.tooltipTextSize
    }
    background: Rectangle {
        color: Theme.panel
        radius: Theme.tooltipRadius
        border.width: 1
        border.color: Theme.outline
    }
}
