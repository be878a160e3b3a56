import QtQuick
import Veltrix

// The one control left while the screen is locked: it unlocks. A round button that keeps its
// fill and ring over the picture.
IconButton {
    width: 52
    height: 52
    iconName: "lock-fill"
    iconSize: 24
    cornerRadius: width / 2
    restFill: Theme.lockFill
    hoverFill: Theme.lockFill
    borderWidth: 1
    borderColor: Theme.lockBorder
    idleIconColor: Theme.overVideo
    hoverIconColor: Theme.overVideo
    showTip: false
}
