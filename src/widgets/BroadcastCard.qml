pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Material.impl as MaterialImpl
import QtQuick.Shapes as Shapes
import Qt5Compat.GraphicalEffects
import Veltrix

// One announcement as a card: an optional picture, the title, the body and the link buttons,
// framed in the announcement's accent colour. It keeps no state of its own.
//
// Placed by LiveBroadcast (the timed card over the video) and by BroadcastCenter (one per
// inbox entry); the screen does not place it directly. `announcement` is one entry of the
// screen's `inbox` or its `live` value: {id, title, body, icon, accent, buttons: [{label, url}],
// secs, gap, dismissible, read}, where title, body, icon and accent may be null. A click on a
// button with an address emits openUrlRequested(url); the placing view passes it on to the
// screen's _openExternalUrl, which decides what may be opened.
//
// Rows follow the ambient reading direction (LayoutMirroring inherited from the parent).
Item {
    id: card

    required property var announcement
    // The widest the card may be: it is as wide as its content, up to this.
    property real maxWidth: 460
    // Takes the whole maxWidth whatever its content (the rows of the notification center).
    property bool fill: false

    signal openUrlRequested(string url)

    // The program's own accent, for announcements without a readable one.
    readonly property color programAccent: Theme.accent
    readonly property color accent: _hex(announcement ? announcement.accent : null)
    readonly property string titleText: textOf(announcement ? announcement.title : null)
    readonly property string bodyText: textOf(announcement ? announcement.body : null)
    readonly property var buttons: announcement && Array.isArray(announcement.buttons)
                                   ? announcement.buttons : []
    // Empty: no picture tile at all.
    readonly property string pictureSource: AnnouncementPictures.source(
                                                announcement ? announcement.icon : null)
    readonly property bool hasPicture: pictureSource.length > 0

    readonly property int padding: 18
    readonly property int tileSize: 56
    readonly property int tileGap: 14
    readonly property bool hasText: titleText.length > 0 || bodyText.length > 0
    readonly property bool hasButtons: buttonRow.drawnCount > 0
    readonly property bool hasColumn: hasText || hasButtons
    // The widest the column would be without wrapping.
    readonly property real columnNaturalWidth: Math.max(title.visible ? title.implicitWidth : 0,
                                                        body.visible ? body.implicitWidth : 0,
                                                        buttonRow.naturalWidth)
    readonly property real leadingWidth: hasPicture ? tileSize + (hasColumn ? tileGap : 0) : 0

    // The accent colour: the text's hexadecimal digits (any "#" removed) as ARGB, six digits
    // being opaque RGB; none or anything unreadable gives the program's accent.
    function _hex(accent: var): color {
        if (typeof accent !== "string")
            return programAccent;
        let digits = accent.replace(/#/g, "").trim();
        if (digits.length === 6)
            digits = "FF" + digits;
        if (!/^[0-9A-Fa-f]+$/.test(digits) || digits.length > 16)
            return programAccent;
        // A colour keeps the lowest 32 bits.
        const low = digits.length > 8 ? digits.slice(digits.length - 8) : digits;
        const value = parseInt(low, 16);
        return Qt.rgba(((value >>> 16) & 0xFF) / 255, ((value >>> 8) & 0xFF) / 255,
                       (value & 0xFF) / 255, ((value >>> 24) & 0xFF) / 255);
    }

    function textOf(value: var): string {
        return typeof value === "string" ? value.trim() : "";
    }

    function withAlpha(c: color, alpha: real): color {
        return Qt.rgba(c.r, c.g, c.b, c.a * alpha);
    }

    implicitWidth: fill ? maxWidth
                        : Math.min(maxWidth, 2 * padding + leadingWidth + columnNaturalWidth)
    implicitHeight: 2 * padding + Math.max(hasPicture ? tileSize : 0, hasColumn ? column.height : 0)

    // Clicks, drags and the wheel on the card do not reach what lies under it (the video's
    // gestures).
    MouseArea {
        objectName: "cardShield"
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
        onWheel: wheel => wheel.accepted = true
    }

    // A dark shadow under the card and a soft glow in its accent.
    SoftGlow {
        anchors.fill: parent
        anchors.topMargin: 8
        anchors.bottomMargin: -8
        glowRadius: Theme.cardShadowRadius
        spread: 0.1
        cornerRadius: Theme.cardRadius + glowRadius
        color: Theme.cardShadow
    }
    SoftGlow {
        anchors.fill: parent
        glowRadius: Theme.cardGlowRadius
        spread: 0.05
        cornerRadius: Theme.cardRadius + glowRadius
        color: card.withAlpha(card.accent, 0.2)
    }

    // The background: a dark diagonal gradient in the card's rounded outline.
    Shapes.Shape {
        id: background
        anchors.fill: parent
        layer.enabled: true
        layer.samples: 4
        layer.smooth: true
        readonly property real r: Math.min(Theme.cardRadius, width / 2, height / 2)

        Shapes.ShapePath {
            strokeWidth: -1
            fillGradient: Shapes.LinearGradient {
                x1: 0
                y1: 0
                x2: background.width
                y2: background.height
                GradientStop { position: 0.0; color: Theme.cardTop }
                GradientStop { position: 1.0; color: Theme.cardBottom }
            }
            startX: background.r
            startY: 0
            PathLine { x: background.width - background.r; y: 0 }
            PathArc { x: background.width; y: background.r; radiusX: background.r; radiusY: background.r }
            PathLine { x: background.width; y: background.height - background.r }
            PathArc { x: background.width - background.r; y: background.height; radiusX: background.r; radiusY: background.r }
            PathLine { x: background.r; y: background.height }
            PathArc { x: 0; y: background.height - background.r; radiusX: background.r; radiusY: background.r }
            PathLine { x: 0; y: background.r }
            PathArc { x: background.r; y: 0; radiusX: background.r; radiusY: background.r }
        }
    }
    Rectangle {
        objectName: "cardFrame"
        anchors.fill: parent
        radius: Theme.cardRadius
        color: Theme.noFill
        border.width: 1.5
        border.color: card.withAlpha(card.accent, 0.4)
    }

    Row {
        x: card.padding
        y: card.padding
        width: card.width - 2 * card.padding
        spacing: card.hasColumn ? card.tileGap : 0

        Item {
            id: tile
            objectName: "pictureTile"
            visible: card.hasPicture
            width: card.tileSize
            height: card.tileSize

            SoftGlow {
                anchors.fill: parent
                glowRadius: Theme.pictureGlowRadius
                spread: 0.15
                cornerRadius: Theme.pictureTileRadius + glowRadius
                color: card.withAlpha(card.accent, 0.3)
            }
            // Opaque, so that a picture that never arrives leaves a plain dark tile.
            Rectangle {
                anchors.fill: parent
                radius: Theme.pictureTileRadius
                color: Theme.pictureTileFill
            }
            Image {
                id: picture
                objectName: "picture"
                anchors.fill: parent
                source: card.pictureSource
                // Twice the tile, for screens that scale by two.
                sourceSize.width: 2 * card.tileSize
                sourceSize.height: 2 * card.tileSize
                fillMode: Image.PreserveAspectCrop
                asynchronous: true
                smooth: true
                visible: false
            }
            Rectangle {
                id: tileMask
                anchors.fill: parent
                radius: Theme.pictureTileRadius
                visible: false
            }
            OpacityMask {
                anchors.fill: parent
                source: picture
                maskSource: tileMask
                visible: picture.status === Image.Ready
            }
            Rectangle {
                anchors.fill: parent
                radius: Theme.pictureTileRadius
                color: Theme.noFill
                border.width: 1
                border.color: Theme.pictureTileBorder
            }
        }

        Column {
            id: column
            visible: card.hasColumn
            width: Math.max(0, parent.width - card.leadingWidth)

            Text {
                id: title
                objectName: "cardTitle"
                visible: text.length > 0
                width: column.width
                text: card.titleText
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignLeft
                color: Theme.cardTitle
                font.family: Theme.fontFamily
                font.pixelSize: Theme.cardTitleSize
                font.weight: Font.ExtraBold
                lineHeight: 1.3
            }
            Item {
                width: 1
                height: 6
                visible: title.visible && body.visible
            }
            Text {
                id: body
                objectName: "cardBody"
                visible: text.length > 0
                width: column.width
                text: card.bodyText
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignLeft
                color: Theme.cardBody
                font.family: Theme.fontFamily
                font.pixelSize: Theme.cardBodySize
                lineHeight: 1.5
            }
            Item {
                width: 1
                height: 14
                visible: card.hasText && card.hasButtons
            }
            Flow {
                id: buttonRow
                objectName: "cardButtons"
                visible: card.hasButtons
                width: column.width
                spacing: 9

                // The buttons drawn (those with a label) and their width side by side.
                property int drawnCount: 0
                property real naturalWidth: 0
                function measure() {
                    let count = 0;
                    let total = 0;
                    for (let i = 0; i < buttonRepeater.count; ++i) {
                        const b = buttonRepeater.itemAt(i);
                        if (b && b.implicitWidth > 0) {
                            total += (count > 0 ? spacing : 0) + b.implicitWidth;
                            ++count;
                        }
                    }
                    drawnCount = count;
                    naturalWidth = total;
                }

                Repeater {
                    id: buttonRepeater
                    model: card.buttons
                    onItemAdded: buttonRow.measure()
                    onItemRemoved: buttonRow.measure()

                    // One link button. Without a label it is not drawn at all; without an
                    // address it is drawn and does nothing. The first is filled with the accent.
                    IconButton {
                        id: button
                        objectName: "cardButton"
                        required property var modelData
                        required property int index
                        readonly property string url: typeof modelData.url === "string" ? modelData.url : ""
                        readonly property bool primary: index === 0
                        readonly property color accent: card.accent
                        readonly property bool drawn: label.length > 0

                        visible: drawn
                        label: typeof modelData.label === "string" ? modelData.label : ""
                        labelColor: primary ? Theme.labelOnAccent : accent
                        labelSize: Theme.cardButtonSize
                        labelWeight: Font.Bold
                        horizontalPadding: 17
                        verticalPadding: 9
                        implicitWidth: drawn ? contentWidth + 2 * horizontalPadding : 0
                        implicitHeight: drawn ? contentHeight + 2 * verticalPadding : 0
                        fillObjectName: "cardButtonPill"
                        cornerRadius: Math.min(Theme.cardButtonRadius, height / 2)
                        restFill: primary ? accent : Theme.cardButtonFill
                        hoverFill: restFill
                        fillGradient: primary ? pillGradient : null
                        borderWidth: primary ? 0 : 1
                        borderColor: Qt.rgba(accent.r, accent.g, accent.b, accent.a * 0.6)
                        // Also called while the card is being taken down.
                        onImplicitWidthChanged: if (buttonRow) buttonRow.measure()
                        onTapped: {
                            if (button.url.length > 0)
                                card.openUrlRequested(button.url);
                        }

                        Gradient {
                            id: pillGradient
                            orientation: Gradient.Horizontal
                            GradientStop { position: 0.0; color: button.accent }
                            GradientStop {
                                position: 1.0
                                color: Qt.rgba(button.accent.r, button.accent.g, button.accent.b,
                                               button.accent.a * 0.8)
                            }
                        }
                        SoftGlow {
                            visible: button.primary
                            z: -2
                            anchors.fill: parent
                            glowRadius: Theme.cardButtonGlowRadius
                            spread: 0.15
                            cornerRadius: height / 2 + glowRadius
                            color: Qt.rgba(button.accent.r, button.accent.g, button.accent.b, 0.35)
                        }
                        MaterialImpl.Ripple {
                            z: -1
                            anchors.fill: parent
                            clipRadius: button.cornerRadius
                            pressed: button.pressed
                            anchor: button
                            active: button.pressed || button.hovered
                            color: button.primary ? Theme.cardButtonRipple
                                                  : Qt.rgba(button.accent.r, button.accent.g, button.accent.b, 0.2)
                        }
                    }
                }
            }
        }
    }

}
