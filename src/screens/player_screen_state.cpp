// Lifecycle of the player screen: start, preferences, the engine's streams, resume saving,
// the chrome's auto-hide, the engine rebuild and disposal.
#include "screens/player_screen_state.h"

#include "core/resume_saving.h"
#include "l10n/app_localizations.h"
#include "l10n/string_table.h"
#include "platform/platform.h"
#include "platform/wake_lock.h"
#include "screens/gesture_controller.h"
#include "screens/mpris_bridge.h"
#include "services/mpv_video_item.h"
#include "services/player_service.h"
#include "services/signal_wait.h"
#include "services/video_controller.h"

#include <QFile>
#include <QLoggingCategory>
#include <QQuickWindow>

#include <QCoro/QCoroFuture>

#include <algorithm>
#include <chrono>
#include <cmath>

using namespace Qt::StringLiterals;

// Runs the player screen from creation to disposal. setUp builds the controllers, initState makes
// the engine, connects its signals and starts loading the preferences, and startShowing begins
// what the user notices once the screen is on view. Engine signals update the fields through
// setters, and also drive resume saving and the wake lock. _applyHwAccel swaps the engine while
// carrying over file, position, rate, volume and brightness. dispose does its work once, saves the
// position and hands the engine off to finish its own shutdown.
Q_LOGGING_CATEGORY(lcUi, "veltrix.ui")

namespace {
constexpr qint64 kSecondUs = 1000000;
// How long an engine rebuild waits for the reopened file to report its resumed position.
constexpr std::chrono::milliseconds kPositionWait{3000};
} // namespace

PlayerScreenState::PlayerScreenState(QObject *parent)
    : QObject(parent), m_commands(new PlayerServiceCommands(this))
{}

PlayerScreenState::PlayerScreenState(ScreenDependencies dependencies, QObject *parent)
    : PlayerScreenState(parent)
{
    setUp(std::move(dependencies));
}

// QML calls this before it assigns properties. The controllers must exist by then, as setters such
// as setCaptureItem use them without a test. An object built with its dependencies already has
// preferences and is not set up twice.
void PlayerScreenState::classBegin()
{
    if (!m_prefs)
        setUp(ScreenDependencies::providedBy(qmlEngine(this)));
}

void PlayerScreenState::setUp(ScreenDependencies dependencies)
{
    m_deps = std::move(dependencies);
    // A view made where no one provided the set (a QML tool, say) keeps settings of its own.
    if (!m_deps.preferences)
        m_deps.preferences = new Preferences(this);
    m_prefs = m_deps.preferences;
    m_announcements =
        new AnnouncementsController([this] { return _hasMedia && !_ended; }, m_deps.now, this);
    // The controllers get functions rather than values, so they see the current engine, title and
    // fit at each call and need no new wiring after a rebuild.
    m_capture = new CaptureController({[this]() -> PlayerService * { return _svc; },
                                       [this] { return _hasMedia; }, [this] { return _title; },
                                       [this] { return fit(); }},
                                      m_prefs, m_deps.now, this);
    m_gestures = new GestureController(*this, this);
    m_tracks = new TracksController(
        {[this] { return service(); }, [this](const QString &key) { return _t(key); },
         [this](const QString &message, bool success) { _toast(message, success); },
         m_deps.dialogs},
        this);
    m_playlist = new PlaylistController(this);
    // Each start begins the three seconds anew, so the controls hide that long after the last
    // movement.
    _hideTimer.setSingleShot(true);
    _hideTimer.setInterval(3000);
    connect(&_hideTimer, &QTimer::timeout, this, [this] {
        // Tested again at the timeout, because the user may have left fullscreen while the timer
        // ran; the controls then stay.
        if (m_mounted && _fullscreen)
            setControlsVisible(false);
    });
    connect(m_capture, &CaptureController::screenshotReported, this,
            [this](const QString &key, bool success) { _toast(_t(key), success); });
}

PlayerScreenState::~PlayerScreenState()
{
    // Does nothing if the screen was already disposed or never started.
    dispose();
}

void PlayerScreenState::componentComplete()
{
    initState();
}

void PlayerScreenState::initState()
{
    if (m_started || !m_prefs)
        return;
    m_started = true;
    // Set before the rest, as startShowing, _toast and the preference loading give up on a screen
    // that is not mounted.
    setMounted(true);
    // Made before the preferences are known; _initPrefs rebuilds it if the stored acceleration
    // setting differs.
    replaceService(m_deps.makeEngine(_hwAccel, this));
    _wireStreams();
    _initPrefs();
    m_announcements->start();
    m_initialPending = !m_initialFile.isEmpty();
    // The file opens once the screen has been drawn for the first time: by then the engine's
    // surface exists, and the picture is not lost to a file loaded before it.
    if (m_window) {
        // As the connection's context, this object makes the handler run in the screen's thread,
        // though frameSwapped can come from the render thread. Deleting it ends the connection
        // after the first frame; m_initialPending makes a frame already queued harmless.
        auto *once = new QObject(this);
        connect(m_window, &QQuickWindow::frameSwapped, once, [this, once] {
            once->deleteLater();
            m_drawn = true;
            // The file needs both a drawn frame and a screen on view. Whichever comes last opens
            // it, here or in startShowing.
            if (m_showing)
                openInitialFile();
        });
    } else {
        m_drawn = true;
    }
    // The shown property may have been set before the start, when startShowing had to turn it
    // away.
    if (m_shown)
        startShowing();
}

void PlayerScreenState::setShown(bool shown)
{
    if (m_shown == shown)
        return;
    m_shown = shown;
    Q_EMIT shownChanged();
    if (m_shown)
        startShowing();
}

// What the user sees or hears of the screen starts once it is on view: the media controls on
// the desktop, a toast asked for meanwhile, and the file named at start.
void PlayerScreenState::startShowing()
{
    // Once m_showing is set, hiding and showing the screen again does not attach the media
    // controls twice.
    if (m_showing || !m_started || !m_mounted)
        return;
    m_showing = true;
    MprisBridge::attach(this);
    if (m_heldToast) {
        // The slot is emptied before the toast is sent. m_showing is already true here, or _toast
        // would only hold the message again.
        const auto [message, success] = *std::exchange(m_heldToast, std::nullopt);
        _toast(message, success);
    }
    if (m_drawn)
        openInitialFile();
}

void PlayerScreenState::openInitialFile()
{
    if (!m_initialPending)
        return;
    m_initialPending = false;
    // Queued, so the file opens from the event loop after the current handler has returned. The
    // name is copied now, and a later setInitialFile does not change it.
    QMetaObject::invokeMethod(
        this, [this, file = m_initialFile] { openFile(file); }, Qt::QueuedConnection);
}

QCoro::Task<> PlayerScreenState::_initPrefs()
{
    QPointer<PlayerScreenState> self(this);
    auto loaded = m_prefs->load();
    co_await loaded;
    if (!self || !m_mounted)
        co_return;
    const QString language = m_prefs->language();
    const bool hwAccel = m_prefs->hwAccel();
    setVolumeLevel(std::clamp(m_prefs->volume(), 0.0, 100.0));
    // An engine that already matches only needs the volume; a rebuild sets the volume on the new
    // engine itself.
    if (hwAccel == _hwAccel) {
        _svc->setVolume(_volume);
    } else {
        auto rebuilt = _applyHwAccel(hwAccel);
        co_await rebuilt;
    }
    if (!self || !m_mounted)
        co_return;
    if (language != u"en")
        Q_EMIT languageRequested(language);
    auto refreshed = _refreshProgress();
    co_await refreshed;
}

void PlayerScreenState::_wireStreams()
{
    // The connections are kept in _subs so that disconnectStreams can cut them all before the
    // engine is replaced or closed.
    PlayerService *svc = _svc;
    _subs.append(connect(svc, &PlayerService::positionChanged, this, [this](qint64 us) {
        setPosition(us);
        _maybeSaveResume(us);
    }));
    _subs.append(connect(svc, &PlayerService::durationChanged, this,
                         [this](qint64 us) { setDuration(us); }));
    _subs.append(
        connect(svc, &PlayerService::bufferChanged, this, [this](qint64 us) { setBuffered(us); }));
    _subs.append(connect(svc, &PlayerService::playingChanged, this,
                         [this](bool playing) { onPlayingEvent(playing); }));
    _subs.append(connect(svc, &PlayerService::completedChanged, this, [this](bool completed) {
        // Only the change to completed counts; the report that a file is no longer completed needs
        // no action.
        if (completed)
            _onCompleted();
    }));
    _subs.append(connect(svc, &PlayerService::errorOccurred, this, [this](const QString &text) {
        const QString trimmed = text.trimmed();
        if (!trimmed.isEmpty())
            _toast(trimmed, false);
    }));
    _subs.append(
        connect(svc, &PlayerService::tracksChanged, m_tracks, &TracksController::setTracks));
    _subs.append(
        connect(svc, &PlayerService::trackChanged, m_tracks, &TracksController::setSelection));
}

void PlayerScreenState::disconnectStreams()
{
    for (const QMetaObject::Connection &c : std::as_const(_subs))
        disconnect(c);
    _subs.clear();
}

void PlayerScreenState::onPlayingEvent(bool playing)
{
    // A pause made by a gesture or a seek drag is not the user's own. It leaves the wake lock as
    // it was, while the playing state is still updated.
    const bool transient = m_gestures->drivesPlayback() || _seekDragging;
    // The frame shown when the user pauses becomes the file's thumbnail.
    if (!playing && _hasMedia && !_ended && !transient && _currentPath)
        _grabThumb(*_currentPath);
    if (!transient)
        WakeLock::instance()->setHeld(this, playing);
    setPlaying(playing);
}

void PlayerScreenState::_maybeSaveResume(qint64 positionUs)
{
    if (!_currentPath)
        return;
    const QDateTime now = m_deps.now();
    // openFileAsync sets the last save back to the epoch, so the interval passed here is very
    // large for a newly opened file and does not carry over from the one before.
    if (!core::resumeSaveDue(positionUs, _dur, _lastResumeSave.msecsTo(now)))
        return;
    _lastResumeSave = now;
    // The engine counts in microseconds and the preferences in milliseconds: 12345678 becomes
    // 12345.
    m_prefs->saveProgress(*_currentPath, positionUs / 1000, _dur / 1000);
}

QCoro::Task<> PlayerScreenState::_refreshProgress()
{
    QPointer<PlayerScreenState> self(this);
    auto loaded = m_prefs->load();
    co_await loaded;
    if (!self || !m_mounted)
        co_return;
    m_playlist->setProgress(m_prefs->allProgress());
}

void PlayerScreenState::_scheduleHide()
{
    _hideTimer.start();
}

void PlayerScreenState::_onMouseMove()
{
    if (!_fullscreen)
        return;
    setControlsVisible(true);
    _scheduleHide();
}

QCoro::Task<> PlayerScreenState::_applyHwAccel(bool hwAccel)
{
    QPointer<PlayerScreenState> self(this);
    if (m_mounted)
        setReloading(true);
    // Playing state, position and file are noted before the first wait, and the streams are cut
    // before the old engine is disposed, so its last signals cannot overwrite what has to be
    // restored.
    const bool wasPlaying = _playing;
    const qint64 position = _pos;
    const std::optional<QString> file = _currentPath;
    disconnectStreams();
    // The old engine may be deleted by someone else during the wait, so it is tested again before
    // deleteLater.
    QPointer<PlayerService> old = _svc;
    if (old) {
        auto disposed = old->dispose();
        co_await disposed;
        if (old)
            old->deleteLater();
    }
    if (!self)
        co_return;
    setHwAccel(hwAccel);
    replaceService(m_deps.makeEngine(hwAccel, this));
    _wireStreams();
    // A muted screen stays silent on the new engine, while _volume keeps the level for unmuting.
    auto volumeSet = _svc->setVolume(_muted ? 0 : _volume);
    co_await volumeSet;
    if (!self)
        co_return;
    auto rateSet = _svc->setRate(_rate);
    co_await rateSet;
    if (!self)
        co_return;
    // Brightness 0 to 1 maps to -100 to 100, so 0.75 gives 50. The middle value 0.5 gives 0 and is
    // not sent.
    if (_brightness != 0.5)
        _svc->setBrightness(int(std::lround((_brightness - 0.5) * 200)));
    if (file) {
        // _openAt draws a new ticket, so an earlier open that is still waiting does not seek or
        // play on this engine.
        auto opened = _openAt(*file, position, wasPlaying);
        co_await opened;
        // The reopened file reports its position a moment after the seek. Until it has, a
        // rebuild that follows at once (the switch moved twice) would read zero and restart
        // the file from its beginning.
        auto moved = emissionsUntil(
            this, &PlayerScreenState::positionChanged, kPositionWait, [this, &self, position] {
                // With a target of 90 s the wait ends once the position reaches 89 s; a target of
                // 1 s or less ends it at once. kPositionWait bounds it if the position never gets
                // there.
                return !self || position <= kSecondUs || _pos >= position - kSecondUs;
            });
        co_await moved;
    }
    // Cleared last, as this signal wakes the callers waiting in _reloadFinished.
    if (self && m_mounted)
        setReloading(false);
}

void PlayerScreenState::dispose()
{
    // This guard makes a second call, such as the destructor's after an explicit dispose, do
    // nothing.
    if (!m_mounted)
        return;
    // The final save ignores the throttle; the last seconds of a file are still never saved.
    if (_currentPath && core::finalResumeSaveDue(_pos, _dur))
        m_prefs->saveProgress(*_currentPath, _pos / 1000, _dur / 1000);
    // The view is going away (dispose runs from the destructor too): nothing is announced to
    // bindings that are being torn down.
    m_mounted = false;
    // Needs the engine, so it comes before _svc is given up below.
    writeFrameStats();
    disconnectStreams();
    MprisBridge::detach(this);
    WakeLock::instance()->setHeld(this, false);
    Q_EMIT toastDismissed();
    _hideTimer.stop();
    m_announcements->stop();
    m_gestures->stop();
    if (PlayerService *svc = _svc) {
        // The service finishes its own shutdown; it outlives this screen until then.
        svc->setParent(nullptr);
        // Cleared before the shutdown begins, so the media commands and the gesture controller
        // find no engine instead of one that is closing.
        _svc = nullptr;
        PlayerService::disposeDetached(svc);
    }
}

// VELTRIX_STATS_FILE names a file that receives the engine's frame counters when the screen
// closes (the playback benchmark compares them with another player's).
void PlayerScreenState::writeFrameStats() const
{
    const QString file = qEnvironmentVariable("VELTRIX_STATS_FILE");
    if (file.isEmpty() || !_svc)
        return;
    const PlayerService::FrameStats stats = _svc->frameStats();
    QFile out(file);
    // Truncate replaces the counters of an earlier run. A file that cannot be opened is only
    // logged, and closing goes on.
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        qCWarning(lcUi) << "frame counters not written:" << file << out.errorString();
        return;
    }
    out.write(QStringLiteral("decoder-dropped %1\noutput-dropped %2\ndelayed %3\n"
                             "first-frame-epoch-ms %4\n")
                  .arg(stats.decoderDropped)
                  .arg(stats.outputDropped)
                  .arg(stats.delayed)
                  .arg(MpvVideoItem::firstFrameShownEpochMs())
                  .toUtf8());
}

QString PlayerScreenState::_t(const QString &key) const
{
    if (AppLocalizations *loc = l10n())
        return loc->t(key);
    // Without a localization object the text comes from the English table.
    return l10n::lookup(u"en", key);
}

AppLocalizations *PlayerScreenState::l10n() const
{
    return m_l10n;
}

void PlayerScreenState::setL10n(AppLocalizations *l10n)
{
    if (m_l10n == l10n)
        return;
    m_l10n = l10n;
    Q_EMIT l10nChanged();
}

bool PlayerScreenState::isRtl() const
{
    AppLocalizations *loc = l10n();
    return loc && loc->isRtl();
}

void PlayerScreenState::_toast(const QString &message, bool success)
{
    if (!m_mounted)
        return;
    // Before the screen is on view only the latest toast is held; a newer one replaces it.
    if (!m_showing) {
        m_heldToast.emplace(message, success);
        return;
    }
    Q_EMIT toastRequested(message, success);
}

double PlayerScreenState::_uiScale(double width, double height)
{
    // The shorter side decides: 1280 by 720 gives 720 / 560, capped at 1.0; 400 by 280 gives 0.5;
    // 200 by 200 is raised to 0.45.
    return std::clamp(std::min(width, height) / 560.0, 0.45, 1.0);
}

void PlayerScreenState::setPosition(qint64 us)
{
    // A repeated value sends no signal. A new one is stored first, so that slots read the new
    // position.
    if (_pos == us)
        return;
    _pos = us;
    Q_EMIT positionChanged();
}

void PlayerScreenState::setDuration(qint64 us)
{
    if (_dur == us)
        return;
    _dur = us;
    Q_EMIT durationChanged();
}

void PlayerScreenState::setBuffered(qint64 us)
{
    if (_buf == us)
        return;
    _buf = us;
    Q_EMIT bufferedChanged();
}

WindowControl *PlayerScreenState::windowControl() const
{
    return m_deps.window(m_window);
}

void PlayerScreenState::setInitialFile(const QString &file)
{
    if (m_initialFile == file)
        return;
    m_initialFile = file;
    Q_EMIT initialFileChanged();
}

void PlayerScreenState::setCaptureItem(QQuickItem *item)
{
    if (m_capture->captureItem() == item)
        return;
    m_capture->setCaptureItem(item);
    Q_EMIT captureItemChanged();
}

void PlayerScreenState::setMounted(bool mounted)
{
    assign(m_mounted, mounted, &PlayerScreenState::mountedChanged);
}

// Only swaps the pointer; the caller must have disposed of the old engine. The signal names the
// video controller because that is taken from the engine and changes with it.
void PlayerScreenState::replaceService(PlayerService *svc)
{
    if (_svc == svc)
        return;
    _svc = svc;
    Q_EMIT videoControllerChanged();
}

void PlayerScreenState::setCurrentPath(const QString &path)
{
    assign(_currentPath, std::optional<QString>(path), &PlayerScreenState::currentPathChanged);
}

void PlayerScreenState::setMediaStateForTesting(bool hasMedia, bool ended)
{
    setHasMedia(hasMedia);
    setEnded(ended);
}

void PlayerScreenState::setTitleForTesting(const QString &title)
{
    setTitle(title);
}

void PlayerScreenState::setWindow(QQuickWindow *window)
{
    if (m_window == window)
        return;
    m_window = window;
    // Both key watchers move to the new window, or held keys would still be judged by the old one.
    watchKeyRepeats(window);
    watchKeyHold(window);
    Q_EMIT windowChanged();
}

VideoController *PlayerScreenState::videoController() const
{
    // Null before the engine is made and after dispose, so the view must accept having no
    // controller.
    return _svc ? _svc->controller() : nullptr;
}

QVariantList PlayerScreenState::ratesList() const
{
    QVariantList list;
    for (double r : _rates)
        list.append(r);
    return list;
}

// A child of the screen, so m_screen stays valid for its lifetime. The engine is looked up at each
// call, which lets the object outlast a rebuild; without an engine the commands do nothing.
PlayerServiceCommands::PlayerServiceCommands(PlayerScreenState *screen)
    : QObject(screen), m_screen(screen)
{}

void PlayerServiceCommands::playPause()
{
    if (PlayerService *svc = m_screen->service())
        svc->playPause();
}

void PlayerServiceCommands::seekRelative(int seconds)
{
    if (PlayerService *svc = m_screen->service())
        svc->seekRelative(seconds);
}
