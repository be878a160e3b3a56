import QtQuick
import Veltrix

// The chrome's icon button: an icon on a rounded square that lights up under the pointer, with
// an optional tooltip and shortcut badge. It is enabled exactly when it can be used; a disabled
// button shows the disabled colour, the arrow pointer and no hover.
Item {
    id: btn

    property string iconName
    property int iconSize: 22
    property bool mirrorIcon: false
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
    property color hoverFill: Theme.hoverSoft
    property color activeFill: Theme.activeFill
    property color idleIconColor: Theme.muted
    property color hoverIconColor: Theme.text
    property bool handCursor: true
    // A press that travels past the drag distance is no tap but a `dragged` (the title bar
    // hands it to the window manager to move the window).
    property bool dragMoves: false
    readonly property bool hovered: area.containsMouse
    // Names of the fill and the icon, for finding them.
    property alias fillObjectName: fill.objectName
    property alias iconObjectName: iconItem.objectName

    signal tapped
    signal dragged

    implicitWidth: 38
    implicitHeight: 38

    Rectangle {
        id: fill
        objectName: "buttonFill"
        anchors.fill: parent
        radius: btn.cornerRadius
        color: btn.active ? btn.activeFill : btn.hovered && btn.enabled ? btn.hoverFill : Theme.hoverWashNone
        Behavior on color { ColorAnimation { duration: Theme.hoverMs } }
    }
    Icon {
        id: iconItem
        objectName: "buttonIcon"
        anchors.centerIn: parent
        name: btn.iconName
        size: btn.iconSize
        mirror: btn.mirrorIcon
        color: !btn.enabled ? Theme.disabled
             : btn.active ? Theme.accent
             : btn.hovered ? btn.hoverIconColor : btn.idleIconColor
        Behavior on color { ColorAnimation { duration: Theme.hoverMs } }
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
