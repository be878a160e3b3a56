#pragma once

#include "core/fit_mode.h"
#include "screens/gesture_controller.h"
#include "services/preferences.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QQmlParserStatus>
#include <QStringList>
#include <QTimer>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

#include <optional>
#include <utility>

#include "screens/announcements_controller.h"
#include "screens/capture_controller.h"
#include "screens/playlist_controller.h"
#include "screens/screen_dependencies.h"
#include "screens/tracks_controller.h"
#include "services/player_service.h"
#include "services/video_controller.h"

#include <QQuickItem>
#include <QQuickWindow>

class AppLocalizations;
// The meta-object code needs the whole type of the l10n property; the header does not.
Q_MOC_INCLUDE("l10n/app_localizations.h")
class KeyHoldWatch;
class KeyRepeatFilter;
class PlayerScreenState;
class WindowControl;

// What the control bar and other views call on the playback service directly. It follows the
// screen's current service across engine rebuilds.
class PlayerServiceCommands : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by the player screen")

public:
    explicit PlayerServiceCommands(PlayerScreenState *screen);
    Q_INVOKABLE void playPause();
    Q_INVOKABLE void seekRelative(int seconds);

private:
    PlayerScreenState *m_screen;
};

// The one screen's state: nearly all interaction state of the program and every command.
// Views (PlayerScreen.qml and the chrome it places) receive its values as properties and call
// its methods. Every property has its own change signal, emitted only when its value changes,
// so only the bindings that read it are evaluated again.
//
// The methods are grouped by topic; each group's bodies live in their own file:
//   player_screen_state.cpp       lifecycle, preferences, streams, resume, auto-hide, rebuild
//   mpris_bridge.cpp              the screen as the desktop's media controls see it
//   player_screen_opening.cpp     opening media, the playlist, the end of a file
//   player_screen_keys.cpp        keyboard shortcuts
//   player_screen_gestures.cpp    the gesture surface's handlers, handed on to GestureController
//   player_screen_commands.cpp    tracks, rate, volume, fit, fullscreen, lock, playlist drawer
//   player_screen_window.cpp      seeking, window and outside-world commands
//   player_screen_panels.cpp      settings and shortcuts dialogs
// Concerns with state of their own have their controller, owned here and exposed as a
// property: the announcements, the capture, the tracks, the playlist and the gestures.
class PlayerScreenState : public QObject, public QQmlParserStatus, private GestureHost
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT

    // Set by the view.
    Q_PROPERTY(QString initialFile READ initialFile WRITE setInitialFile NOTIFY initialFileChanged)
    Q_PROPERTY(
        QQuickItem *captureItem READ captureItem WRITE setCaptureItem NOTIFY captureItemChanged)
    Q_PROPERTY(QQuickWindow *window READ window WRITE setWindow NOTIFY windowChanged)
    // False while the splash still covers the screen: the engine and its surface get ready,
    // but nothing is opened, played, toasted or offered to the desktop until it turns true.
    Q_PROPERTY(bool shown READ shown WRITE setShown NOTIFY shownChanged)
    Q_PROPERTY(bool mounted READ mounted NOTIFY mountedChanged)
    // The interface language the screen's own texts and reading direction follow.
    Q_PROPERTY(AppLocalizations *l10n READ l10n WRITE setL10n NOTIFY l10nChanged)

    // The engine side.
    Q_PROPERTY(VideoController *videoController READ videoController NOTIFY videoControllerChanged)
    Q_PROPERTY(PlayerServiceCommands *service READ serviceCommands CONSTANT)
    Q_PROPERTY(bool hwAccel READ hwAccel NOTIFY hwAccelChanged)
    Q_PROPERTY(bool reloading READ reloading NOTIFY reloadingChanged)

    // Observables.
    Q_PROPERTY(double position READ position NOTIFY positionChanged)
    Q_PROPERTY(double duration READ duration NOTIFY durationChanged)
    Q_PROPERTY(double buffered READ buffered NOTIFY bufferedChanged)

    // The open file, playback and the view.
    Q_PROPERTY(bool playing READ playing NOTIFY playingChanged)
    Q_PROPERTY(bool hasMedia READ hasMedia NOTIFY hasMediaChanged)
    Q_PROPERTY(bool ended READ ended NOTIFY endedChanged)
    Q_PROPERTY(bool loop READ loop NOTIFY loopChanged)
    Q_PROPERTY(QString currentPath READ currentPath NOTIFY currentPathChanged)
    Q_PROPERTY(QString title READ title NOTIFY titleChanged)
    Q_PROPERTY(double volume READ volume NOTIFY volumeChanged)
    Q_PROPERTY(bool muted READ muted NOTIFY mutedChanged)
    Q_PROPERTY(double rate READ rate NOTIFY rateChanged)
    Q_PROPERTY(QVariantList rates READ ratesList CONSTANT)
    Q_PROPERTY(double brightness READ brightness NOTIFY brightnessChanged)
    Q_PROPERTY(QString fit READ fit NOTIFY fitChanged)
    Q_PROPERTY(int orientation READ orientation CONSTANT)
    Q_PROPERTY(bool fullscreen READ fullscreen NOTIFY fullscreenChanged)
    Q_PROPERTY(bool controlsVisible READ controlsVisible NOTIFY controlsVisibleChanged)
    Q_PROPERTY(bool locked READ locked NOTIFY lockedChanged)
    Q_PROPERTY(bool playlistOpen READ playlistOpen NOTIFY playlistOpenChanged)
    Q_PROPERTY(bool keyHeld READ keyHeld NOTIFY keyHeldChanged)
    Q_PROPERTY(bool dragOver READ dragOver NOTIFY dragOverChanged)

    // Concerns with state of their own.
    Q_PROPERTY(AnnouncementsController *announcements READ announcements CONSTANT)
    Q_PROPERTY(CaptureController *capture READ capture CONSTANT)
    // The audio and subtitle tracks and their commands.
    Q_PROPERTY(TracksController *tracks READ tracks CONSTANT)
    // The playlist, its progress and thumbnails, and the recent files.
    Q_PROPERTY(PlaylistController *playlist READ playlist CONSTANT)

    // Pointer gestures on the picture and their HUD.
    Q_PROPERTY(GestureController *gestures READ gestures CONSTANT)
    // The user's settings: the recent files, the screenshot folder and the stored choices.
    Q_PROPERTY(Preferences *preferences READ preferences CONSTANT)

public:
    // What a key event passed to _handleKey is.
    enum KeyEvent
    {
        KeyDown,
        KeyRepeat,
        KeyUp
    };
    Q_ENUM(KeyEvent)

    // Made by the view: the screen takes what its QML engine was provided with
    // (ScreenDependencies::provide) once the engine has made it.
    explicit PlayerScreenState(QObject *parent = nullptr);
    explicit PlayerScreenState(ScreenDependencies dependencies, QObject *parent = nullptr);
    ~PlayerScreenState() override;

    // QQmlParserStatus: made by the view, then the view is complete: start (initState).
    void classBegin() override;
    void componentComplete() override;

    // ---- lifecycle (player_screen_state.cpp) -------------------------------------------------
    void initState();
    // The view is going away: final save, subscriptions, wake lock, toast, timers, engine.
    Q_INVOKABLE void dispose();
    bool mounted() const { return m_mounted; }

    QString _t(const QString &key) const;
    Q_INVOKABLE void _toast(const QString &message, bool success = true);
    Q_INVOKABLE static double _uiScale(double width, double height);
    Q_INVOKABLE void _scheduleHide();
    Q_INVOKABLE void _onMouseMove();
    QCoro::Task<> _refreshProgress();
    void _maybeSaveResume(qint64 positionUs);
    QCoro::Task<> _applyHwAccel(bool hwAccel);
    void _wireStreams();
    QCoro::Task<> _initPrefs();

    // ---- opening media and the playlist (player_screen_opening.cpp) --------------------------
    Q_INVOKABLE void openFile(const QString &path = QString());
    QCoro::Task<> openFileAsync(QString path = QString());
    Q_INVOKABLE void openFolder();
    QCoro::Task<> openFolderAsync();
    QCoro::Task<> _openAt(QString path, qint64 positionUs, bool play);
    // Lists the folder on a worker; the playlist changes when the listing is in, if the file
    // is still the one open.
    QCoro::Task<> _scanFolder(QString path);
    static int _naturalCompare(const QString &a, const QString &b);
    Q_INVOKABLE void _playNext();
    Q_INVOKABLE void _playPrev();
    void _onCompleted();
    Q_INVOKABLE void _replay();
    Q_INVOKABLE void _toggleLoop();
    Q_INVOKABLE void _clearRecent();
    QCoro::Task<> clearRecentAsync();
    Q_INVOKABLE void _changeLanguage(const QString &code);
    // Files dropped on the video area: the first video file opens.
    Q_INVOKABLE void openDropped(const QList<QUrl> &urls);
    Q_INVOKABLE void setDragOver(bool over);

    // ---- keyboard (player_screen_keys.cpp) ---------------------------------------------------
    // Returns true when handled. nativeScanCode names the physical key (0: unknown), so
    // shortcuts work under layouts of other scripts.
    Q_INVOKABLE bool _handleKey(int key, PlayerScreenState::KeyEvent kind, bool controlDown,
                                quint32 nativeScanCode = 0);
    // Follows the window's key events to recognise repeats the toolkit left unflagged.
    void watchKeyRepeats(QQuickWindow *window);
    // Follows the window's Control and Meta keys for the key hints, whatever has the keyboard.
    void watchKeyHold(QQuickWindow *window);

    // ---- gestures (player_screen_gestures.cpp), handed on to gestures() ----------------------
    Q_INVOKABLE void _onVideoTap(double width, double height);
    Q_INVOKABLE void onVideoDoubleTapDown(double x, double y);
    Q_INVOKABLE void _onVideoDoubleTap(double width, double height);
    Q_INVOKABLE void _onVideoPanStart(double x, double y, double width, double height);
    Q_INVOKABLE void _onVideoPanUpdate(double x, double y, double width, double height);
    Q_INVOKABLE void _onVideoPanEnd();
    Q_INVOKABLE void _onVideoLongPressStart(double x, double width);
    Q_INVOKABLE void _onVideoLongPressMoveUpdate(double x, double width);
    Q_INVOKABLE void _onVideoLongPressEnd();
    Q_INVOKABLE void _applyBrightness(double brightness);

    // ---- capture, thumbnails, screenshots (CaptureController) ---------------------------------
    QCoro::Task<> _grabThumb(QString path) { return m_capture->_grabThumb(std::move(path)); }
    Q_INVOKABLE void _takeScreenshot() { m_capture->_takeScreenshot(); }

    // ---- tracks, rate, volume and view (player_screen_commands.cpp) --------------------------
    Q_INVOKABLE void _cycleAudio();
    Q_INVOKABLE void _setAudioTrack(const QVariantMap &track);
    Q_INVOKABLE void _toggleSubtitle();
    Q_INVOKABLE void _setSubtitleTrack(const QVariantMap &track);
    Q_INVOKABLE void _loadSubtitleFile();
    QCoro::Task<> loadSubtitleFileAsync();
    Q_INVOKABLE void _setRate(double rate);
    Q_INVOKABLE void _nudgeRate(double step);
    Q_INVOKABLE void _setVolume(double volume);
    void _applyVolume(double volume, bool persist = false);
    Q_INVOKABLE void _toggleMute();
    Q_INVOKABLE void _cycleFit();
    Q_INVOKABLE void _toggleFullscreen();
    QCoro::Task<> toggleFullscreenAsync();
    Q_INVOKABLE void _toggleLock();
    Q_INVOKABLE void _togglePlaylist();

    // ---- seeking, window, outside world (player_screen_window.cpp) ---------------------------
    qint64 _fracToPos(double fraction) const;
    Q_INVOKABLE void _seekStart();
    Q_INVOKABLE void _seek(double fraction);
    Q_INVOKABLE void _seekEnd(double fraction);
    QCoro::Task<> _endScrub(qint64 positionUs);
    Q_INVOKABLE void _seekFraction(double fraction);
    Q_INVOKABLE void minimize();
    Q_INVOKABLE void _onMaximize();
    QCoro::Task<> onMaximizeAsync();
    Q_INVOKABLE void _exit();
    Q_INVOKABLE void _openExternalUrl(const QString &text);
    Q_INVOKABLE void _openWebsite();
    Q_INVOKABLE void _openInExplorer(const QString &folder);
    QCoro::Task<> openInExplorerAsync(QString folder);
    Q_INVOKABLE void _revealInExplorer(const QString &file);
    Q_INVOKABLE bool startWindowMove();
    Q_INVOKABLE void toggleMaximized();

    // ---- settings and shortcuts dialogs (player_screen_panels.cpp) ---------------------------
    Q_INVOKABLE void _openSettings();
    Q_INVOKABLE void _openShortcuts();
    Q_INVOKABLE void settingsShotDirChanged(const QString &folder);
    Q_INVOKABLE void settingsShowShotDir();
    Q_INVOKABLE void settingsHwAccelChanged(bool on);
    QCoro::Task<> settingsHwAccelChangedAsync(bool on);
    Q_INVOKABLE void _resetAll();
    QCoro::Task<> resetAllAsync();
    // The settings dialog's "Browse…": the folder picker; a chosen folder is stored and
    // announced with settingsShotDirPicked so the open dialog shows it.
    Q_INVOKABLE void settingsBrowse();
    QCoro::Task<> settingsBrowseAsync();
    // Waits until no engine rebuild runs, so that rebuilds never overlap.
    QCoro::Task<> _reloadFinished();

    // ---- announcements (AnnouncementsController) ---------------------------------------------
    QCoro::Task<> _pollBroadcasts(bool force = false)
    {
        return m_announcements->_pollBroadcasts(force);
    }
    Q_INVOKABLE void _dismissLive() { m_announcements->_dismissLive(); }
    Q_INVOKABLE void _toggleBroadcastCenter() { m_announcements->_toggleBroadcastCenter(); }
    Q_INVOKABLE void _deleteBroadcast(const QString &id) { m_announcements->_deleteBroadcast(id); }
    Q_INVOKABLE void _clearBroadcasts() { m_announcements->_clearBroadcasts(); }

    // ---- values for the views ----------------------------------------------------------------
    QString initialFile() const { return m_initialFile; }
    void setInitialFile(const QString &file);
    QQuickItem *captureItem() const { return m_capture->captureItem(); }
    void setCaptureItem(QQuickItem *item);
    QQuickWindow *window() const { return m_window; }
    void setWindow(QQuickWindow *window);
    bool shown() const { return m_shown; }
    void setShown(bool shown);
    AppLocalizations *l10n() const;
    void setL10n(AppLocalizations *l10n);

    PlayerService *service() const { return _svc; }
    VideoController *videoController() const;
    PlayerServiceCommands *serviceCommands() const { return m_commands; }
    bool hwAccel() const { return _hwAccel; }
    bool reloading() const { return _reloading; }
    double position() const { return double(_pos); }
    double duration() const { return double(_dur); }
    double buffered() const { return double(_buf); }
    qint64 positionUs() const { return _pos; }
    qint64 durationUs() const { return _dur; }
    bool playing() const { return _playing; }
    bool hasMedia() const { return _hasMedia; }
    bool ended() const { return _ended; }
    bool loop() const { return _loop; }
    QString currentPath() const { return _currentPath.value_or(QString()); }
    QString title() const { return _title; }
    double volume() const { return _volume; }
    bool muted() const { return _muted; }
    double rate() const { return _rate; }
    QVariantList ratesList() const;
    const QList<double> &rates() const { return _rates; }
    double brightness() const { return _brightness; }
    QString fit() const { return core::fitModeName(_fit); }
    int orientation() const { return _orientation; }
    bool fullscreen() const { return _fullscreen; }
    bool controlsVisible() const { return _controlsVisible; }
    bool locked() const { return _locked; }
    bool playlistOpen() const { return _playlistOpen; }
    bool keyHeld() const { return _keyHeld; }
    bool dragOver() const { return _dragOver; }
    AnnouncementsController *announcements() const { return m_announcements; }
    CaptureController *capture() const { return m_capture; }
    TracksController *tracks() const { return m_tracks; }
    PlaylistController *playlist() const { return m_playlist; }
    GestureController *gestures() const { return m_gestures; }
    Preferences *preferences() const { return m_prefs; }

    // Tests: the state of an open file, or a file without a name, that no real file reaches.
    void setMediaStateForTesting(bool hasMedia, bool ended);
    void setTitleForTesting(const QString &title);

Q_SIGNALS:
    void positionChanged();
    void durationChanged();
    void bufferedChanged();
    void initialFileChanged();
    void windowChanged();
    void shownChanged();
    void captureItemChanged();
    void mountedChanged();
    // The engine was replaced (its controller with it).
    void videoControllerChanged();
    void hwAccelChanged();
    void reloadingChanged();
    void playingChanged();
    void hasMediaChanged();
    void endedChanged();
    void loopChanged();
    void currentPathChanged();
    void titleChanged();
    void volumeChanged();
    void mutedChanged();
    void rateChanged();
    void brightnessChanged();
    void fitChanged();
    void fullscreenChanged();
    void controlsVisibleChanged();
    void lockedChanged();
    void playlistOpenChanged();
    void keyHeldChanged();
    void dragOverChanged();
    void l10nChanged();
    // The user chose an interface language, or the stored one applies: the application root
    // switches to it (the screen stores the choice itself).
    void languageRequested(const QString &code);
    // Shown by the toast layer; at most one toast at a time.
    void toastRequested(const QString &message, bool success);
    void toastDismissed();
    // Modal panels the view opens.
    void settingsRequested(const QString &shotDir, bool hwAccel);
    void settingsShotDirPicked(const QString &folder);
    void shortcutsRequested();

private:
    void setUp(ScreenDependencies dependencies);
    WindowControl *windowControl() const;
    bool isRtl() const;
    void setPosition(qint64 us);
    void setDuration(qint64 us);
    void setBuffered(qint64 us);
    void onPlayingEvent(bool playing);
    void disconnectStreams();
    void writeFrameStats() const;
    void startShowing();
    void openInitialFile();
    QCoro::Task<> openAt(QString path, qint64 positionUs, bool play, quint64 ticket);
    // Stores value and emits the change signal, when the value differs.
    template <typename T> void assign(T &field, T value, void (PlayerScreenState::*changed)())
    {
        if (field == value)
            return;
        field = std::move(value);
        Q_EMIT(this->*changed)();
    }
    void setMounted(bool mounted);
    void replaceService(PlayerService *svc);
    void setHwAccel(bool on) { assign(_hwAccel, on, &PlayerScreenState::hwAccelChanged); }
    void setReloading(bool on) { assign(_reloading, on, &PlayerScreenState::reloadingChanged); }
    void setPlaying(bool on) { assign(_playing, on, &PlayerScreenState::playingChanged); }
    void setHasMedia(bool on) { assign(_hasMedia, on, &PlayerScreenState::hasMediaChanged); }
    void setEnded(bool on) { assign(_ended, on, &PlayerScreenState::endedChanged); }
    void setLoop(bool on) { assign(_loop, on, &PlayerScreenState::loopChanged); }
    void setCurrentPath(const QString &path);
    void setTitle(const QString &title) { assign(_title, title, &PlayerScreenState::titleChanged); }
    void setVolumeLevel(double v) { assign(_volume, v, &PlayerScreenState::volumeChanged); }
    void setMuted(bool on) { assign(_muted, on, &PlayerScreenState::mutedChanged); }
    void setRateValue(double rate) { assign(_rate, rate, &PlayerScreenState::rateChanged); }
    void setBrightnessLevel(double b)
    {
        assign(_brightness, b, &PlayerScreenState::brightnessChanged);
    }
    void setFit(core::FitMode fit) { assign(_fit, fit, &PlayerScreenState::fitChanged); }
    void setFullscreen(bool on) { assign(_fullscreen, on, &PlayerScreenState::fullscreenChanged); }
    void setControlsVisible(bool on)
    {
        assign(_controlsVisible, on, &PlayerScreenState::controlsVisibleChanged);
    }
    void setLocked(bool on) { assign(_locked, on, &PlayerScreenState::lockedChanged); }
    void setPlaylistOpen(bool on)
    {
        assign(_playlistOpen, on, &PlayerScreenState::playlistOpenChanged);
    }
    void setKeyHeld(bool on) { assign(_keyHeld, on, &PlayerScreenState::keyHeldChanged); }

    // GestureHost (player_screen_gestures.cpp).
    Snapshot gestureSnapshot() const override;
    PlayerService *gestureService() const override;
    void gestureOpenFile() override;
    void gestureToggleFullscreen() override;
    void gestureApplyVolume(double volume) override;
    void gestureStoreVolume(double volume) override;
    void gestureApplyBrightness(double brightness) override;
    void gestureScrubStarted() override;
    void gestureScrubEnded(qint64 positionUs) override;

private:
    // The open file, playback, the view and the engine: reached through the properties and
    // commands above.
    QPointer<PlayerService> _svc;
    QList<QMetaObject::Connection> _subs;
    bool _hwAccel = false;
    bool _reloading = false;
    bool _playing = false;
    bool _hasMedia = false;
    bool _ended = false;
    bool _loop = false;
    std::optional<QString> _currentPath;
    QString _title;
    QDateTime _lastResumeSave = QDateTime::fromMSecsSinceEpoch(0, Qt::UTC);
    qint64 _pos = 0;
    qint64 _dur = 0;
    qint64 _buf = 0;
    double _volume = 80;
    bool _muted = false;
    double _rate = 1.0;
    const QList<double> _rates = {0.5, 1.0, 1.5, 2.0, 3.0};
    double _brightness = 0.5;
    core::FitMode _fit = core::FitMode::Contain;
    const int _orientation = 0;
    bool _fullscreen = false;
    bool _controlsVisible = true;
    bool _locked = false;
    bool _playlistOpen = false;
    bool _keyHeld = false;
    bool _dragOver = false;
    bool _seekDragging = false;
    int _seekDragTicks = 0;
    bool _playAfterScrub = false;
    QTimer _hideTimer;
    QString m_initialFile;
    QPointer<QQuickWindow> m_window;
    QPointer<AppLocalizations> m_l10n;
    KeyRepeatFilter *m_keyRepeats = nullptr;
    KeyHoldWatch *m_keyHold = nullptr;
    // What the screen works with but does not own.
    ScreenDependencies m_deps;
    // The user's settings (m_deps.preferences), shared with the controllers that follow them;
    // null until the screen has its dependencies.
    Preferences *m_prefs = nullptr;
    PlayerServiceCommands *m_commands = nullptr;
    bool m_mounted = false;
    bool m_started = false;
    bool m_shown = true;
    // The window has drawn the screen at least once (behind the splash or not).
    bool m_drawn = false;
    bool m_showing = false;
    bool m_initialPending = false;
    // The latest toast asked for before the screen was shown, shown with it.
    std::optional<std::pair<QString, bool>> m_heldToast;
    // Every engine open takes the next ticket; only the holder of the latest one seeks and
    // plays, so a slower earlier open never acts on the file that replaced it.
    quint64 m_openTicket = 0;
    // openFile requests in the order the user made them, and the latest one that went ahead:
    // an earlier request whose disk check answers later is dropped.
    quint64 m_openRequests = 0;
    quint64 m_servedRequest = 0;
    // Controllers of concerns with state of their own.
    AnnouncementsController *m_announcements = nullptr;
    CaptureController *m_capture = nullptr;
    TracksController *m_tracks = nullptr;
    PlaylistController *m_playlist = nullptr;
    // Pointer gestures on the picture and their HUD.
    GestureController *m_gestures = nullptr;
};
