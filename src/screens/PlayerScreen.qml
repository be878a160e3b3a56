pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Qt5Compat.GraphicalEffects
import Veltrix

// The one screen of the program. Its state object owns everything; the layers below only
// show values and call commands. From back to front: the picture with its gestures and drop
// target, the logo badge, the title bar, the control bar, the gesture and time displays, the
// live announcement card, the lock button, the replay overlay, the playlist backdrop and
// drawer, and the notification center.
FocusScope {
    id: screen

    required property string initialFile
    // False while the splash covers the screen: it gets ready there, but takes no input and
    // opens nothing until it is shown.
    property bool shown: true

    readonly property bool rtl: VeltrixApp.rtl
    readonly property var l10n: VeltrixApp.l10n
    readonly property alias state: st
    // The drawer takes most of a narrow window and at most 330 px of a wide one.
    readonly property real drawerWidth: Math.min(0.85 * width, 330)
    readonly property real uiScale: st._uiScale(width, height)
    // The key hints stand while Control is held and the keys come to the screen: never over
    // an open menu or dialog (the file dialogs included), nor while another window has the keys.
    readonly property bool keyHints: st.keyHeld && screen.activeFocus && !titleBar.popupOpen
                                     && !controlBar.menuOpen
    // The open dialogs, or null.
    property SettingsDialog settingsDialog: null
    property ShortcutsDialog shortcutsDialog: null

    focus: true
    enabled: shown
    LayoutMirroring.enabled: rtl
    LayoutMirroring.childrenInherit: true

    PlayerScreenState {
        id: st
        initialFile: screen.initialFile
        shown: screen.shown
        window: screen.Window.window
        captureItem: captureBoundary
        l10n: VeltrixApp.l10n
        onLanguageRequested: code => VeltrixApp.setLocale(code)
    }

    // Keys reach the screen from its first frame on.
    Component.onCompleted: screen.forceActiveFocus()
    onVisibleChanged: if (visible) screen.forceActiveFocus()
    onEnabledChanged: if (enabled) screen.forceActiveFocus()
    Component.onDestruction: st.dispose()
    // Keys come back to the screen when a menu, dialog or pop-up that had them closes, and no
    // control of the chrome keeps them (a clicked slider, Tab): every key reaches the screen's
    // handler while no dialog is open. Dialogs and pop-ups stand in the window's overlay,
    // outside the screen, and keep the keys while they are open.
    Connections {
        target: screen.Window.window
        function onActiveFocusItemChanged() {
            const window = screen.Window.window;
            if (!window)
                return;
            const item = window.activeFocusItem;
            if (!item || item === window.contentItem || screen.holds(item))
                screen.forceActiveFocus();
        }
    }

    // Whether item lies within the screen, below it (and not in the window's overlay).
    function holds(item: Item): bool {
        for (let p = item ? item.parent : null; p; p = p.parent) {
            if (p === screen)
                return true;
        }
        return false;
    }

    Keys.onPressed: event => {
        event.accepted = st._handleKey(event.key, event.isAutoRepeat ? PlayerScreenState.KeyRepeat
                                                                     : PlayerScreenState.KeyDown,
                                       (event.modifiers & Qt.ControlModifier) !== 0,
                                       event.nativeScanCode);
    }
    Keys.onReleased: event => {
        if (!event.isAutoRepeat)
            event.accepted = st._handleKey(event.key, PlayerScreenState.KeyUp,
                                           (event.modifiers & Qt.ControlModifier) !== 0);
    }

    // Behind the picture the window's own background shows; once media is open the picture
    // covers the page with opaque pixels (black bars included), so these fills would only be
    // painted over on every video frame.
    Rectangle {
        anchors.fill: parent
        visible: !st.hasMedia
        color: Theme.background
    }

    // Every pointer movement over the page brings the controls back in fullscreen. Qt Quick
    // also repeats the hover at a resting pointer whenever the scene changes (each video
    // frame), so only a real change of position counts.
    HoverHandler {
        id: hover
        property point last: Qt.point(-1, -1)
        onPointChanged: {
            const p = point.scenePosition;
            if (p.x === last.x && p.y === last.y)
                return;
            last = p;
            st._onMouseMove();
        }
    }

    // ---- 1: the picture, its gestures and the drop target ----------------------------------
    Rectangle {
        id: videoLayer
        objectName: "videoLayer"
        anchors.fill: parent
        color: st.hasMedia ? Theme.noFill : Theme.videoBackground

        // Files dragged in from the file manager while something plays.
        DropArea {
            objectName: "screenDropArea"
            anchors.fill: parent
            keys: ["text/uri-list"]
            onEntered: st.setDragOver(true)
            onExited: st.setDragOver(false)
            onDropped: drop => {
                drop.accept(Qt.CopyAction);
                st.openDropped(drop.urls);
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
                controller: st.videoController
                fit: st.fit
            }

            SubtitleText {
                anchors.fill: parent
                text: st.videoController ? st.videoController.subtitleText : ""
                // Lines stay clear of the control bar while it is in view.
                bottomInset: controlBarSlot.offset === 0 ? controlBarSlot.height - 16 : 24
            }
        }

        Rectangle {
            objectName: "dragBorder"
            anchors.fill: parent
            visible: st.dragOver && st.hasMedia && !st.reloading
            color: Theme.noFill
            border.width: 3
            border.color: Theme.dropHighlight
        }

        GestureSurface {
            id: gestures
            objectName: "gestureSurface"
            anchors.fill: parent
            onTap: st._onVideoTap(width, height)
            onDoubleTapDown: (x, y) => st.onVideoDoubleTapDown(x, y)
            onDoubleTap: st._onVideoDoubleTap(width, height)
            onPanStart: (x, y) => st._onVideoPanStart(x, y, width, height)
            onPanUpdate: (x, y) => st._onVideoPanUpdate(x, y, width, height)
            onPanEnd: st._onVideoPanEnd()
            onLongPressStart: x => st._onVideoLongPressStart(x, width)
            onLongPressMoveUpdate: x => st._onVideoLongPressMoveUpdate(x, width)
            onLongPressEnd: st._onVideoLongPressEnd()
        }

        Rectangle {
            anchors.fill: parent
            visible: st.reloading
            color: Theme.videoBackground
            BusyIndicator {
                anchors.centerIn: parent
                running: st.reloading
                palette.dark: Theme.accent
            }
        }

        // The start screen while nothing is open; it takes the drops and clicks on its
        // centre itself, the rest of it leaves the picture's gestures working.
        Repeater {
            model: !st.hasMedia && !st.reloading ? 1 : 0
            delegate: DropOverlay {
                objectName: "dropOverlay"
                width: videoLayer.width
                height: videoLayer.height
                // Its centre stands in the room the title bar and the control bar leave.
                topInset: titleBar.visible ? titleBar.height : 0
                bottomInset: Math.max(0, controlBarSlot.panelHeight + controlBarSlot.offset)
                hint: screen.l10n.t("dropHint")
                onOpen: path => st.openFile(path)
            }
        }
    }

    // ---- 2: the logo badge ------------------------------------------------------------------
    Image {
        objectName: "logoBadge"
        visible: st.hasMedia && !st.ended
        // Placed from the left edge in both reading directions.
        x: 2
        y: st.fullscreen ? 2 : 48
        height: 104 * screen.uiScale
        width: height * (implicitHeight > 0 ? implicitWidth / implicitHeight : 1)
        source: "qrc:/Veltrix/assets/Frame_icon.png"
        sourceSize.height: 208
        fillMode: Image.PreserveAspectFit
        opacity: 0.95
        smooth: true
        mipmap: true
    }

    // ---- 3: the title bar ----------------------------------------------------------------
    PlayerTitleBar {
        id: titleBar
        objectName: "titleBar"
        visible: !st.fullscreen && !st.locked
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        title: st.title
        recent: st.playlist.recent
        l10n: screen.l10n
        unread: st.announcements.unread
        keyHeld: screen.keyHints
        rtl: screen.rtl
        onOpenFile: st.openFile("")
        onOpenRecent: path => st.openFile(path)
        onClearRecent: st._clearRecent()
        onLanguage: code => st._changeLanguage(code)
        onExit: st._exit()
        onMaximize: st._onMaximize()
        onMinimize: st.minimize()
        onSettings: st._openSettings()
        onShortcuts: st._openShortcuts()
        onWebsite: st._openWebsite()
        onTogglePlaylist: st._togglePlaylist()
        onOpenFolder: st.openFolder()
        onToggleNotifications: st._toggleBroadcastCenter()
        onStartMove: st.startWindowMove()
        onToggleMaximized: st.toggleMaximized()
    }

    // ---- 4: the control bar ----------------------------------------------------------------
    Item {
        id: controlBarSlot
        objectName: "controlBarSlot"
        anchors.left: parent.left
        anchors.right: parent.right
        height: controlBar.implicitHeight
        y: parent.height - height - offset
        // Out of view below the bottom edge while locked, or in fullscreen once the controls
        // have hidden.
        property real offset: (st.locked || (st.fullscreen && !st.controlsVisible)) ? -160 : 0
        // The opaque part of the bar; above it the bar is a light shade.
        readonly property real panelHeight: height - 40
        Behavior on offset {
            NumberAnimation { duration: Theme.controlBarSlideMs; easing.type: Easing.InOutQuad }
        }

        ControlBar {
            id: controlBar
            objectName: "controlBar"
            anchors.fill: parent
            service: st.service
            playing: st.playing
            muted: st.muted
            fullscreen: st.fullscreen
            hasMedia: st.hasMedia
            rtl: screen.rtl
            loop: st.loop
            hasNext: st.playlist.hasNext
            hasPrev: st.playlist.hasPrev
            keyHeld: screen.keyHints
            volume: st.volume
            position: st.position
            duration: st.duration
            buffered: st.buffered
            rate: st.rate
            rates: st.rates
            audioTracks: st.tracks.audioTracks
            subtitleTracks: st.tracks.subtitleTracks
            audioTrack: st.tracks.audioTrack
            subtitleTrack: st.tracks.subtitleTrack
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

    // ---- 5: the gesture HUD ----------------------------------------------------------------
    GestureHud {
        objectName: "gestureHud"
        visible: st.gestures.feedback.icon.length > 0
        anchors.centerIn: parent
        icon: st.gestures.feedback.icon
        text: st.gestures.feedback.text
        level: st.gestures.feedback.level
    }

    // ---- 6: the top time display -----------------------------------------------------------
    TopTimeHud {
        objectName: "topTimeHud"
        visible: st.gestures.feedback.seekFlash !== undefined || st.gestures.fastDir !== 0
        anchors.horizontalCenter: parent.horizontalCenter
        y: st.fullscreen ? 40 : 84
        flash: st.gestures.feedback.seekFlash !== undefined ? st.gestures.feedback.seekFlash : ""
        fastDir: st.gestures.fastDir
        position: st.position
    }

    // ---- 7: the live announcement card -----------------------------------------------------
    // Hidden, not dropped, while the lock, the drawer or the notification center is up. Each
    // announcement gets a card of its own, so a new one plays its entrance again.
    Item {
        id: liveCardSlot
        objectName: "liveCardSlot"
        visible: !st.locked && !st.playlistOpen && !st.announcements.centerOpen
        x: 8
        width: parent.width - 16
        y: st.fullscreen ? 12 : 54
        height: childrenRect.height

        Repeater {
            model: st.announcements.live ? [st.announcements.live.id] : []
            delegate: LiveBroadcast {
                objectName: "liveCard"
                anchors.horizontalCenter: parent ? parent.horizontalCenter : undefined
                announcement: st.announcements.live
                maxWidth: screen.width - 24
                onOpenUrl: url => st._openExternalUrl(url)
                onDismiss: st._dismissLive()
            }
        }
    }

    // ---- 8: the lock button ----------------------------------------------------------------
    LockButton {
        objectName: "lockButton"
        visible: st.locked
        // At the right edge in both reading directions.
        x: parent.width - width - 20
        anchors.verticalCenter: parent.verticalCenter
        onTapped: st._toggleLock()
    }

    // ---- 9: the replay overlay -------------------------------------------------------------
    Item {
        id: replayOverlay
        objectName: "replayOverlay"
        anchors.fill: parent
        visible: st.ended

        Rectangle {
            anchors.fill: parent
            color: Theme.background
        }
        // Centred like the start of the program, but never reaching down to the pill.
        Repeater {
            model: st.ended ? 1 : 0
            delegate: SplashScreen {
                width: replayOverlay.width
                height: Math.min(replayOverlay.height,
                                 2 * (replayPill.y - 8 - replayOverlay.height / 2) + 96)
                anchors.centerIn: parent
            }
        }
        // Any tap on the ended screen plays again from the start.
        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.AllButtons
            onClicked: st._replay()
        }
        ReplayButton {
            id: replayPill
            objectName: "replayButton"
            anchors.horizontalCenter: parent.horizontalCenter
            // 0.62 of the way from the centre down to the bottom edge.
            y: (parent.height - height) * (1 + 0.62) / 2
            label: screen.l10n.t("replay")
            onTapped: st._replay()
        }
    }

    // ---- 10: the playlist backdrop ---------------------------------------------------------
    Rectangle {
        objectName: "playlistBackdrop"
        anchors.fill: parent
        visible: st.playlistOpen
        color: Theme.backdrop
        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.AllButtons
            onClicked: st._togglePlaylist()
        }
    }

    // ---- 11: the playlist drawer -----------------------------------------------------------
    // Slides in from the reading-start edge.
    Item {
        id: drawerSlot
        objectName: "drawerSlot"
        width: screen.drawerWidth
        height: parent.height
        // 0 when open, minus the width when closed, measured from the reading-start edge.
        property real offset: st.playlistOpen ? 0 : -width
        Behavior on offset {
            NumberAnimation { duration: Theme.drawerSlideMs; easing.type: Easing.OutCubic }
        }
        x: screen.rtl ? screen.width - width - offset : offset
        visible: offset > -width

        // Kept alive while closed, so it keeps the open file's entry in view.
        PlaylistDrawer {
            objectName: "playlistDrawer"
            anchors.fill: parent
            playlist: st.playlist.model
            currentPath: st.currentPath
            l10n: screen.l10n
            rtl: screen.rtl
            onOpenRequested: path => {
                st._togglePlaylist();
                st.openFile(path);
            }
            onRevealRequested: path => st._revealInExplorer(path)
            onCloseRequested: st._togglePlaylist()
        }
    }

    // ---- 12: the notification center ---------------------------------------------------
    // Made when opened and removed when closed.
    Repeater {
        model: st.announcements.centerOpen ? 1 : 0
        delegate: BroadcastCenter {
            objectName: "notificationCenter"
            width: screen.width
            height: screen.height
            items: st.announcements.inbox
            l10n: screen.l10n
            rtl: screen.rtl
            onOpenUrl: url => st._openExternalUrl(url)
            onDeleteRequested: id => st._deleteBroadcast(id)
            onClearAll: st._clearBroadcasts()
            onClose: st._toggleBroadcastCenter()
        }
    }

    // ---- dialogs ---------------------------------------------------------------------------
    // Made when the state asks for them, destroyed when they close.
    Component {
        id: settingsComponent
        SettingsDialog {
            id: settings
            objectName: "settingsDialog"
            l10n: screen.l10n
            rtl: screen.rtl
            engineBusy: st.reloading
            onBrowseRequested: st.settingsBrowse()
            onShowShotDirRequested: st.settingsShowShotDir()
            onHwAccelToggled: on => st.settingsHwAccelChanged(on)
            onResetAllRequested: st._resetAll()
            onClosed: settings.destroy()
        }
    }
    Component {
        id: shortcutsComponent
        ShortcutsDialog {
            id: shortcuts
            objectName: "shortcutsDialog"
            l10n: screen.l10n
            rtl: screen.rtl
            onClosed: shortcuts.destroy()
        }
    }
    Connections {
        target: st
        function onSettingsRequested(shotDir: string, hwAccel: bool) {
            screen.settingsDialog = settingsComponent.createObject(screen, {
                shotDir: shotDir,
                hwAccel: hwAccel
            });
            screen.settingsDialog.open();
        }
        function onSettingsShotDirPicked(folder: string) {
            if (screen.settingsDialog)
                screen.settingsDialog.folderChosen(folder);
        }
        function onShortcutsRequested() {
            screen.shortcutsDialog = shortcutsComponent.createObject(screen);
            screen.shortcutsDialog.open();
        }
    }

    // ---- toasts ----------------------------------------------------------------------------
    // In the window's overlay, above the dialogs, their dimming and the menus: a toast such
    // as "Playback engine reloaded" reports on what the open settings dialog just did.
    AppToast {
        id: toasts
        // The screen's overlay, which follows the screen into its window.
        parent: screen.Overlay.overlay
        z: 1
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

    // ---- private views ---------------------------------------------------------------------

    // The subtitle text the engine reports, drawn by the program: white on a dark band,
    // scaled with the surface, anchored at the bottom centre.
    component SubtitleText: Item {
        id: subs
        property string text
        readonly property real fontSize: Theme.subtitleSize * Math.sqrt(Math.min(1, width * height / 2073600))
        property real bottomInset: 24
        Behavior on bottomInset {
            NumberAnimation { duration: Theme.subtitleShiftMs }
        }
        Rectangle {
            visible: subs.text.length > 0
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            anchors.bottomMargin: subs.bottomInset
            width: Math.min(label.implicitWidth, subs.width - 32) + 2 * 6
            height: label.implicitHeight + 2 * 2
            color: Theme.subtitleBand
            Text {
                id: label
                anchors.centerIn: parent
                width: Math.min(implicitWidth, subs.width - 32)
                text: subs.text
                color: Theme.overVideo
                font.pixelSize: subs.fontSize
                font.weight: Font.Normal
                lineHeight: 1.4
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
            }
        }
    }

    // Volume or brightness while a drag changes it: an icon, a value and a level bar.
    component GestureHud: Item {
        id: hud
        property string icon
        property string text
        // 0 … 1, or undefined for no bar.
        property var level

        enabled: false
        width: hudColumn.width + 44
        height: hudColumn.height + 32

        Rectangle {
            anchors.fill: parent
            radius: Theme.hudRadius
            color: Theme.hudFill
            border.width: 1
            border.color: Theme.hudBorder
        }
        Column {
            id: hudColumn
            anchors.centerIn: parent
            spacing: 8
            Icon {
                anchors.horizontalCenter: parent.horizontalCenter
                name: hud.icon
                size: 34
                color: Theme.overVideo
            }
            Text {
                objectName: "hudText"
                textFormat: Text.PlainText
                anchors.horizontalCenter: parent.horizontalCenter
                text: hud.text
                color: Theme.overVideo
                font.family: Theme.fontFamily
                font.pixelSize: Theme.hudTextSize
                font.bold: true
            }
            Rectangle {
                objectName: "hudLevel"
                visible: typeof hud.level === "number"
                width: 150
                height: 4
                radius: Theme.levelBarRadius
                color: Theme.hudTrack
                Rectangle {
                    width: parent.width * Math.max(0, Math.min(1, typeof hud.level === "number" ? hud.level : 0))
                    x: hud.LayoutMirroring.enabled ? parent.width - width : 0
                    height: parent.height
                    radius: Theme.levelBarRadius
                    color: Theme.accent
                }
            }
        }
    }

    // The large time under the title bar while seeking by gesture or playing fast.
    component TopTimeHud: Item {
        id: time
        // Shown alone when set.
        property string flash
        // -1 backward, +1 forward, 0 none.
        property int fastDir
        // Microseconds.
        property real position

        enabled: false
        width: timeRow.width
        height: timeRow.height

        DropShadow {
            anchors.fill: timeRow
            source: timeRow
            horizontalOffset: 0
            verticalOffset: 2
            radius: Theme.textShadowRadius
            samples: 17
            color: Theme.textShadow
        }
        Row {
            id: timeRow
            spacing: 10
            // Times read left to right in every language.
            LayoutMirroring.enabled: false
            Text {
                objectName: "timePrefix"
                textFormat: Text.PlainText
                visible: time.flash.length === 0
                text: time.fastDir < 0 ? "««" : "»»"
                color: Theme.accent
                font.family: Theme.fontFamily
                font.pixelSize: Theme.topTimeSize
                font.bold: true
            }
            Text {
                objectName: "timeText"
                textFormat: Text.PlainText
                text: time.flash.length > 0 ? time.flash : Format.fmt(time.position)
                color: Theme.overVideo
                font.family: Theme.fontFamily
                font.pixelSize: Theme.topTimeSize
                font.bold: true
            }
        }
    }

    // The one control left while the screen is locked: it unlocks.
    component LockButton: Item {
        id: lock
        signal tapped
        width: 52
        height: 52
        Rectangle {
            anchors.fill: parent
            radius: width / 2
            color: Theme.lockFill
            border.width: 1
            border.color: Theme.lockBorder
        }
        Icon {
            anchors.centerIn: parent
            name: "lock-fill"
            size: 24
            color: Theme.overVideo
        }
        MouseArea {
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onClicked: lock.tapped()
        }
    }

    // The accent pill under the logo once playback has ended.
    component ReplayButton: Item {
        id: replay
        property string label
        signal tapped
        width: replayRow.width + 56
        height: replayRow.height + 28

        SoftGlow {
            anchors.fill: parent
            glowRadius: Theme.replayGlowRadius
            spread: 0.15
            cornerRadius: Theme.replayRadius + glowRadius
            color: Theme.replayGlow
        }
        Rectangle {
            anchors.fill: parent
            radius: Theme.replayRadius
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0.0; color: Theme.accent }
                GradientStop { position: 1.0; color: Theme.accentLight }
            }
        }
        Row {
            id: replayRow
            anchors.centerIn: parent
            spacing: 8
            Icon {
                anchors.verticalCenter: parent.verticalCenter
                name: "replay"
                size: 20
                color: Theme.labelOnAccent
            }
            Text {
                textFormat: Text.PlainText
                anchors.verticalCenter: parent.verticalCenter
                text: replay.label
                color: Theme.labelOnAccent
                font.family: Theme.fontFamily
                font.pixelSize: Theme.replayTextSize
                font.bold: true
            }
        }
        MouseArea {
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onClicked: replay.tapped()
        }
    }
}
