pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Veltrix

// The one screen of the program. Its state object owns everything; the layers below only
// show values and call commands.
FocusScope {
    id: screen

    required property string initialFile

    readonly property bool rtl: VeltrixApp.rtl
    readonly property var l10n: VeltrixApp.l10n
    readonly property alias state: st

    focus: true
    LayoutMirroring.enabled: rtl
    LayoutMirroring.childrenInherit: true

    PlayerScreenState {
        id: st
        initialFile: screen.initialFile
        window: screen.Window.window
        captureItem: captureBoundary
    }

    Component.onDestruction: st.dispose()

    Keys.onPressed: event => {
        event.accepted = st._handleKey(event.key, event.isAutoRepeat ? 1 : 0,
                                       (event.modifiers & Qt.ControlModifier) !== 0);
    }
    Keys.onReleased: event => {
        if (!event.isAutoRepeat)
            event.accepted = st._handleKey(event.key, 2, (event.modifiers & Qt.ControlModifier) !== 0);
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.background
    }

    // ---- layer 1: the video, the spinner or the drop hint ----------------------------------
    Rectangle {
        id: videoLayer
        anchors.fill: parent
        color: "black"

        // Always present, so the engine's output exists before the first file loads; hidden
        // under the drop hint until then.
        Item {
            id: captureBoundary
            anchors.fill: parent

            MpvVideoItem {
                id: video
                anchors.fill: parent
                controller: st.videoController
                fit: st.fit
                playing: st.playing
            }

            SubtitleText {
                anchors.fill: parent
                text: st.videoController ? st.videoController.subtitleText : ""
                // Lines stay clear of the control bar while it is in view.
                bottomInset: controlBarSlot.offset === 0 ? controlBarSlot.height - 16 : 24
            }
        }

        Rectangle {
            anchors.fill: parent
            visible: st.dragOver && st.hasMedia && !st.reloading
            color: "transparent"
            border.width: 3
            border.color: Qt.rgba(Theme.accent.r, Theme.accent.g, Theme.accent.b, 0.75)
        }

        Rectangle {
            anchors.fill: parent
            visible: st.reloading
            color: "black"
            BusyIndicator {
                anchors.centerIn: parent
                running: st.reloading
                palette.dark: Theme.accent
            }
        }

        Rectangle {
            id: dropHint
            anchors.fill: parent
            visible: !st.hasMedia && !st.reloading
            color: Theme.background
            Text {
                anchors.centerIn: parent
                width: parent.width - 48
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                color: Theme.muted
                font.pixelSize: 15
                text: screen.l10n.t("dropHint")
            }
            MouseArea {
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: st.openFile("")
            }
        }

        DropArea {
            anchors.fill: parent
            keys: ["text/uri-list"]
            onEntered: st.setDragOver(true)
            onExited: st.setDragOver(false)
            onDropped: drop => {
                st.openDropped(drop.urls);
                drop.accept(Qt.CopyAction);
            }
        }
    }

    // ---- the control bar -------------------------------------------------------------------
    Item {
        id: controlBarSlot
        anchors.left: parent.left
        anchors.right: parent.right
        height: controlBar.implicitHeight
        y: parent.height - height - offset
        property real offset: (st.locked || (st.fullscreen && !st.controlsVisible)) ? -160 : 0
        Behavior on offset {
            NumberAnimation { duration: 250; easing.type: Easing.InOutQuad }
        }

        ControlBar {
            id: controlBar
            anchors.fill: parent
            service: st.service
            playing: st.playing
            muted: st.muted
            fullscreen: st.fullscreen
            hasMedia: st.hasMedia
            rtl: screen.rtl
            loop: st.loop
            hasNext: st.hasNext
            hasPrev: st.hasPrev
            keyHeld: st.keyHeld
            volume: st.volume
            position: st.position
            duration: st.duration
            buffered: st.buffered
            rate: st.rate
            rates: st.rates
            audioTracks: st.audioTracks
            subtitleTracks: st.subtitleTracks
            audioTrack: st.audioTrack
            subtitleTrack: st.subtitleTrack
            l10n: screen.l10n
            fit: st.fit
            onSeek: fraction => st._seek(fraction)
            onSeekStart: st._seekStart()
            onSeekEnd: fraction => st._seekEnd(fraction)
            onVolumeRequested: v => st._setVolume(v)
            onRateRequested: r => st._setRate(r)
            onToggleMute: st._toggleMute()
            onToggleFullscreen: st._toggleFullscreen()
            onScreenshot: st._takeScreenshot()
            onToggleLoop: st._toggleLoop()
            onNext: st._playNext()
            onPrev: st._playPrev()
            onAudioTrackRequested: track => st._setAudioTrack(track)
            onSubtitleTrackRequested: track => st._setSubtitleTrack(track)
            onLoadSubtitle: st._loadSubtitleFile()
            onCycleFit: st._cycleFit()
            onToggleLock: st._toggleLock()
        }
    }

    // ---- toasts ----------------------------------------------------------------------------
    AppToast {
        id: toasts
        anchors.fill: parent
    }
    Connections {
        target: st
        function onToastRequested(message: string, success: bool) {
            toasts.show(message, success, VeltrixApp.rtl);
        }
        function onToastDismissed() {
            toasts.dismiss();
        }
    }

    // The subtitle text the engine reports, drawn by the program: white on a dark band,
    // scaled with the surface, anchored at the bottom centre.
    component SubtitleText: Item {
        id: subs
        property string text
        readonly property real fontSize: 32 * Math.sqrt(Math.min(1, width * height / 2073600))
        property real bottomInset: 24
        Behavior on bottomInset {
            NumberAnimation { duration: 100 }
        }
        Rectangle {
            visible: subs.text.length > 0
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            anchors.bottomMargin: subs.bottomInset
            width: Math.min(label.implicitWidth, subs.width - 32) + 2 * 6
            height: label.implicitHeight + 2 * 2
            color: "#AA000000"
            Text {
                id: label
                anchors.centerIn: parent
                width: Math.min(implicitWidth, subs.width - 32)
                text: subs.text
                color: "white"
                font.pixelSize: subs.fontSize
                font.weight: Font.Normal
                lineHeight: 1.4
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
            }
        }
    }
}
