pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Shapes
import Veltrix

// The round play/pause button; its symbol morphs between the play triangle and the
// pause bars.
Item {
    id: pb
    property bool playing
    property string badge
    property bool showBadge: false
    // 0 shows the play triangle, 1 the pause bars.
    property real morph: 0
    readonly property bool hovered: pbArea.containsMouse
    signal tapped

    function runMorph() {
        morphAnim.stop();
        morphAnim.to = playing ? 1 : 0;
        morphAnim.duration = Math.max(1, Math.round(Theme.playMorphDuration * Math.abs(morphAnim.to - morph)));
        morphAnim.start();
    }
    onPlayingChanged: runMorph()
    Component.onCompleted: if (playing) runMorph()

    NumberAnimation {
        id: morphAnim
        target: pb
        property: "morph"
        easing.type: Easing.InOutQuad
    }

    implicitWidth: 48
    implicitHeight: 48

    SoftGlow {
        anchors.fill: parent
        glowRadius: 8
        spread: 0.2
        cornerRadius: width / 2 + glowRadius
        color: Theme.accentGlow
        opacity: pb.hovered ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: Theme.hoverMs } }
    }
    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: Theme.playIdle
    }
    Rectangle {
        anchors.fill: parent
        radius: width / 2
        opacity: pb.hovered ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: Theme.hoverMs } }
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0.0; color: Theme.accent }
            GradientStop { position: 1.0; color: Theme.accentLight }
        }
    }

    // Drawn on a 24 px grid: the triangle's two halves become the two bars.
    Shape {
        id: symbol
        anchors.centerIn: parent
        width: 24
        height: 24
        layer.enabled: true
        layer.samples: 4
        layer.smooth: true
        readonly property real m: pb.morph
        function lerp(a: real, b: real): real { return a + (b - a) * m; }

        ShapePath {
            fillColor: Theme.labelOnAccent
            strokeColor: Theme.labelOnAccent
            strokeWidth: 1.4
            joinStyle: ShapePath.RoundJoin
            startX: symbol.lerp(8.3, 6.6); startY: symbol.lerp(5.6, 5.5)
            PathLine { x: symbol.lerp(13.45, 9.8); y: symbol.lerp(8.8, 5.5) }
            PathLine { x: symbol.lerp(13.45, 9.8); y: symbol.lerp(15.2, 18.5) }
            PathLine { x: symbol.lerp(8.3, 6.6); y: symbol.lerp(18.4, 18.5) }
            PathLine { x: symbol.lerp(8.3, 6.6); y: symbol.lerp(5.6, 5.5) }
        }
        ShapePath {
            fillColor: Theme.labelOnAccent
            strokeColor: Theme.labelOnAccent
            strokeWidth: 1.4
            joinStyle: ShapePath.RoundJoin
            startX: symbol.lerp(13.45, 14.2); startY: symbol.lerp(8.8, 5.5)
            PathLine { x: symbol.lerp(18.6, 17.4); y: symbol.lerp(12, 5.5) }
            PathLine { x: symbol.lerp(16.025, 17.4); y: symbol.lerp(13.6, 18.5) }
            PathLine { x: symbol.lerp(13.45, 14.2); y: symbol.lerp(15.2, 18.5) }
            PathLine { x: symbol.lerp(13.45, 14.2); y: symbol.lerp(8.8, 5.5) }
        }
    }

    MouseArea {
        id: pbArea
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: pb.tapped()
    }
    KeyBadge {
        visible: pb.showBadge
        label: pb.badge
    }
}