import QtQuick
import Veltrix

// What the control bar's controls stand on: a shade over the whole bar, so that it reads on
// bright video, and the panel's glass (a translucent dark gradient with an accent border) with
// an accent glow and a dark drop shadow round it. None of it changes while the video plays,
// yet over the picture each of these four overlapping layers would be blended again for every
// frame; they are drawn once into one image that reaches as far as the glows do (an item
// layer, drawn again only when the bar's size changes), and a frame blends that one image.
Item {
    id: root

    // The glass, in the bar's coordinates.
    required property rect panel

    // The image's extent round the bar: the bar itself and the glows' reach, in whole pixels.
    readonly property int imageLeft: Math.floor(Math.min(0, root.panel.x + shadow.x - shadow.reach,
                                                    root.panel.x + accent.x - accent.reach))
    readonly property int imageTop: Math.floor(Math.min(0, root.panel.y + shadow.y - shadow.reach,
                                                   root.panel.y + accent.y - accent.reach))
    readonly property int imageRight: Math.ceil(Math.max(root.width,
            root.panel.x + shadow.x + shadow.width + shadow.reach,
            root.panel.x + accent.x + accent.width + accent.reach))
    readonly property int imageBottom: Math.ceil(Math.max(root.height,
            root.panel.y + shadow.y + shadow.height + shadow.reach,
            root.panel.y + accent.y + accent.height + accent.reach))

    Item {
        objectName: "controlBarBackdropImage"
        x: root.imageLeft
        y: root.imageTop
        width: root.imageRight - root.imageLeft
        height: root.imageBottom - root.imageTop
        layer.enabled: true

        Rectangle {
            x: -root.imageLeft
            y: -root.imageTop
            width: root.width
            height: root.height
            gradient: Gradient {
                GradientStop { position: 0.0; color: Theme.barShadeTop }
                GradientStop { position: 1.0; color: Theme.barShadeBottom }
            }
        }

        Item {
            x: root.panel.x - root.imageLeft
            y: root.panel.y - root.imageTop
            width: root.panel.width
            height: root.panel.height

            SoftGlow {
                id: shadow
                anchors.fill: parent
                anchors.topMargin: 10
                anchors.bottomMargin: -10
                glowRadius: 18
                spread: 0.1
                cornerRadius: Theme.glowPanelRadius + glowRadius
                color: Theme.panelShadow
            }
            SoftGlow {
                id: accent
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
    }
}
