import QtQuick
import QtQuick.Controls
import Veltrix

// Qt 6.4's Loader creates nothing from a component bound to its file's context (pragma
// ComponentBehavior: Bound), so the components of the Loaders below reach the layer through
// its id, which the linter counts as unqualified access.
// qmllint disable unqualified

// The back layer of the player screen: the picture with the subtitles, the gestures on it,
// the drop target for files from the file manager and, while nothing is open, the start
// screen. It takes the screen's state and the room the bars leave.
Rectangle {
    id: videoLayer

    required property PlayerScreenState st
    // Where the start screen's centre stands: clear of the title bar and the control bar.
    property real topInset: 0
    property real bottomInset: 0
    // How far the subtitles stand above the bottom edge.
    property real subtitleInset: 24
    property string dropHint
    // What a screenshot of the screen captures: the picture and the subtitles.
    readonly property Item captureItem: captureBoundary

    color: videoLayer.st.hasMedia ? Theme.noFill : Theme.videoBackground

    // Files dragged in from the file manager while something plays.
    DropArea {
        objectName: "screenDropArea"
        anchors.fill: parent
        keys: ["text/uri-list"]
        onEntered: videoLayer.st.setDragOver(true)
        onExited: videoLayer.st.setDragOver(false)
        onDropped: drop => {
            drop.accept(Qt.CopyAction);
            videoLayer.st.openDropped(drop.urls);
        }
    }

    // Always present, so the engine's output exists before the first file loads; hidden
    // under the drop overlay until then.
    Item {
        id: captureBoundary
        anchors.fill: parent

        MpvVideoItem {
            id: video
            anchors.fill: parent
            controller: videoLayer.st.videoController
            fit: videoLayer.st.fit
        }

        SubtitleText {
            anchors.fill: parent
            text: videoLayer.st.videoController ? videoLayer.st.videoController.subtitleText : ""
            bottomInset: videoLayer.subtitleInset
        }
    }

    Rectangle {
        objectName: "dragBorder"
        anchors.fill: parent
        visible: videoLayer.st.dragOver && videoLayer.st.hasMedia && !videoLayer.st.reloading
        color: Theme.noFill
        border.width: 3
        border.color: Theme.dropHighlight
    }

    GestureSurface {
        id: gestures
        objectName: "gestureSurface"
        anchors.fill: parent
        onTap: videoLayer.st._onVideoTap(width, height)
        onDoubleTapDown: (x, y) => videoLayer.st.onVideoDoubleTapDown(x, y)
        onDoubleTap: videoLayer.st._onVideoDoubleTap(width, height)
        onPanStart: (x, y) => videoLayer.st._onVideoPanStart(x, y, width, height)
        onPanUpdate: (x, y) => videoLayer.st._onVideoPanUpdate(x, y, width, height)
        onPanEnd: videoLayer.st._onVideoPanEnd()
        onLongPressStart: x => videoLayer.st._onVideoLongPressStart(x, width)
        onLongPressMoveUpdate: x => videoLayer.st._onVideoLongPressMoveUpdate(x, width)
        onLongPressEnd: videoLayer.st._onVideoLongPressEnd()
    }

    Rectangle {
        anchors.fill: parent
        visible: videoLayer.st.reloading
        color: Theme.videoBackground
        BusyIndicator {
            anchors.centerIn: parent
            running: videoLayer.st.reloading
            palette.dark: Theme.accent
        }
    }

    // The start screen while nothing is open; it takes the drops and clicks on its
    // centre itself, the rest of it leaves the picture's gestures working.
    Loader {
        anchors.fill: parent
        active: !videoLayer.st.hasMedia && !videoLayer.st.reloading
        sourceComponent: Component {
            DropOverlay {
                objectName: "dropOverlay"
                topInset: videoLayer.topInset
                bottomInset: videoLayer.bottomInset
                hint: videoLayer.dropHint
                onOpen: path => videoLayer.st.openFile(path)
            }
        }
    }
}
