import QtQuick
import Veltrix
import "../support/qml"

// One frame of the player with one of its panels for the gallery: the playlist drawer over the
// dimmed picture, or the settings or shortcuts dialog. The gallery runner sets the properties
// below before each shot.
Rectangle {
    id: scene

    property string lang: "en"
    // "drawer", "settings" or "shortcuts".
    property string view: ""
    property list<string> playlist
    property string currentPath: ""
    property var progress: ({})
    property string shotDir: "/home/user/Pictures/Veltrix Player"
    property bool hwAccel: false
    property bool engineBusy: false
    // The program's localizations when the runner provides them, else the stand-in below.
    property QtObject appL10n: null
    readonly property var l10n: appL10n ? appL10n : stubL10n
    readonly property bool rtl: lang === "ar"

    color: "#0D0D1A"

    onViewChanged: {
        if (view === "settings")
            settings.open();
        else if (view === "shortcuts")
            shortcuts.open();
    }

    // A stand-in for the picture.
    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0.0; color: "#1B3A5C" }
            GradientStop { position: 0.55; color: "#3B2C4F" }
            GradientStop { position: 1.0; color: "#7A4A2A" }
        }
    }
    Rectangle {
        x: parent.width * 0.62
        y: parent.height * 0.15
        width: parent.height * 0.7
        height: width
        radius: width / 2
        color: "#E0B070"
        opacity: 0.55
    }

    StubL10n {
        id: stubL10n
        lang: scene.lang
    }

    // The drawer as the screen places it: over a dimmed picture at the reading-start edge.
    Rectangle {
        anchors.fill: parent
        visible: scene.view === "drawer"
        color: "#73000000"
    }
    PlaylistModel {
        id: playlistModel
    }
    onPlaylistChanged: playlistModel.setPaths(scene.playlist)
    onProgressChanged: playlistModel.setProgressMap(scene.progress)
    PlaylistDrawer {
        id: drawer
        objectName: "drawer"
        visible: scene.view === "drawer"
        width: Math.min(330, scene.width * 0.85)
        height: scene.height
        x: scene.rtl ? scene.width - width : 0
        playlist: playlistModel
        currentPath: scene.currentPath
        l10n: scene.l10n
        rtl: scene.rtl
    }

    SettingsDialog {
        id: settings
        l10n: scene.l10n
        rtl: scene.rtl
        shotDir: scene.shotDir
        hwAccel: scene.hwAccel
        engineBusy: scene.engineBusy
    }
    ShortcutsDialog {
        id: shortcuts
        l10n: scene.l10n
        rtl: scene.rtl
    }
}
