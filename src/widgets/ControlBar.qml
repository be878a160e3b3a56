import QtQuick
import QtQuick.Controls.Basic
import Veltrix

// The buttons below are components that Loaders create on demand. Qt 6.4's Loader creates
// nothing from a component bound to its file's context (pragma ComponentBehavior: Bound), so
// the components reach the bar through its id, which the linter counts as unqualified access.
// qmllint disable unqualified

// The panel at the bottom of the player: the seek bar over one row of playback buttons.
// It shows what the screen passes in and reports every user command as a signal; the three
// transport buttons (play/pause and the 10-second seeks) talk to the playback service directly.
Item {
    id: root

    required property var service
    required property bool playing
    required property bool muted
    required property bool fullscreen
    required property bool hasMedia
    required property bool rtl
    required property bool loop
    required property bool hasNext
    required property bool hasPrev
    required property bool keyHeld
    required property real volume
    // Microseconds. Only the seek bar and its time texts read these three.
    required property real position
    required property real duration
    required property real buffered
    required property real rate
    required property list<real> rates
    // Track lists (TrackListModel) and the current tracks as plain objects {id, title,
    // language, uri}; the pseudo-tracks are left out of the lists.
    required property var audioTracks
    required property var subtitleTracks
    required property var audioTrack
    required property var subtitleTrack
    required property var l10n
    // "contain", "cover" or "fill".
    required property string fit

    signal seek(real fraction)
    signal seekStart
    signal seekEnd(real fraction)
    signal volumeRequested(real v)
    signal rateRequested(real r)
    signal toggleMute
    signal toggleFullscreen
    signal screenshot
    signal toggleLoop
    signal next
    signal prev
    signal audioTrackRequested(var track)
    signal subtitleTrackRequested(var track)
    signal loadSubtitle
    signal cycleFit
    signal toggleLock

    // The menu or panel of the bar that is open, or null; a menu that goes away with its
    // button leaves null behind.
    property Popup openMenu: null
    readonly property bool menuOpen: openMenu !== null

    // Below this width of the button row the compact row is used.
    readonly property int compactBelow: 560
    readonly property bool compact: rowArea.width < compactBelow

    function tr(key: string): string {
        return root.l10n ? root.l10n.t(key) : key;
    }

    function fitName(fit: string): string {
        if (fit === "cover")
            return tr("fitFill");
        if (fit === "fill")
            return tr("fitStretch");
        return tr("fitContain");
    }

    function fraction(part: real, whole: real): real {
        const wholeMs = Math.floor(whole / 1000);
        if (!(wholeMs > 0))
            return 0;
        return Math.max(0, Math.min(1, Math.floor(part / 1000) / wholeMs));
    }

    implicitHeight: 152
    LayoutMirroring.enabled: root.rtl
    LayoutMirroring.childrenInherit: true

    // The whole bar, shade included, shields the picture's gestures: what its controls leave
    // (a press between buttons, on a time or on the shade, a drag, the wheel) ends here.
    MouseArea {
        objectName: "controlBarShield"
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
        onWheel: wheel => wheel.accepted = true
    }

    ControlBarBackdrop {
        anchors.fill: parent
        panel: Qt.rect(panel.x, panel.y, panel.width, panel.height)
    }

    // The controls, on the backdrop's glass.
    Item {
        id: panel
        anchors.fill: parent
        anchors.leftMargin: 18
        anchors.rightMargin: 18
        anchors.topMargin: 40
        anchors.bottomMargin: 16

        Column {
            anchors.fill: parent
            anchors.leftMargin: 16
            anchors.rightMargin: 16
            anchors.topMargin: 10
            anchors.bottomMargin: 8
            spacing: 4

            SeekBar {
                id: seekBar
                objectName: "seekBar"
                width: parent.width
                rtl: root.rtl
                value: root.fraction(root.position, root.duration)
                bufferedValue: root.fraction(root.buffered, root.duration)
                duration: root.duration
                positionText: Format.fmt(root.position)
                durationText: Format.fmt(root.duration)
                onSeekStarted: root.seekStart()
                onSeekMoved: f => root.seek(f)
                onSeekEnded: f => root.seekEnd(f)
            }

            Item {
                id: rowArea
                width: parent.width
                height: 48

                // Wide row: start, middle and end groups. Only the row in use has its buttons,
                // each centred on the row.
                WideRow {
                    objectName: "wideRow"
                    visible: !root.compact
                    rtl: root.rtl
                    availableWidth: rowArea.width
                    height: rowArea.height
                    anchors.centerIn: parent
                    startItems: [
                        Loader { active: !root.compact; visible: active; y: (rowArea.height - height) / 2; sourceComponent: muteButton },
                        Loader { active: !root.compact; visible: active; y: (rowArea.height - height) / 2; sourceComponent: volumeSlider }
                    ]
                    middleItems: [
                        Loader { active: !root.compact; visible: active; y: (rowArea.height - height) / 2; sourceComponent: prevButton },
                        Loader { active: !root.compact; visible: active; y: (rowArea.height - height) / 2; sourceComponent: seekBackButton },
                        Item { width: 2; height: 1 },
                        Loader { active: !root.compact; visible: active; y: (rowArea.height - height) / 2; sourceComponent: playButton },
                        Item { width: 2; height: 1 },
                        Loader { active: !root.compact; visible: active; y: (rowArea.height - height) / 2; sourceComponent: seekForwardButton },
                        Loader { active: !root.compact; visible: active; y: (rowArea.height - height) / 2; sourceComponent: nextButton }
                    ]
                    endItems: [
                        Loader { active: !root.compact && root.hasMedia; visible: active; y: (rowArea.height - height) / 2; sourceComponent: subtitleButton },
                        Loader { active: !root.compact && root.hasMedia && root.audioTracks.count > 1; visible: active; y: (rowArea.height - height) / 2; sourceComponent: audioButton },
                        Loader { active: !root.compact; visible: active; y: (rowArea.height - height) / 2; sourceComponent: speedButton },
                        Loader { active: !root.compact; visible: active; y: (rowArea.height - height) / 2; sourceComponent: repeatButton },
                        Loader { active: !root.compact; visible: active; y: (rowArea.height - height) / 2; sourceComponent: screenshotButton },
                        Loader { active: !root.compact; visible: active; y: (rowArea.height - height) / 2; sourceComponent: fullscreenButton },
                        Loader { active: !root.compact; visible: active; y: (rowArea.height - height) / 2; sourceComponent: moreButton }
                    ]
                }

                // Compact row: fewer buttons, each with 2 px on both sides.
                Item {
                    id: compactRowItem
                    objectName: "compactRow"
                    anchors.fill: parent
                    visible: root.compact

                    Row {
                        anchors.centerIn: parent
                        height: parent.height
                        // Kept at its natural size when it fits, else shrunk as a whole.
                        scale: Math.min(1, parent.width / Math.max(1, width))
                        spacing: 4
                        leftPadding: 2
                        rightPadding: 2
                        Loader { active: root.compact; visible: active; y: (rowArea.height - height) / 2; sourceComponent: muteButton }
                        Loader { active: root.compact; visible: active; y: (rowArea.height - height) / 2; sourceComponent: prevButton }
                        Loader { active: root.compact; visible: active; y: (rowArea.height - height) / 2; sourceComponent: playButton }
                        Loader { active: root.compact; visible: active; y: (rowArea.height - height) / 2; sourceComponent: nextButton }
                        Loader { active: root.compact && root.hasMedia; visible: active; y: (rowArea.height - height) / 2; sourceComponent: subtitleButton }
                        Loader { active: root.compact && root.hasMedia && root.audioTracks.count > 1; visible: active; y: (rowArea.height - height) / 2; sourceComponent: audioButton }
                        Loader { active: root.compact; visible: active; y: (rowArea.height - height) / 2; sourceComponent: speedButton }
                        Loader { active: root.compact; visible: active; y: (rowArea.height - height) / 2; sourceComponent: fullscreenButton }
                        Loader { active: root.compact; visible: active; y: (rowArea.height - height) / 2; sourceComponent: moreButton }
                    }
                }
            }
        }
    }

    // ---- the buttons, shared by both rows ------------------------------------------------
    // Loaders create them; Qt 6.4's Loader cannot create components bound to this file's
    // context, so the file leaves its components unbound.

    Component {
        id: muteButton
        IconButton {
            objectName: "muteButton"
            iconName: root.muted ? "volume_off-fill" : root.volume >= 40 ? "volume_up-fill" : "volume_down-fill"
            tip: root.tr("mute")
            badge: "↑ ↓"
            showBadge: root.keyHeld
            onTapped: root.toggleMute()
        }
    }

    Component {
        id: volumeSlider
        VolumeSlider {
            objectName: "volumeSlider"
            level: root.muted ? 0 : Math.max(0, Math.min(100, root.volume))
            onLevelRequested: v => root.volumeRequested(v)
        }
    }

    Component {
        id: prevButton
        IconButton {
            objectName: "prevButton"
            enabled: root.hasPrev
            iconName: root.rtl ? "skip_next-fill" : "skip_previous-fill"
            tip: root.tr("previous")
            badge: "P"
            showBadge: root.keyHeld
            onTapped: root.prev()
        }
    }

    Component {
        id: seekBackButton
        IconButton {
            objectName: "seekBackButton"
            iconName: root.rtl ? "fast_forward-fill" : "fast_rewind-fill"
            tip: root.tr("seekBack")
            badge: root.rtl ? "→" : "←"
            showBadge: root.keyHeld
            onTapped: root.service.seekRelative(-10)
        }
    }

    Component {
        id: playButton
        PlayButton {
            objectName: "playButton"
            playing: root.playing
            badge: "Space"
            showBadge: root.keyHeld
            onTapped: root.service.playPause()
        }
    }

    Component {
        id: seekForwardButton
        IconButton {
            objectName: "seekForwardButton"
            iconName: root.rtl ? "fast_rewind-fill" : "fast_forward-fill"
            tip: root.tr("seekFwd")
            badge: root.rtl ? "←" : "→"
            showBadge: root.keyHeld
            onTapped: root.service.seekRelative(10)
        }
    }

    Component {
        id: nextButton
        IconButton {
            objectName: "nextButton"
            enabled: root.hasNext
            iconName: root.rtl ? "skip_previous-fill" : "skip_next-fill"
            tip: root.tr("next")
            badge: "N"
            showBadge: root.keyHeld
            onTapped: root.next()
        }
    }

    Component {
        id: subtitleButton
        IconButton {
            id: subBtn
            objectName: "subtitleButton"
            readonly property bool on: !!root.subtitleTrack && root.subtitleTrack.id !== "no"
                                       && root.subtitleTrack.id !== "auto"
            iconName: on ? "closed_caption-fill" : "closed_caption_disabled"
            active: on
            tip: root.tr("subtitles")
            badge: "V"
            showBadge: root.keyHeld
            onTapped: subMenu.toggle()

            TrackMenu {
                id: subMenu
                objectName: "subtitleMenu"
                rtl: root.rtl
                tracker: root
                withOffAndLoad: true
                offLabel: root.tr("subtitlesOff")
                loadLabel: root.tr("loadSubtitle")
                trackWord: root.tr("track")
                sourceTracks: root.subtitleTracks
                sourceCurrent: root.subtitleTrack
                onChosen: t => root.subtitleTrackRequested(t)
                onLoadChosen: root.loadSubtitle()
            }
        }
    }

    Component {
        id: audioButton
        IconButton {
            objectName: "audioButton"
            iconName: "graphic_eq"
            tip: root.tr("audioTrack")
            badge: "B"
            showBadge: root.keyHeld
            onTapped: audioMenu.toggle()

            TrackMenu {
                id: audioMenu
                objectName: "audioMenu"
                rtl: root.rtl
                tracker: root
                withOffAndLoad: false
                trackWord: root.tr("track")
                sourceTracks: root.audioTracks
                sourceCurrent: root.audioTrack
                onChosen: t => root.audioTrackRequested(t)
            }
        }
    }

    Component {
        id: speedButton
        SpeedButton {
            objectName: "speedButton"
            rate: root.rate
            rates: root.rates
            rtl: root.rtl
            tracker: root
            title: root.tr("speed")
            badge: "[ ]"
            showBadge: root.keyHeld
            onRateChosen: r => root.rateRequested(r)
        }
    }

    Component {
        id: repeatButton
        IconButton {
            objectName: "repeatButton"
            iconName: "repeat"
            active: root.loop
            tip: root.tr("loop")
            badge: "L"
            showBadge: root.keyHeld
            onTapped: root.toggleLoop()
        }
    }

    Component {
        id: screenshotButton
        IconButton {
            objectName: "screenshotButton"
            iconName: "photo_camera-fill"
            tip: root.tr("screenshot")
            badge: "S"
            showBadge: root.keyHeld
            onTapped: root.screenshot()
        }
    }

    Component {
        id: fullscreenButton
        IconButton {
            objectName: "fullscreenButton"
            iconName: root.fullscreen ? "fullscreen_exit" : "fullscreen"
            iconSize: 26
            tip: root.fullscreen ? root.tr("exitFs") : root.tr("fullscreen")
            badge: "F"
            showBadge: root.keyHeld
            onTapped: root.toggleFullscreen()
        }
    }

    Component {
        id: moreButton
        IconButton {
            objectName: "moreButton"
            iconName: "more_vert"
            tip: root.tr("more")
            onTapped: moreMenu.toggle()

            MoreMenu {
                id: moreMenu
                objectName: "moreMenu"
                rtl: root.rtl
                tracker: root
                compact: root.compact
                loop: root.loop
                fitText: root.tr("aspectRatio") + ": " + root.fitName(root.fit)
                loopLabel: root.tr("loop")
                screenshotLabel: root.tr("screenshot")
                lockLabel: root.tr("lock")
                onToggleLoop: root.toggleLoop()
                onScreenshot: root.screenshot()
                onCycleFit: root.cycleFit()
                onToggleLock: root.toggleLock()
            }
        }
    }
}
