pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Shapes
import Veltrix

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

    // Shade behind the panel so that it reads on bright video.
    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0.0; color: "#0005050C" }
            GradientStop { position: 1.0; color: "#6605050C" }
        }
    }

    Item {
        id: panel
        anchors.fill: parent
        anchors.leftMargin: 18
        anchors.rightMargin: 18
        anchors.topMargin: 40
        anchors.bottomMargin: 16

        SoftGlow {
            anchors.fill: parent
            anchors.topMargin: 10
            anchors.bottomMargin: -10
            glowRadius: 18
            spread: 0.1
            cornerRadius: 18 + glowRadius
            color: "#77000000"
        }
        SoftGlow {
            anchors.fill: parent
            anchors.margins: 6
            glowRadius: 22
            spread: 0.15
            cornerRadius: 12 + glowRadius
            color: "#2EE94560"
        }
        Rectangle {
            anchors.fill: parent
            radius: 18
            gradient: Gradient {
                GradientStop { position: 0.0; color: "#6116162E" }
                GradientStop { position: 1.0; color: "#800D0D1A" }
            }
            border.width: 1
            border.color: "#59E94560"
        }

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

                // Wide row: start, middle and end groups. Only the row in use has its buttons.
                Item {
                    id: wide
                    objectName: "wideRow"
                    visible: !root.compact

                    readonly property real gap: 8
                    readonly property real needed: startGroup.width + middleGroup.width
                                                   + endGroup.width + 2 * gap
                    // Past the point where the groups meet, the row shrinks instead of overlapping.
                    readonly property real fitScale: Math.min(1, rowArea.width / Math.max(1, needed))

                    width: rowArea.width / fitScale
                    height: rowArea.height
                    anchors.centerIn: parent
                    scale: fitScale

                    Row {
                        id: startGroup
                        anchors.left: parent.left
                        height: parent.height
                        spacing: 6
                        Repeater { model: !root.compact ? 1 : 0; delegate: muteButton }
                        Repeater { model: !root.compact ? 1 : 0; delegate: volumeSlider }
                    }

                    Row {
                        id: middleGroup
                        objectName: "middleGroup"
                        height: parent.height
                        // Centred in the row unless a side group needs the room.
                        readonly property real startSide: (root.rtl ? endGroup.width : startGroup.width) + wide.gap
                        readonly property real endSide: wide.width - (root.rtl ? startGroup.width : endGroup.width)
                                                        - wide.gap - width
                        x: Math.max(startSide, Math.min(endSide, (wide.width - width) / 2))
                        spacing: 2
                        Repeater { model: !root.compact ? 1 : 0; delegate: prevButton }
                        Repeater { model: !root.compact ? 1 : 0; delegate: seekBackButton }
                        Item { width: 2; height: 1 }
                        Repeater { model: !root.compact ? 1 : 0; delegate: playButton }
                        Item { width: 2; height: 1 }
                        Repeater { model: !root.compact ? 1 : 0; delegate: seekForwardButton }
                        Repeater { model: !root.compact ? 1 : 0; delegate: nextButton }
                    }

                    Row {
                        id: endGroup
                        anchors.right: parent.right
                        height: parent.height
                        spacing: 2
                        Repeater { model: !root.compact && root.hasMedia ? 1 : 0; delegate: subtitleButton }
                        Repeater { model: !root.compact && root.hasMedia && root.audioTracks.count > 1 ? 1 : 0; delegate: audioButton }
                        Repeater { model: !root.compact ? 1 : 0; delegate: speedButton }
                        Repeater { model: !root.compact ? 1 : 0; delegate: repeatButton }
                        Repeater { model: !root.compact ? 1 : 0; delegate: screenshotButton }
                        Repeater { model: !root.compact ? 1 : 0; delegate: fullscreenButton }
                        Repeater { model: !root.compact ? 1 : 0; delegate: moreButton }
                    }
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
                        Repeater { model: root.compact ? 1 : 0; delegate: muteButton }
                        Repeater { model: root.compact ? 1 : 0; delegate: prevButton }
                        Repeater { model: root.compact ? 1 : 0; delegate: playButton }
                        Repeater { model: root.compact ? 1 : 0; delegate: nextButton }
                        Repeater { model: root.compact && root.hasMedia ? 1 : 0; delegate: subtitleButton }
                        Repeater { model: root.compact && root.hasMedia && root.audioTracks.count > 1 ? 1 : 0; delegate: audioButton }
                        Repeater { model: root.compact ? 1 : 0; delegate: speedButton }
                        Repeater { model: root.compact ? 1 : 0; delegate: fullscreenButton }
                        Repeater { model: root.compact ? 1 : 0; delegate: moreButton }
                    }
                }
            }
        }
    }

    // ---- the buttons, shared by both rows ------------------------------------------------

    Component {
        id: muteButton
        CtrlBtn {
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
        CtrlBtn {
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
        CtrlBtn {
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
        PlayBtn {
            objectName: "playButton"
            playing: root.playing
            badge: "Space"
            showBadge: root.keyHeld
            onTapped: root.service.playPause()
        }
    }

    Component {
        id: seekForwardButton
        CtrlBtn {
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
        CtrlBtn {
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
        CtrlBtn {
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
        CtrlBtn {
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
            title: root.tr("speed")
            badge: "[ ]"
            showBadge: root.keyHeld
            onRateChosen: r => root.rateRequested(r)
        }
    }

    Component {
        id: repeatButton
        CtrlBtn {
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
        CtrlBtn {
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
        CtrlBtn {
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
        CtrlBtn {
            objectName: "moreButton"
            iconName: "more_vert"
            tip: root.tr("more")
            onTapped: moreMenu.toggle()

            MenuFrame {
                id: moreMenu
                objectName: "moreMenu"
                rtl: root.rtl
                // Wide enough for its longest entry, within reason.
                menuWidth: Math.min(320, Math.max(200, fitEntry.implicitWidth, lockEntry.implicitWidth,
                                                  loopEntry.implicitWidth, shotEntry.implicitWidth))

                // What the menu shows is fixed when it opens.
                property bool withRowExtras: false
                property bool loopOn: false
                property string fitLabel: ""
                onAboutToShow: {
                    withRowExtras = root.compact;
                    loopOn = root.loop;
                    fitLabel = root.tr("aspectRatio") + ": " + root.fitName(root.fit);
                }

                MoreEntry {
                    id: loopEntry
                    objectName: "moreEntry_loop"
                    visible: moreMenu.withRowExtras
                    iconName: "repeat"
                    label: root.tr("loop")
                    active: moreMenu.loopOn
                    onChosen: { moreMenu.close(); root.toggleLoop(); }
                }
                MoreEntry {
                    id: shotEntry
                    objectName: "moreEntry_screenshot"
                    visible: moreMenu.withRowExtras
                    iconName: "photo_camera"
                    label: root.tr("screenshot")
                    onChosen: { moreMenu.close(); root.screenshot(); }
                }
                MoreEntry {
                    id: fitEntry
                    objectName: "moreEntry_fit"
                    iconName: "aspect_ratio"
                    label: moreMenu.fitLabel
                    onChosen: { moreMenu.close(); root.cycleFit(); }
                }
                MoreEntry {
                    id: lockEntry
                    objectName: "moreEntry_lock"
                    iconName: "lock_open"
                    label: root.tr("lock")
                    onChosen: { moreMenu.close(); root.toggleLock(); }
                }
            }
        }
    }

    // ---- private views -------------------------------------------------------------------

    // A keyboard-shortcut badge standing above the control it belongs to.
    component KeyHint: Item {
        id: hint
        objectName: "keyHint"
        property string label
        width: box.width
        height: box.height
        y: -19
        z: 10
        enabled: false

        SoftGlow {
            anchors.fill: box
            anchors.topMargin: 2
            anchors.bottomMargin: -2
            glowRadius: 4
            spread: 0.1
            cornerRadius: 5 + glowRadius
            color: "#66000000"
        }
        Rectangle {
            id: box
            width: text.implicitWidth + 12
            height: text.implicitHeight + 4
            radius: 5
            color: Theme.panel
            border.width: 1
            border.color: "#80E94560"
            Text {
                id: text
                textFormat: Text.PlainText
                anchors.centerIn: parent
                text: hint.label
                color: Theme.teal
                font.family: Theme.fontFamily
                font.pixelSize: 10
                font.bold: true
            }
        }
    }

    component Tip: ToolTip {
        id: tipPopup
        delay: 600
        margins: 6
        contentItem: Text {
            textFormat: Text.PlainText
            text: tipPopup.text
            color: Theme.text
            font.family: Theme.fontFamily
            font.pixelSize: 12
        }
        background: Rectangle {
            color: Theme.panel
            radius: 6
            border.width: 1
            border.color: Theme.outline
        }
    }

    component CtrlBtn: Item {
        id: btn
        // Centred on the row it stands in.
        y: parent ? (parent.height - height) / 2 : 0
        property string iconName
        property int iconSize: 22
        property bool active: false
        property string tip
        property string badge
        property bool showBadge: false
        readonly property bool hovered: area.containsMouse
        signal tapped

        implicitWidth: 38
        implicitHeight: 38

        Rectangle {
            anchors.fill: parent
            radius: 10
            color: btn.active ? "#24E94560" : btn.hovered && btn.enabled ? "#14FFFFFF" : "#00FFFFFF"
            Behavior on color { ColorAnimation { duration: 150 } }
        }
        Icon {
            anchors.centerIn: parent
            name: btn.iconName
            size: btn.iconSize
            color: !btn.enabled ? Theme.disabled
                 : btn.active ? Theme.accent
                 : btn.hovered ? Theme.text : Theme.muted
            Behavior on color { ColorAnimation { duration: 150 } }
        }
        MouseArea {
            id: area
            anchors.fill: parent
            hoverEnabled: btn.enabled
            cursorShape: btn.enabled ? Qt.PointingHandCursor : Qt.ArrowCursor
            onClicked: btn.tapped()
        }
        Tip {
            visible: area.containsMouse && btn.tip.length > 0
            text: btn.tip
        }
        KeyHint {
            anchors.horizontalCenter: parent.horizontalCenter
            visible: btn.showBadge && btn.badge.length > 0
            label: btn.badge
        }
    }

    // The round play/pause button; its symbol morphs between the play triangle and the
    // pause bars.
    component PlayBtn: Item {
        id: pb
        // Centred on the row it stands in.
        y: parent ? (parent.height - height) / 2 : 0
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
            morphAnim.duration = Math.max(1, Math.round(200 * Math.abs(morphAnim.to - morph)));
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
            cornerRadius: 24 + glowRadius
            color: "#66E94560"
            opacity: pb.hovered ? 1 : 0
            Behavior on opacity { NumberAnimation { duration: 150 } }
        }
        Rectangle {
            anchors.fill: parent
            radius: 24
            color: "#2A2A50"
        }
        Rectangle {
            anchors.fill: parent
            radius: 24
            opacity: pb.hovered ? 1 : 0
            Behavior on opacity { NumberAnimation { duration: 150 } }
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
                fillColor: "white"
                strokeColor: "white"
                strokeWidth: 1.4
                joinStyle: ShapePath.RoundJoin
                startX: symbol.lerp(8.3, 6.6); startY: symbol.lerp(5.6, 5.5)
                PathLine { x: symbol.lerp(13.45, 9.8); y: symbol.lerp(8.8, 5.5) }
                PathLine { x: symbol.lerp(13.45, 9.8); y: symbol.lerp(15.2, 18.5) }
                PathLine { x: symbol.lerp(8.3, 6.6); y: symbol.lerp(18.4, 18.5) }
                PathLine { x: symbol.lerp(8.3, 6.6); y: symbol.lerp(5.6, 5.5) }
            }
            ShapePath {
                fillColor: "white"
                strokeColor: "white"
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
        KeyHint {
            anchors.horizontalCenter: parent.horizontalCenter
            visible: pb.showBadge
            label: pb.badge
        }
    }

    component VolumeSlider: Slider {
        id: vs
        // Centred on the row it stands in.
        y: parent ? (parent.height - height) / 2 : 0
        property real level
        signal levelRequested(real v)

        width: 90
        height: 38
        from: 0
        to: 100
        padding: 6
        value: level
        // The arrow keys belong to the screen: they seek and set the volume there.
        focusPolicy: Qt.NoFocus
        onMoved: levelRequested(value)

        background: Item {
            x: vs.leftPadding
            y: vs.topPadding + (vs.availableHeight - height) / 2
            width: vs.availableWidth
            height: 3
            Rectangle {
                anchors.fill: parent
                radius: 1.5
                color: Theme.outline
            }
            Rectangle {
                width: vs.handle.width / 2 + vs.position * (parent.width - vs.handle.width)
                x: vs.mirrored ? parent.width - width : 0
                height: parent.height
                radius: 1.5
                color: Theme.teal
            }
        }
        handle: Rectangle {
            x: vs.leftPadding + vs.visualPosition * (vs.availableWidth - width)
            y: vs.topPadding + (vs.availableHeight - height) / 2
            width: 12
            height: 12
            radius: 6
            color: "white"
        }
        HoverHandler { cursorShape: Qt.PointingHandCursor }
    }

    // A pop-up panel framed like all menus of the bar; it opens above the control that owns it.
    component MenuFrame: Popup {
        id: frame
        property bool rtl
        property real menuWidth: 200
        property real frameRadius: 10

        function toggle() {
            if (visible)
                close();
            else
                open();
        }

        width: menuWidth
        padding: 0
        topPadding: 6
        bottomPadding: 6
        margins: 8
        // Opening from the owner's end edge, just above it.
        x: rtl ? 0 : (parent ? parent.width - width : 0)
        y: -height - 10
        // A press outside only closes the menu, also on its own button: it reaches neither
        // the picture nor another control. Nothing is dimmed.
        modal: true
        dim: false
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
        onVisibleChanged: {
            if (visible)
                root.openMenu = frame;
            else if (root.openMenu === frame)
                root.openMenu = null;
        }

        enter: Transition {
            NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 120; easing.type: Easing.OutQuad }
        }

        background: Rectangle {
            color: Theme.panel
            radius: frame.frameRadius
            border.width: 1
            border.color: "#4DE94560"
        }
        // The entries declared inside a menu are laid out in this column.
        contentItem: Column {
            LayoutMirroring.enabled: frame.rtl
            LayoutMirroring.childrenInherit: true
        }
    }

    component MoreEntry: Item {
        id: entry
        property string iconName
        property string label
        property bool active: false
        signal chosen

        width: parent ? parent.width : implicitWidth
        implicitWidth: 12 + 17 + 10 + entryText.implicitWidth + 16
        height: visible ? 42 : 0

        Rectangle {
            anchors.fill: parent
            anchors.leftMargin: 4
            anchors.rightMargin: 4
            radius: 6
            color: entryArea.containsMouse ? "#10FFFFFF" : "#00FFFFFF"
        }
        Icon {
            id: entryIcon
            anchors.left: parent.left
            anchors.leftMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            name: entry.iconName
            size: 17
            color: entry.active ? Theme.accent : Theme.muted
        }
        Text {
            id: entryText
            textFormat: Text.PlainText
            anchors.left: entryIcon.right
            anchors.leftMargin: 10
            anchors.right: parent.right
            anchors.rightMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            text: entry.label
            elide: Text.ElideRight
            horizontalAlignment: Text.AlignLeft
            color: entry.active ? Theme.accent : Theme.text
            font.family: Theme.fontFamily
            font.pixelSize: 13
        }
        MouseArea {
            id: entryArea
            anchors.fill: parent
            hoverEnabled: true
            cursorShape: Qt.PointingHandCursor
            onClicked: entry.chosen()
        }
    }

    // One entry of a track menu: a check mark slot and the track's name.
    component CheckEntry: Item {
        id: check
        property string label
        property bool ticked: false
        signal chosen

        width: parent ? parent.width : implicitWidth
        implicitWidth: 12 + 18 + 4 + checkText.implicitWidth + 16
        height: 40

        Rectangle {
            anchors.fill: parent
            anchors.leftMargin: 4
            anchors.rightMargin: 4
            radius: 6
            color: checkArea.containsMouse ? "#10FFFFFF" : "#00FFFFFF"
        }
        Item {
            id: checkSlot
            anchors.left: parent.left
            anchors.leftMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            width: 18
            height: 18
            Icon {
                anchors.centerIn: parent
                visible: check.ticked
                name: "check"
                size: 14
                color: Theme.accent
            }
        }
        Text {
            id: checkText
            textFormat: Text.PlainText
            anchors.left: checkSlot.right
            anchors.leftMargin: 4
            anchors.right: parent.right
            anchors.rightMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            text: check.label
            elide: Text.ElideRight
            horizontalAlignment: Text.AlignLeft
            color: check.ticked ? Theme.accent : Theme.text
            font.family: Theme.fontFamily
            font.pixelSize: 13
        }
        MouseArea {
            id: checkArea
            anchors.fill: parent
            hoverEnabled: true
            cursorShape: Qt.PointingHandCursor
            onClicked: check.chosen()
        }
    }

    // The subtitle or audio menu. The entries are taken from the tracks at the moment it opens.
    component TrackMenu: MenuFrame {
        id: tm
        property bool withOffAndLoad: false
        property string offLabel
        property string loadLabel
        property string trackWord
        property var sourceTracks: null
        property var sourceCurrent: null
        property var tracks: []
        property string currentId: ""
        signal chosen(var track)
        signal loadChosen

        // Wide enough for the longest entry, at most 260 px for a track entry.
        menuWidth: {
            let w = 160;
            for (let i = 0; i < entryRepeater.count; ++i) {
                const item = entryRepeater.itemAt(i);
                if (item)
                    w = Math.max(w, item.implicitWidth);
            }
            if (withOffAndLoad)
                w = Math.max(w, offEntry.implicitWidth, loadEntry.implicitWidth);
            return Math.min(260, w);
        }

        onAboutToShow: {
            tracks = sourceTracks ? sourceTracks.toList() : [];
            currentId = sourceCurrent ? String(sourceCurrent.id) : "";
        }

        CheckEntry {
            id: offEntry
            objectName: "trackEntry_off"
            visible: tm.withOffAndLoad
            height: visible ? 40 : 0
            label: tm.offLabel
            ticked: tm.currentId === "no"
            onChosen: {
                tm.close();
                tm.chosen({ id: "no", title: "", language: "", uri: false });
            }
        }
        Repeater {
            id: entryRepeater
            model: tm.tracks
            delegate: CheckEntry {
                required property var modelData
                required property int index
                objectName: "trackEntry_" + index
                label: Format.trackName(modelData.title || "", modelData.language || "", index,
                                        tm.trackWord)
                ticked: String(modelData.id) === tm.currentId
                onChosen: {
                    tm.close();
                    tm.chosen(modelData);
                }
            }
        }
        Item {
            visible: tm.withOffAndLoad
            width: parent ? parent.width : 0
            height: visible ? 16 : 0
            Rectangle {
                anchors.centerIn: parent
                width: parent.width - 24
                height: 1
                color: Theme.outline
            }
        }
        Item {
            id: loadEntry
            objectName: "trackEntry_load"
            visible: tm.withOffAndLoad
            width: parent ? parent.width : implicitWidth
            implicitWidth: 12 + 15 + 7 + loadText.implicitWidth + 16
            height: visible ? 40 : 0
            Rectangle {
                anchors.fill: parent
                anchors.leftMargin: 4
                anchors.rightMargin: 4
                radius: 6
                color: loadArea.containsMouse ? "#10FFFFFF" : "#00FFFFFF"
            }
            Icon {
                id: loadIcon
                anchors.left: parent.left
                anchors.leftMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                name: "folder_open"
                size: 15
                color: Theme.muted
            }
            Text {
                id: loadText
                textFormat: Text.PlainText
                anchors.left: loadIcon.right
                anchors.leftMargin: 7
                anchors.right: parent.right
                anchors.rightMargin: 16
                anchors.verticalCenter: parent.verticalCenter
                text: tm.loadLabel
                elide: Text.ElideRight
                horizontalAlignment: Text.AlignLeft
                color: Theme.text
                font.family: Theme.fontFamily
                font.pixelSize: 13
            }
            MouseArea {
                id: loadArea
                anchors.fill: parent
                hoverEnabled: true
                cursorShape: Qt.PointingHandCursor
                onClicked: {
                    tm.close();
                    tm.loadChosen();
                }
            }
        }
    }

    component SpeedButton: Item {
        id: sb
        // Centred on the row it stands in.
        y: parent ? (parent.height - height) / 2 : 0
        property real rate
        property list<real> rates
        property bool rtl
        property string title
        property string badge
        property bool showBadge: false
        signal rateChosen(real r)

        implicitWidth: Math.max(46, sbText.implicitWidth + 16)
        implicitHeight: 38

        Rectangle {
            anchors.fill: parent
            radius: 10
            color: sbArea.containsMouse ? "#14FFFFFF" : "#00FFFFFF"
            Behavior on color { ColorAnimation { duration: 150 } }
        }
        Text {
            id: sbText
            objectName: "speedLabel"
            textFormat: Text.PlainText
            anchors.centerIn: parent
            text: Format.rateLabel(sb.rate)
            color: sb.rate === 1.0 ? Theme.muted : Theme.accent
            font.family: Theme.fontFamily
            font.pixelSize: 13
            font.bold: true
        }
        MouseArea {
            id: sbArea
            anchors.fill: parent
            hoverEnabled: true
            cursorShape: Qt.PointingHandCursor
            onClicked: panelPopup.toggle()
        }
        Tip {
            visible: sbArea.containsMouse && !panelPopup.visible
            text: sb.title
        }
        KeyHint {
            anchors.horizontalCenter: parent.horizontalCenter
            visible: sb.showBadge
            label: sb.badge
        }

        MenuFrame {
            id: panelPopup
            objectName: "speedPanel"
            rtl: sb.rtl
            menuWidth: 264
            frameRadius: 14
            topPadding: 0
            bottomPadding: 0
            onAboutToShow: speedPanel.r = Math.max(0.1, Math.min(5.0, sb.rate))

            SpeedPanel {
                id: speedPanel
                width: 264
                rates: sb.rates
                title: sb.title
                onRateChosen: r => sb.rateChosen(r)
            }
        }
    }

    component SpeedPanel: Item {
        id: sp
        property list<real> rates
        property string title
        // The rate shown while the panel is open; it follows the panel's own controls only.
        property real r: 1.0
        signal rateChosen(real r)

        function set(v: real) {
            const clamped = Math.max(0.1, Math.min(5.0, v));
            r = Math.round(clamped * 100) / 100;
            rateChosen(r);
        }

        implicitHeight: spColumn.implicitHeight + 12 + 14

        Column {
            id: spColumn
            x: 16
            y: 12
            width: parent.width - 32
            spacing: 8

            Item {
                width: parent.width
                height: 30
                Icon {
                    id: spIcon
                    anchors.left: parent.left
                    anchors.verticalCenter: parent.verticalCenter
                    name: "speed"
                    size: 16
                    color: Theme.accent
                }
                Text {
                    textFormat: Text.PlainText
                    anchors.left: spIcon.right
                    anchors.leftMargin: 8
                    anchors.verticalCenter: parent.verticalCenter
                    text: sp.title
                    color: Theme.text
                    font.family: Theme.fontFamily
                    font.pixelSize: 13
                    font.weight: Font.DemiBold
                }
                Text {
                    objectName: "speedValue"
                    textFormat: Text.PlainText
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    text: Format.rateLabel(sp.r)
                    color: Theme.accent
                    font.family: Theme.fontFamily
                    font.pixelSize: 22
                    font.bold: true
                }
            }

            Slider {
                id: speedSlider
                objectName: "speedSlider"
                width: parent.width
                height: 28
                from: 0.1
                to: 5.0
                stepSize: 0.1
                snapMode: Slider.SnapAlways
                padding: 7
                value: sp.r
                focusPolicy: Qt.NoFocus
                onMoved: sp.set(value)

                background: Item {
                    x: speedSlider.leftPadding
                    y: speedSlider.topPadding + (speedSlider.availableHeight - height) / 2
                    width: speedSlider.availableWidth
                    height: 4
                    Rectangle {
                        anchors.fill: parent
                        radius: 2
                        color: Theme.outline
                    }
                    Rectangle {
                        width: speedSlider.handle.width / 2
                               + speedSlider.position * (parent.width - speedSlider.handle.width)
                        x: speedSlider.mirrored ? parent.width - width : 0
                        height: parent.height
                        radius: 2
                        gradient: Gradient {
                            orientation: Gradient.Horizontal
                            GradientStop { position: 0.0; color: Theme.accent }
                            GradientStop { position: 1.0; color: Theme.accentLight }
                        }
                    }
                }
                handle: Rectangle {
                    x: speedSlider.leftPadding + speedSlider.visualPosition * (speedSlider.availableWidth - width)
                    y: speedSlider.topPadding + (speedSlider.availableHeight - height) / 2
                    width: 14
                    height: 14
                    radius: 7
                    color: "white"
                    border.width: 2
                    border.color: Theme.accent
                }
                HoverHandler { cursorShape: Qt.PointingHandCursor }
            }

            Flow {
                width: parent.width
                spacing: 6
                Repeater {
                    model: sp.rates
                    delegate: PresetChip {
                        required property real modelData
                        objectName: "speedChip_" + modelData
                        label: Format.rateLabel(modelData)
                        selected: Math.abs(modelData - sp.r) < 0.001
                        onTapped: sp.set(modelData)
                    }
                }
            }
        }
    }

    component PresetChip: Rectangle {
        id: chip
        property string label
        property bool selected: false
        signal tapped

        implicitWidth: Math.max(40, chipText.implicitWidth + 20)
        implicitHeight: 28
        radius: 8
        color: selected ? "#2EE94560" : chipArea.containsMouse ? "#1C1C3A" : "#13132A"
        border.width: 1
        border.color: selected ? "#B3E94560" : Theme.outline
        Behavior on color { ColorAnimation { duration: 150 } }

        Text {
            id: chipText
            textFormat: Text.PlainText
            anchors.centerIn: parent
            text: chip.label
            color: chip.selected ? Theme.accent : Theme.muted
            font.family: Theme.fontFamily
            font.pixelSize: 12
            font.bold: true
        }
        MouseArea {
            id: chipArea
            anchors.fill: parent
            hoverEnabled: true
            cursorShape: Qt.PointingHandCursor
            onClicked: chip.tapped()
        }
    }

    // ---- seek bar ------------------------------------------------------------------------

    component TimeBubble: Item {
        id: bubble
        property string text
        width: bubbleBox.width
        height: bubbleBox.height

        SoftGlow {
            anchors.fill: bubbleBox
            anchors.topMargin: 3
            anchors.bottomMargin: -3
            glowRadius: 6
            spread: 0.1
            cornerRadius: 6 + glowRadius
            color: "#88000000"
        }
        Rectangle {
            id: bubbleBox
            width: bubbleText.implicitWidth + 16
            height: bubbleText.implicitHeight + 8
            radius: 6
            color: Theme.panel
            border.width: 1
            border.color: Theme.outline
            Text {
                id: bubbleText
                textFormat: Text.PlainText
                anchors.centerIn: parent
                text: bubble.text
                color: Theme.text
                font.family: Theme.fontFamily
                font.pixelSize: 11
                font.weight: Font.DemiBold
            }
        }
    }

    // Position text, track and duration text. The track previews a time under the pointer and
    // reports a press, every move while pressed and the release as seek start, seek and end.
    component SeekBar: Item {
        id: bar
        property real value
        property real bufferedValue
        property real duration
        property string positionText
        property string durationText
        property bool rtl
        signal seekStarted
        signal seekMoved(real fraction)
        signal seekEnded(real fraction)

        property bool hovering: false
        property bool dragging: false
        property real frac: 0
        readonly property real display: dragging ? frac : value
        readonly property real thickness: hovering || dragging ? 6 : 4

        function fracFromDx(dx: real, w: real): real {
            const f = w > 0 ? Math.max(0, Math.min(1, dx / w)) : 0;
            return rtl ? 1 - f : f;
        }
        // Left edge of an item of width w placed at fraction f along the track.
        function placeAt(f: real, w: real): real {
            const room = track.width - w;
            const clamped = Math.max(0, Math.min(1, f));
            return rtl ? room - clamped * room : clamped * room;
        }

        implicitHeight: 26
        LayoutMirroring.enabled: rtl
        LayoutMirroring.childrenInherit: true

        // Wide enough for any time of this media, so the track does not shift as digits change.
        TextMetrics {
            id: timeWidth
            font.family: Theme.fontFamily
            font.pixelSize: 12
            text: bar.durationText.replace(/[0-9]/g, "0")
        }

        Text {
            id: positionLabel
            objectName: "positionText"
            textFormat: Text.PlainText
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            width: Math.max(implicitWidth, timeWidth.advanceWidth + 2)
            horizontalAlignment: Text.AlignLeft
            text: bar.positionText
            color: Theme.muted
            font.family: Theme.fontFamily
            font.pixelSize: 12
        }
        Text {
            id: durationLabel
            objectName: "durationText"
            textFormat: Text.PlainText
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            width: Math.max(implicitWidth, timeWidth.advanceWidth + 2)
            horizontalAlignment: Text.AlignRight
            text: bar.durationText
            color: Theme.muted
            font.family: Theme.fontFamily
            font.pixelSize: 12
        }

        Item {
            id: track
            objectName: "seekTrack"
            anchors.left: positionLabel.right
            anchors.leftMargin: 12
            anchors.right: durationLabel.left
            anchors.rightMargin: 12
            height: 26
            anchors.verticalCenter: parent.verticalCenter

            Rectangle {
                objectName: "fullBar"
                width: track.width
                height: bar.thickness
                radius: 3
                anchors.verticalCenter: parent.verticalCenter
                color: Theme.outline
            }
            Rectangle {
                objectName: "bufferedBar"
                width: track.width * Math.max(0, Math.min(1, bar.bufferedValue))
                x: bar.rtl ? track.width - width : 0
                height: bar.thickness
                radius: 3
                anchors.verticalCenter: parent.verticalCenter
                color: "#E644445A"
            }
            Rectangle {
                objectName: "playedBar"
                width: track.width * Math.max(0, Math.min(1, bar.display))
                x: bar.rtl ? track.width - width : 0
                height: bar.thickness
                radius: 3
                anchors.verticalCenter: parent.verticalCenter
                gradient: Gradient {
                    orientation: Gradient.Horizontal
                    GradientStop { position: 0.0; color: Theme.accent }
                    GradientStop { position: 1.0; color: Theme.accentLight }
                }
            }
            Rectangle {
                objectName: "hoverMarker"
                visible: bar.hovering && !bar.dragging
                width: 3
                height: 12
                radius: 2
                color: "#B3FFFFFF"
                x: bar.placeAt(bar.frac, width)
                anchors.verticalCenter: parent.verticalCenter
            }
            Item {
                id: thumb
                objectName: "thumb"
                width: 13
                height: 13
                x: bar.placeAt(bar.display, width)
                anchors.verticalCenter: parent.verticalCenter
                scale: bar.hovering || bar.dragging ? 1 : 0
                Behavior on scale { NumberAnimation { duration: 120 } }

                SoftGlow {
                    anchors.fill: parent
                    glowRadius: 5
                    spread: 0.2
                    cornerRadius: 6.5 + glowRadius
                    color: "#99E94560"
                }
                Rectangle {
                    anchors.fill: parent
                    radius: width / 2
                    color: "white"
                }
            }
            TimeBubble {
                objectName: "timeBubble"
                visible: bar.hovering || bar.dragging
                text: Format.fmt(Math.round(bar.duration * bar.frac))
                x: bar.placeAt(bar.frac, width)
                y: track.height / 2 - 26 - height / 2
            }

            MouseArea {
                id: seekArea
                anchors.fill: parent
                hoverEnabled: true
                acceptedButtons: Qt.AllButtons
                preventStealing: true
                cursorShape: Qt.PointingHandCursor

                onEntered: {
                    bar.hovering = true;
                    bar.frac = bar.fracFromDx(mouseX, width);
                }
                onExited: bar.hovering = false
                onPressed: mouse => {
                    bar.dragging = true;
                    bar.frac = bar.fracFromDx(mouse.x, width);
                    bar.seekStarted();
                    bar.seekMoved(bar.frac);
                }
                onPositionChanged: mouse => {
                    bar.frac = bar.fracFromDx(mouse.x, width);
                    if (pressed) {
                        bar.seekMoved(bar.frac);
                    } else {
                        bar.hovering = true;
                    }
                }
                onReleased: bar.finishDrag()
                onCanceled: bar.finishDrag()
            }
        }

        function finishDrag() {
            if (!dragging)
                return;
            seekEnded(frac);
            dragging = false;
        }
    }
}
