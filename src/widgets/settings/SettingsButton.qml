import QtQuick
import Veltrix

// A button of the settings dialog: an icon and a label on a raised fill; the primary one is
// filled with the accent.
IconButton {
    id: button

    property bool primary: false
    readonly property color ink: primary ? Theme.labelOnAccent : Theme.text

    iconSize: 15
    idleIconColor: ink
    hoverIconColor: ink
    labelColor: ink
    labelSize: Theme.smallButtonSize
    labelWeight: Font.DemiBold
    horizontalPadding: 12
    verticalPadding: 10
    cornerRadius: Theme.smallButtonRadius
    restFill: Theme.smallButtonFill
    hoverFill: Theme.smallButtonHover
    borderWidth: 1
    borderColor: primary ? Theme.smallButtonEdge : Theme.outline
    fillGradient: primary ? accentGradient : null
    hoverFillOpacity: primary ? 0.9 : 1

    Gradient {
        id: accentGradient
        orientation: Gradient.Horizontal
        GradientStop { position: 0.0; color: Theme.accent }
        GradientStop { position: 1.0; color: Theme.accentLight }
    }
}
