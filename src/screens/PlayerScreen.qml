import QtQuick
import Veltrix

// Qt 6.4's Loader creates nothing from a component bound to its file's context (pragma
// ComponentBehavior: Bound), so the components of the Loaders below reach the screen through
// its ids, which the linter counts as unqualified access.
// qmllint disable unqualified

// The one screen of the program. Its state object owns everything; the layers below only
// show values and call commands. From back to front: the picture with its gestures and drop
// target, the logo badge, the title bar, the control bar, the gesture and time displays, the
// live announcement card, the lock button, the replay overlay, the playlist backdrop and
// drawer, and the notification center.
FocusScope {
    id: screen

    required property string initialFile
    // False while the splash covers the screen: it gets ready there, but takes no input and
    // opens nothing until it is shown. The splash takes the pointer meanwhile, and the state
    // drops keys; the screen stays enabled so that it is drawn as it will be seen.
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
    readonly property alias settingsDialog: dialogs.settingsDialog
    readonly property alias shortcutsDialog: dialogs.shortcutsDialog

    focus: true
    LayoutMirroring.enabled: rtl
    LayoutMirroring.childrenInherit: true

    PlayerScreenState {
        id: st
        initialFile: screen.initialFile
        shown: screen.shown
        window: screen.Window.window
        captureItem: videoLayer.captureItem
        l10n: VeltrixApp.l10n
        onLanguageRequested: code => VeltrixApp.setLocale(code)
    }

    // Keys reach the screen from its first frame on.
    Component.onCompleted: screen.forceActiveFocus()
    onVisibleChanged: if (visible) screen.forceActiveFocus()
    onShownChanged: if (shown) screen.forceActiveFocus()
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
    VideoLayer {
        id: videoLayer
        objectName: "videoLayer"
        anchors.fill: parent
        st: screen.state
        // The start screen's centre stands in the room the title bar and the control bar leave.
        topInset: titleBar.visible ? titleBar.height : 0
        bottomInset: Math.max(0, controlBarSlot.panelHeight + controlBarSlot.offset)
        // Subtitles stay clear of the control bar while it is in view.
        subtitleInset: controlBarSlot.offset === 0 ? controlBarSlot.height - 16 : 24
        dropHint: screen.l10n.t("dropHint")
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
        recent: st.preferences.recentFiles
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
        // Hidden, it does not follow playback: each new second would change the scene.
        position: visible ? st.position : 0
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

        Loader {
            readonly property string liveId: st.announcements.live ? String(st.announcements.live.id) : ""
            anchors.horizontalCenter: parent.horizontalCenter
            active: st.announcements.live ? true : false
            sourceComponent: liveCard
            // A card of its own for each announcement.
            onLiveIdChanged: {
                if (liveId.length === 0)
                    return;
                sourceComponent = null;
                sourceComponent = liveCard;
            }
            Component {
                id: liveCard
                LiveBroadcast {
                    objectName: "liveCard"
                    announcement: st.announcements.live
                    maxWidth: screen.width - 24
                    onOpenUrl: url => st._openExternalUrl(url)
                    onDismiss: st._dismissLive()
                }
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
    ReplayOverlay {
        objectName: "replayOverlay"
        anchors.fill: parent
        ended: st.ended
        label: screen.l10n.t("replay")
        onReplay: st._replay()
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
        // 1 when open, 0 when closed. Only opening and closing slide: a change of the width
        // (the screen's first layout, a resize) moves a closed drawer with its edge at once,
        // where an offset animated in pixels would slide it into view for a moment, its
        // shield taking the clicks meant for the title bar and the control bar under it.
        property real openness: st.playlistOpen ? 1 : 0
        Behavior on openness {
            NumberAnimation { duration: Theme.drawerSlideMs; easing.type: Easing.OutCubic }
        }
        // 0 when open, minus the width when closed, measured from the reading-start edge.
        readonly property real offset: (openness - 1) * width
        x: screen.rtl ? screen.width - width - offset + aside : offset - aside
        visible: openness > 0 || warmingTimer.running

        // Drawn for a moment out of sight, once it first lists files: the graphics driver
        // compiles the shaders of its first showing then, where a software renderer would hold
        // up that frame by tens of ms. It stands a width further out then, clear of its glow.
        readonly property real aside: warmingTimer.running && openness <= 0 ? width : 0
        property bool warmed: false
        readonly property bool listsFiles: st.playlist.model.count > 0
        onListsFilesChanged: {
            if (!listsFiles || warmed)
                return;
            warmed = true;
            warmingTimer.start();
        }
        Timer {
            id: warmingTimer
            interval: 300
        }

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
    Loader {
        anchors.fill: parent
        active: st.announcements.centerOpen
        sourceComponent: Component {
            BroadcastCenter {
                objectName: "notificationCenter"
                items: st.announcements.inbox
                l10n: screen.l10n
                rtl: screen.rtl
                onOpenUrl: url => st._openExternalUrl(url)
                onDeleteRequested: id => st._deleteBroadcast(id)
                onClearAll: st._clearBroadcasts()
                onClose: st._toggleBroadcastCenter()
            }
        }
    }

    // ---- dialogs and toasts ----------------------------------------------------------------
    ScreenDialogs {
        id: dialogs
        st: screen.state
        l10n: screen.l10n
        rtl: screen.rtl
    }
}
