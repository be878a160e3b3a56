import QtQuick
import Veltrix

// A small icon button of the playlist drawer, with a tooltip when tip is set.
IconButton {
    implicitWidth: 32
    implicitHeight: 32
    iconSize: 18
    cornerRadius: Theme.barButtonRadius
    hoverFill: Theme.hoverWash
}
