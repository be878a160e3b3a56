import QtQuick
import Veltrix

// The control bar's glass: a translucent dark gradient with an accent border, an accent glow
// and a dark drop shadow. What is declared in it stands on the glass.
Item {
    SoftGlow {
        anchors.fill: parent
        anchors.topMargin: 10
        anchors.bottomMargin: -10
        glowRadius: 18
        spread: 0.1
        cornerRadius: Theme.glowPanelRadius + glowRadius
        color: Theme.panelShadow
    }
    SoftGlow {
        anchors.fill: parent
        anchors.margins: 6
        glowRadius: 22
        spread: 0.15
        cornerRadius: Theme.glowPanelRadius - 6 + glowRadius
        color: Theme.accentTint
    }
    Rectangle {
        anchors.fill: parent
        radius: Theme.glowPanelRadius
        gradient: Gradient {
            GradientStop { position: 0.0; color: Theme.panelGlassTop }
            GradientStop { position: 1.0; color: Theme.panelGlassBottom }
        }
        border.width: 1
        border.color: Theme.accentLine
    }
}
