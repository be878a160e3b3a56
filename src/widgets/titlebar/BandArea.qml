import QtQuick

// A mouse area on the title band: a press that travels past the platform's drag distance is
// handed on as `dragged` (the window manager then moves the window), and then is no tap.
MouseArea {
    id: band

    property point pressPoint
    property bool moved: false
    signal tap
    signal dragged

    onPressed: mouse => {
        pressPoint = Qt.point(mouse.x, mouse.y);
        moved = false;
    }
    onPositionChanged: mouse => {
        if (!pressed || moved)
            return;
        const far = Qt.styleHints.startDragDistance;
        if (Math.abs(mouse.x - pressPoint.x) > far || Math.abs(mouse.y - pressPoint.y) > far) {
            moved = true;
            band.dragged();
        }
    }
    onClicked: if (!moved) band.tap()
}
