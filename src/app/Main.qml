import QtQuick
import QtQuick.Window
import Veltrix

// The application root: one frameless window, the splash for its first moments, then the
// player screen, cross-faded. The window is sized, centred and shown by the program's entry.
Window {
    id: root

    visible: false
    color: Theme.background
    title: "Veltrix Player"
    flags: Qt.Window | Qt.FramelessWindowHint

    Item {
        id: content
        anchors.fill: parent
        LayoutMirroring.enabled: VeltrixApp.rtl
        LayoutMirroring.childrenInherit: true

        // Made at start under the opaque splash, which then fades out over it: the engine, its
        // surface and the chrome's shaders are ready by the switch, which waits for the screen.
        // Until then the screen takes no input and opens nothing.
        Loader {
            id: player
            anchors.fill: parent
            asynchronous: true
            onStatusChanged: {
                if (status === Loader.Ready || status === Loader.Error)
                    VeltrixApp.screenMade();
            }
            sourceComponent: PlayerScreen {
                initialFile: VeltrixApp.initialFile
                shown: !VeltrixApp.showSplash
            }
        }

        Loader {
            id: splash
            anchors.fill: parent
            active: VeltrixApp.showSplash || opacity > 0
            opacity: VeltrixApp.showSplash ? 1 : 0
            Behavior on opacity {
                NumberAnimation { duration: Theme.rootCrossFadeMs }
            }
            sourceComponent: SplashScreen {}
        }
    }

    // A frameless window is resized from its edges by the window manager.
    component ResizeEdge: MouseArea {
        id: edge
        required property int edges
        hoverEnabled: true
        acceptedButtons: Qt.LeftButton
        cursorShape: {
            if (edges === (Qt.LeftEdge | Qt.TopEdge) || edges === (Qt.RightEdge | Qt.BottomEdge))
                return Qt.SizeFDiagCursor;
            if (edges === (Qt.RightEdge | Qt.TopEdge) || edges === (Qt.LeftEdge | Qt.BottomEdge))
                return Qt.SizeBDiagCursor;
            if (edges === Qt.LeftEdge || edges === Qt.RightEdge)
                return Qt.SizeHorCursor;
            return Qt.SizeVerCursor;
        }
        onPressed: edge.Window.window.startSystemResize(edge.edges)
    }

    readonly property int grip: root.visibility === Window.Windowed ? 5 : 0
    ResizeEdge { edges: Qt.LeftEdge; x: 0; y: root.grip; width: root.grip; height: root.height - 2 * root.grip }
    ResizeEdge { edges: Qt.RightEdge; x: root.width - root.grip; y: root.grip; width: root.grip; height: root.height - 2 * root.grip }
    ResizeEdge { edges: Qt.TopEdge; x: root.grip; y: 0; width: root.width - 2 * root.grip; height: root.grip }
    ResizeEdge { edges: Qt.BottomEdge; x: root.grip; y: root.height - root.grip; width: root.width - 2 * root.grip; height: root.grip }
    ResizeEdge { edges: Qt.LeftEdge | Qt.TopEdge; x: 0; y: 0; width: root.grip; height: root.grip }
    ResizeEdge { edges: Qt.RightEdge | Qt.TopEdge; x: root.width - root.grip; y: 0; width: root.grip; height: root.grip }
    ResizeEdge { edges: Qt.LeftEdge | Qt.BottomEdge; x: 0; y: root.height - root.grip; width: root.grip; height: root.grip }
    ResizeEdge { edges: Qt.RightEdge | Qt.BottomEdge; x: root.width - root.grip; y: root.height - root.grip; width: root.grip; height: root.grip }
}
