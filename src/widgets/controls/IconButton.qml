import QtQuick
import Veltrix

// The chrome's button: an icon, a label or both on a rounded square that lights up under the
// pointer, with an optional tooltip and shortcut badge. It is enabled exactly when it can be
// used; a disabled button shows the disabled colour, the arrow pointer and no hover.
Item {
    id: btn

    property string iconName
    property int iconSize: 22
    property bool mirrorIcon: false
    // Text after the icon, or alone without one; with it the button is as wide as its content
    // and the padding.
    property string label
    property color labelColor: Theme.text
    property int labelSize: Theme.bodyFontSize
    property int labelWeight: Font.Normal
    property real spacing: 6
    property real horizontalPadding: 12
    property real verticalPadding: 10
    readonly property real contentWidth: content.implicitWidth
    readonly property real contentHeight: content.implicitHeight
    // Shown in accent on the active fill (a toggle that is on, a bell with news).
    property bool active: false
    property string tip
    property int tipDelay: Theme.controlTipDelay
    property bool showTip: true
    property string badge
    property bool showBadge: false
    // Negative: the badge stands above the button; else its bottom edge this far below it.
    property real badgeBelow: -1
    property real badgeBoundWidth: 0
    property real cornerRadius: Theme.controlRadius
    property color restFill: Theme.hoverWashNone
    property color hoverFill: Theme.hoverSoft
    property color activeFill: Theme.activeFill
    property real borderWidth: 0
    property color borderColor: Theme.noFill
    // Drawn instead of the fill colours when set; a gradient fill dims to this under the pointer.
    property alias fillGradient: fill.gradient
    property real hoverFillOpacity: 1
    property color idleIconColor: Theme.muted
    property color hoverIconColor: Theme.text
    property bool handCursor: true
    // A press that travels past the drag distance is no tap but a `dragged` (the title bar
    // hands it to the window manager to move the window).
    property bool dragMoves: false
    readonly property bool hovered: area.containsMouse
    readonly property bool pressed: area.pressed
    // Names of the fill and the icon, for finding them.
    property alias fillObjectName: fill.objectName
    property alias iconObjectName: iconItem.objectName

    signal tapped
    signal dragged

    implicitWidth: label.length > 0 ? contentWidth + 2 * horizontalPadding : 38
    implicitHeight: label.length > 0 ? contentHeight + 2 * verticalPadding : 38

    Rectangle {
        id: fill
        objectName: "buttonFill"
        // Below all else; a user's decoration at the same z (a ripple) lies between the fill and
        // the icon and label.
        z: -1
        anchors.fill: parent
        radius: btn.cornerRadius
        color: btn.active ? btn.activeFill : btn.hovered && btn.enabled ? btn.hoverFill : btn.restFill
        opacity: btn.hovered && btn.enabled ? btn.hoverFillOpacity : 1
        border.width: btn.borderWidth
        border.color: btn.borderColor
        Behavior on color { ColorAnimation { duration: Theme.hoverMs } }
    }
    Row {
        id: content
        anchors.centerIn: parent
        spacing: btn.spacing

        Icon {
            id: iconItem
            objectName: "buttonIcon"
            anchors.verticalCenter: parent.verticalCenter
            visible: btn.iconName.length > 0 || btn.label.length === 0
            name: btn.iconName
            size: btn.iconSize
            mirror: btn.mirrorIcon
            color: !btn.enabled ? Theme.disabled
                 : btn.active ? Theme.accent
                 : btn.hovered ? btn.hoverIconColor : btn.idleIconColor
            Behavior on color { ColorAnimation { duration: Theme.hoverMs } }
        }
        Text {
            objectName: "buttonLabel"
            textFormat: Text.PlainText
            anchors.verticalCenter: parent.verticalCenter
            visible: btn.label.length > 0
            text: btn.label
            color: btn.enabled ? btn.labelColor : Theme.disabled
            font.family: Theme.fontFamily
            font.pixelSize: btn.labelSize
            font.weight: btn.labelWeight
        }
    }
    MouseArea {
        id: area
        property point pressPoint
        property bool travelled: false

        anchors.fill: parent
        hoverEnabled: btn.enabled
        cursorShape: btn.handCursor && btn.enabled ? Qt.PointingHandCursor : Qt.ArrowCursor
        onPressed: mouse => {
            pressPoint = Qt.point(mouse.x, mouse.y);
            travelled = false;
        }
        onPositionChanged: mouse => {
            if (!btn.dragMoves || !pressed || travelled)
                return;
            const far = Qt.styleHints.startDragDistance;
            if (Math.abs(mouse.x - pressPoint.x) > far || Math.abs(mouse.y - pressPoint.y) > far) {
                travelled = true;
                btn.dragged();
            }
        }
        onClicked: if (!travelled) btn.tapped()
    }
    Tip {
        visible: area.containsMouse && btn.showTip && btn.tip.length > 0
        delay: btn.tipDelay
        text: btn.tip
    }
    KeyBadge {
        visible: btn.showBadge && btn.badge.length > 0
        label: btn.badge
        below: btn.badgeBelow
        boundWidth: btn.badgeBoundWidth
    }
}
