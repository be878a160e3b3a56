import QtQuick
import Veltrix
import "../support/qml"

// One frame of the player for the gallery: a stand-in picture, the control bar at the bottom
// edge and the toast layer. The gallery runner sets the properties below before each shot.
Rectangle {
    id: scene

    property string lang: "en"
    property bool playing: true
    property bool keyHeld: false
    property bool hasMedia: true
    property bool muted: false
    property bool loop: false
    property bool fullscreen: false
    property real rate: 1.0
    property real volume: 80
    property bool twoAudioTracks: true
    property bool subtitleOn: true
    // The program's localizations when the runner provides them, else the stand-in below.
    property QtObject appL10n: null

    function toast(message: string, success: bool, rtl: bool) {
        toasts.show(message, success, rtl);
    }

    color: "#0D0D1A"
    LayoutMirroring.enabled: lang === "ar"
    LayoutMirroring.childrenInherit: true

    // A stand-in for the picture so that the panel's translucency shows.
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
    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: parent.height * 0.35
        color: "#14202A"
        opacity: 0.8
    }

    StubL10n {
        id: l10n
        lang: scene.lang
    }
    FakeService {
        id: service
    }

    TrackListModel {
        id: audioTrackList
    }
    TrackListModel {
        id: subtitleTrackList
        Component.onCompleted: setList([{ id: "1", title: "Director's commentary", language: "eng", uri: false },
                                        { id: "2", title: "", language: "fre", uri: false },
                                        { id: "3", title: "", language: "", uri: false }])
    }
    function fillAudioTracks() {
        audioTrackList.setList(scene.twoAudioTracks
                               ? [{ id: "1", title: "Stereo", language: "eng", uri: false },
                                  { id: "2", title: "", language: "", uri: false }]
                               : [{ id: "1", title: "", language: "eng", uri: false }]);
    }
    onTwoAudioTracksChanged: fillAudioTracks()
    Component.onCompleted: fillAudioTracks()

    ControlBar {
        id: bar
        objectName: "controlBar"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom

        service: service
        playing: scene.playing
        muted: scene.muted
        fullscreen: scene.fullscreen
        hasMedia: scene.hasMedia
        rtl: scene.lang === "ar"
        loop: scene.loop
        hasNext: true
        hasPrev: false
        keyHeld: scene.keyHeld
        volume: scene.volume
        position: scene.hasMedia ? 754000000 : 0
        duration: scene.hasMedia ? 2843000000 : 0
        buffered: scene.hasMedia ? 1120000000 : 0
        rate: scene.rate
        rates: [0.5, 1.0, 1.5, 2.0, 3.0]
        audioTracks: audioTrackList
        subtitleTracks: subtitleTrackList
        audioTrack: ({ id: "1", title: "Stereo", language: "eng", uri: false })
        subtitleTrack: scene.subtitleOn ? ({ id: "1", title: "", language: "eng", uri: false })
                                        : ({ id: "no", title: "", language: "", uri: false })
        l10n: scene.appL10n ? scene.appL10n : l10n
        fit: "contain"
    }

    AppToast {
        id: toasts
        objectName: "toasts"
    }
}
