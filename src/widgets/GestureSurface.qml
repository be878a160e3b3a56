import QtQuick

// Turns the presses on the picture into exactly one gesture per press: a tap, a double tap, a
// drag or a long press, with the platform's double-click interval, press-and-hold time and drag
// distance. A tap is reported only once the double-click interval has passed without a second
// press. Touch arrives here as the mouse events Qt makes from it.
MouseArea {
    id: surface

    signal tap
    // The second press of a double tap went down here.
    signal doubleTapDown(real x, real y)
    signal doubleTap
    signal panStart(real x, real y)
    signal panUpdate(real x, real y)
    signal panEnd
    signal longPressStart(real x)
    signal longPressMoveUpdate(real x)
    signal longPressEnd

    // What the current press has become.
    readonly property string mode: d.mode
    // A second press this far from the first starts a new sequence instead of a double tap.
    property real doubleTapSlop: 100

    acceptedButtons: Qt.LeftButton
    preventStealing: true

    QtObject {
        id: d
        // "" (no press), "press" (undecided), "second" (second press of a double tap),
        // "drag" or "long".
        property string mode: ""
        property point pressPoint
        // Where the first press of a possible double tap went up.
        property point tapPoint
        // The platform's timings and distance (its style hints carry no QML type information).
        // qmllint disable
        readonly property real far: Qt.styleHints.startDragDistance
        readonly property int doubleClickMs: Qt.styleHints.mouseDoubleClickInterval
        readonly property int holdMs: Qt.styleHints.mousePressAndHoldInterval
        // qmllint enable

        function movedFar(x: real, y: real): bool {
            return Math.abs(x - pressPoint.x) > far || Math.abs(y - pressPoint.y) > far;
        }

        // The first tap is settled as a single tap.
        function flushTap() {
            if (tapTimer.running) {
                tapTimer.stop();
                surface.tap();
            }
        }

        function beginDrag(x: real, y: real) {
            holdTimer.stop();
            mode = "drag";
            surface.panStart(pressPoint.x, pressPoint.y);
            surface.panUpdate(x, y);
        }

        function finish() {
            holdTimer.stop();
            const was = mode;
            mode = "";
            if (was === "drag")
                surface.panEnd();
            else if (was === "long")
                surface.longPressEnd();
        }
    }

    // Fires when the double-click interval after a first tap has passed alone. Timers run on
    // the animation clock, which steps a frame at a time and runs ahead of the wall clock when
    // frames come close together: what is left of the interval is waited out.
    Timer {
        id: tapTimer
        property double startedAt: 0
        function begin() {
            startedAt = Date.now();
            interval = d.doubleClickMs;
            restart();
        }
        onTriggered: {
            // A wall clock set back meanwhile makes it wait one interval more, not longer.
            const rest = Math.min(d.doubleClickMs, d.doubleClickMs - (Date.now() - startedAt));
            if (rest > 0) {
                interval = rest;
                start();
                return;
            }
            surface.tap();
        }
    }

    Timer {
        id: holdTimer
        interval: d.holdMs
        onTriggered: {
            if (d.mode !== "press" && d.mode !== "second")
                return;
            // A held second press is no double tap; the first press stays a tap.
            if (d.mode === "second")
                surface.tap();
            d.mode = "long";
            surface.longPressStart(d.pressPoint.x);
        }
    }

    onPressed: mouse => {
        d.pressPoint = Qt.point(mouse.x, mouse.y);
        if (tapTimer.running) {
            const near = Math.abs(mouse.x - d.tapPoint.x) <= surface.doubleTapSlop
                         && Math.abs(mouse.y - d.tapPoint.y) <= surface.doubleTapSlop;
            if (near) {
                tapTimer.stop();
                d.mode = "second";
                surface.doubleTapDown(mouse.x, mouse.y);
            } else {
                d.flushTap();
                d.mode = "press";
            }
        } else {
            d.mode = "press";
        }
        holdTimer.restart();
    }

    onPositionChanged: mouse => {
        if (d.mode === "press" || d.mode === "second") {
            if (d.movedFar(mouse.x, mouse.y)) {
                // A second press that travels is a drag; the first press was a tap.
                if (d.mode === "second")
                    surface.tap();
                d.beginDrag(mouse.x, mouse.y);
            }
        } else if (d.mode === "drag") {
            surface.panUpdate(mouse.x, mouse.y);
        } else if (d.mode === "long") {
            surface.longPressMoveUpdate(mouse.x);
        }
    }

    onReleased: mouse => {
        if (d.mode === "press") {
            holdTimer.stop();
            d.mode = "";
            d.tapPoint = Qt.point(mouse.x, mouse.y);
            tapTimer.begin();
        } else if (d.mode === "second") {
            holdTimer.stop();
            d.mode = "";
            surface.doubleTap();
        } else {
            d.finish();
        }
    }

    onCanceled: {
        // Someone else took the pointer: a pending first tap still counts, the rest ends.
        if (d.mode === "second")
            surface.tap();
        d.finish();
    }

    // Hidden or disabled mid-gesture: end what is running so nothing stays half done.
    onEnabledChanged: if (!enabled) d.finish()
    onVisibleChanged: if (!visible) d.finish()
}
