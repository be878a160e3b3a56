#include "services/player_service.h"

#include "core/engine_options.h"
#include "core/path_rules.h"
#include "services/engine_worker.h"
#include "services/mpv_util.h"
#include "services/signal_wait.h"
#include "services/video_controller.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImage>
#include <QImageWriter>
#include <QLoggingCategory>
#include <QMetaObject>
#include <QPointer>
#include <QSet>
#include <QThread>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

#include <QCoro/QCoroFuture>

#include <algorithm>
#include <cmath>
#include <coroutine>
#include <cstdio>
#include <utility>

using namespace Qt::StringLiterals;

namespace {
Q_LOGGING_CATEGORY(lcEngine, "veltrix.engine", QtInfoMsg)

// Engine command arguments. Built outside brace lists: GCC 12 miscompiles initializer lists
// of temporaries inside coroutines.
template <typename... Args> QStringList cmd(Args &&...args)
{
    QStringList list;
    (list.append(QString(std::forward<Args>(args))), ...);
    return list;
}

constexpr quint64 kCreationReply = 1;

// What describes the loaded file, as opposed to the engine's own settings (pause, volume).
bool isFileProperty(const QByteArray &name)
{
    return name == "time-pos" || name == "duration" || name == "demuxer-cache-time" ||
           name == "eof-reached" || name == "track-list" || name == "sub-text" ||
           name == "secondary-sub-text";
}
constexpr int kEngineDestroyDelayMs = 5000;
// The longest the cache's extent waits for a position to go out with.
constexpr int kBufferHoldMs = 250;
// The longest a position waits for the video frame it goes out with, and how recent the last
// frame must be for a position to wait at all.
constexpr int kPositionHoldMs = 50;
constexpr int kFramesFlowingMs = 100;

qint64 secondsToUs(double s)
{
    if (!std::isfinite(s) || s <= 0)
        return 0;
    return qint64(s * 1e6);
}

// subtitleShown: whether the engine has one of the subtitle tracks selected.
// subtitleShown: a subtitle track is selected. anySelected: any track is, which tells a list
// taken after the engine chose its tracks from one taken while the file was still loading
// (the engine chooses all kinds of track in one step).
core::Tracks parseTrackList(const QVariant &node, bool *subtitleShown, bool *anySelected)
{
    core::Tracks tracks;
    *subtitleShown = false;
    *anySelected = false;
    for (const QVariant &item : node.toList()) {
        const QVariantMap m = item.toMap();
        core::MediaTrack t;
        t.id = QString::number(m.value(u"id"_s).toLongLong());
        t.title = m.value(u"title"_s).toString();
        t.language = m.value(u"lang"_s).toString();
        const QString type = m.value(u"type"_s).toString();
        const bool selected = m.value(u"selected"_s).toBool();
        *anySelected = *anySelected || selected;
        if (type == u"video") {
            tracks.video.append(t);
        } else if (type == u"audio") {
            tracks.audio.append(t);
        } else if (type == u"sub") {
            tracks.subtitle.append(t);
            *subtitleShown = *subtitleShown || selected;
        }
    }
    return tracks;
}

// Raw frame (blue, green, red, ignored byte per pixel) to an image. Runs on a pool thread.
QImage frameImage(const QVariantMap &frame)
{
    const QStringList required = {u"w"_s, u"h"_s, u"stride"_s, u"data"_s};
    for (const QString &key : required) {
        if (!frame.contains(key))
            return {};
    }
    const int w = frame.value(u"w"_s).toInt();
    const int h = frame.value(u"h"_s).toInt();
    const qsizetype stride = frame.value(u"stride"_s).toLongLong();
    const QByteArray data = frame.value(u"data"_s).toByteArray();
    if (w <= 0 || h <= 0 || stride < qsizetype(w) * 4 || data.size() < stride * h)
        return {};
    QImage image(w, h, QImage::Format_RGB32);
    if (image.isNull())
        return {};
    const auto *src = reinterpret_cast<const uchar *>(data.constData());
    for (int y = 0; y < h; ++y) {
        const uchar *in = src + y * stride;
        auto *out = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < w; ++x)
            out[x] = qRgb(in[4 * x + 2], in[4 * x + 1], in[4 * x]);
    }
    return image;
}

// Raw frame to PNG bytes. Runs on a pool thread.
std::optional<QByteArray> encodeFrame(const QVariantMap &frame)
{
    const QImage rgb = frameImage(frame).convertToFormat(QImage::Format_RGB888);
    if (rgb.isNull())
        return std::nullopt;
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    // Qt maps quality to the zlib level: 40 gives level 6.
    writer.setQuality(40);
    if (!writer.write(rgb))
        return std::nullopt;
    return png;
}
} // namespace

PlayerService::PlayerService(bool hwAccel, QObject *parent)
    : PlayerService(Options{hwAccel, false, qEnvironmentVariable("VELTRIX_AUDIO_OUTPUT")}, parent)
{}

PlayerService::PlayerService(const Options &options, QObject *parent)
    : QObject(parent), m_options(options)
{
    m_bufferHold.setSingleShot(true);
    m_bufferHold.setInterval(kBufferHoldMs);
    connect(&m_bufferHold, &QTimer::timeout, this, &PlayerService::flushBuffer);
    m_positionHold.setSingleShot(true);
    m_positionHold.setInterval(kPositionHoldMs);
    connect(&m_positionHold, &QTimer::timeout, this, &PlayerService::flushPosition);
    createEngine();
}

PlayerService::~PlayerService()
{
    if (!m_handle)
        return;
    // Also when a dispose is still under way: the engine must not wake a deleted service.
    mpv_set_wakeup_callback(m_handle->get(), nullptr, nullptr);
    if (m_disposed)
        return;
    if (m_controller)
        m_controller->release();
    MpvHandle::destroyLater(std::move(m_handle), kEngineDestroyDelayMs);
}

void PlayerService::createEngine()
{
    mpv_handle *h = mpv_create();
    if (!h) {
        qCWarning(lcEngine) << "the engine could not be created";
        m_disposed = true;
        return;
    }
    for (const auto &[name, value] : core::engineStartOptions(QThread::idealThreadCount())) {
        if (mpv_set_option_string(h, name.toUtf8().constData(), value.toUtf8().constData()) < 0)
            qCWarning(lcEngine) << "engine start option not accepted:" << name << value;
    }
    if (const int error = mpv_initialize(h); error < 0) {
        qCWarning(lcEngine) << "the engine could not start:" << mpv_error_string(error);
        mpv_terminate_destroy(h);
        m_disposed = true;
        return;
    }
    m_handle = std::make_shared<MpvHandle>(h);
    m_controller = new VideoController(m_handle, m_options.hwAccel, this);
    connect(m_controller, &VideoController::frameArrived, this, [this] {
        m_lastFrame.start();
        flushPosition();
    });

    QList<core::EngineOption> options = core::engineCreationOptions();
    if (m_options.headless)
        options.append({u"ao"_s, u"null"_s});
    else if (!m_options.audioOutput.isEmpty())
        options.append({u"ao"_s, m_options.audioOutput});
    m_pendingReplies = int(options.size());
    for (const auto &[name, value] : options)
        mpvutil::setPropertyAsync(h, name.toUtf8().constData(), value, kCreationReply);

    for (const core::ObservedProperty &p : core::observedEngineProperties()) {
        mpv_format format = MPV_FORMAT_NODE;
        switch (p.format) {
        case core::EngineFormat::Flag:
            format = MPV_FORMAT_FLAG;
            break;
        case core::EngineFormat::Double:
            format = MPV_FORMAT_DOUBLE;
            break;
        case core::EngineFormat::Int64:
            format = MPV_FORMAT_INT64;
            break;
        case core::EngineFormat::Node:
            format = MPV_FORMAT_NODE;
            break;
        }
        mpv_observe_property(h, 0, p.name, format);
    }
    // VELTRIX_ENGINE_LOG=<level> prints the engine's messages from that level on (diagnostics);
    // only error messages ever reach the user.
    const QByteArray logLevel = qgetenv("VELTRIX_ENGINE_LOG");
    m_printLog = !logLevel.isEmpty();
    mpv_request_log_messages(h, m_printLog ? logLevel.constData() : "error");

    if (m_options.headless) {
        mpvutil::setPropertyAsync(h, "vid", u"auto"_s);
        m_controller->markReadyWithoutSurface();
    }

    QPointer<PlayerService> self(this);
    mpv_set_wakeup_callback(
        h,
        [](void *ctx) {
            auto *service = static_cast<PlayerService *>(ctx);
            QMetaObject::invokeMethod(service, &PlayerService::drainEvents, Qt::QueuedConnection);
        },
        this);
}

void PlayerService::drainEvents()
{
    while (m_handle && !m_disposed) {
        mpv_event *event = mpv_wait_event(m_handle->get(), 0);
        if (event->event_id == MPV_EVENT_NONE)
            break;
        handleEvent(event);
    }
}

void PlayerService::handleEvent(const mpv_event *event)
{
    switch (event->event_id) {
    case MPV_EVENT_PROPERTY_CHANGE:
        handlePropertyChange(event);
        break;
    case MPV_EVENT_SET_PROPERTY_REPLY:
        // Options the engine does not know (older versions) are skipped; the rest apply.
        if (event->error < 0)
            qCDebug(lcEngine) << "engine property not set:" << mpv_error_string(event->error);
        if (event->reply_userdata == kCreationReply && m_pendingReplies > 0) {
            --m_pendingReplies;
            if (m_pendingReplies == 0)
                checkInitialized();
        }
        break;
    case MPV_EVENT_PLAYBACK_RESTART:
        ++m_restarts;
        // The opened file's first frame is up: from now on the output shows this file.
        if (m_started && m_shownFile.isEmpty())
            m_shownFile = m_openPath;
        Q_EMIT seekSettled();
        break;
    case MPV_EVENT_START_FILE:
        handleFileStart(event);
        break;
    case MPV_EVENT_FILE_LOADED:
        // Only the load of the file the latest open started counts.
        if (m_started && !m_loaded) {
            m_loaded = true;
            if (const std::optional<qint64> target = std::exchange(m_seekAfterLoad, {}))
                runCommand(cmd(u"seek"_s, core::engineSeekTarget(*target), u"absolute"_s));
        }
        break;
    case MPV_EVENT_LOG_MESSAGE: {
        const auto *msg = static_cast<const mpv_event_log_message *>(event->data);
        if (m_printLog)
            std::fprintf(stderr, "[engine %s] %s: %s", msg->level, msg->prefix, msg->text);
        const auto text =
            core::engineErrorText(QString::fromUtf8(msg->prefix), QString::fromUtf8(msg->level),
                                  QString::fromUtf8(msg->text));
        if (text && !m_quiet)
            Q_EMIT errorOccurred(*text);
        break;
    }
    default:
        break;
    }
}

void PlayerService::handleFileStart(const mpv_event *event)
{
    if (m_awaitingStart) {
        const auto *start = static_cast<const mpv_event_start_file *>(event->data);
        // Until the engine has taken the file of the latest open, a start is that of a file
        // an earlier open asked for, which is being replaced already.
        if (!m_expectedEntry)
            return;
        if (*m_expectedEntry >= 0 && (!start || start->playlist_entry_id != *m_expectedEntry))
            return;
        m_awaitingStart = false;
        m_started = true;
    }
    if (m_last == LastCommand::Play && !m_quiet) {
        reportPlaying(true);
        reportCompleted(false);
    }
}

void PlayerService::handlePropertyChange(const mpv_event *event)
{
    const auto *prop = static_cast<const mpv_event_property *>(event->data);
    const QByteArray name(prop->name);
    if (name == "idle-active") {
        if (prop->format == MPV_FORMAT_FLAG && !m_idleSeen) {
            m_idleSeen = true;
            checkInitialized();
        }
        return;
    }
    if (m_quiet)
        return;
    // The engine ran on with the previous file until it took the stop: what it reported then
    // is drained only now, and would pass for the new file's position, length or tracks.
    if (m_awaitingStart && isFileProperty(name))
        return;
    if (prop->format == MPV_FORMAT_DOUBLE) {
        const double v = *static_cast<double *>(prop->data);
        if (name == "time-pos")
            reportPosition(secondsToUs(v));
        else if (name == "duration")
            reportDuration(secondsToUs(v));
        else if (name == "demuxer-cache-time")
            reportBuffer(secondsToUs(v));
    } else if (prop->format == MPV_FORMAT_FLAG) {
        const bool v = *static_cast<int *>(prop->data) != 0;
        if (name == "pause") {
            m_enginePaused = v;
            if (m_pauseTarget) {
                if (*m_pauseTarget != v)
                    return;
                m_pauseTarget.reset();
            }
            if (m_last == LastCommand::Play)
                reportPlaying(!v);
        } else if (name == "eof-reached") {
            if (v && !m_eofReached) {
                if (m_last == LastCommand::Play) {
                    reportPlaying(false);
                    reportCompleted(true);
                }
                reportTracks(core::Tracks{});
                m_subtitleAuto = true;
                m_autoSubtitleOff = false;
                reportTrack(core::TrackSelection{});
            }
            m_eofReached = v;
        }
    } else if (prop->format == MPV_FORMAT_NODE) {
        const QVariant value = mpvutil::nodeToVariant(static_cast<mpv_node *>(prop->data));
        if (name == "track-list") {
            bool subtitleShown = false;
            bool anySelected = false;
            const core::Tracks tracks = parseTrackList(value, &subtitleShown, &anySelected);
            reportTracks(tracks);
            // A list from before the engine chose its tracks says nothing about subtitles yet.
            m_autoSubtitleOff = tracks.subtitle.size() > core::Tracks::defaults().size() &&
                                anySelected && !subtitleShown;
            if (m_subtitleAuto)
                reportTrack(m_track.value_or(core::TrackSelection{}));
        } else if (name == "sub-text") {
            m_subPrimary = value.toString();
            if (m_controller)
                m_controller->setSubtitleLines(m_subPrimary, m_subSecondary);
        } else if (name == "secondary-sub-text") {
            m_subSecondary = value.toString();
            if (m_controller)
                m_controller->setSubtitleLines(m_subPrimary, m_subSecondary);
        }
    } else if (prop->format == MPV_FORMAT_NONE) {
        if (name == "sub-text" || name == "secondary-sub-text") {
            (name == "sub-text" ? m_subPrimary : m_subSecondary).clear();
            if (m_controller)
                m_controller->setSubtitleLines(m_subPrimary, m_subSecondary);
        }
    }
}

void PlayerService::checkInitialized()
{
    if (m_initialized || !m_idleSeen || m_pendingReplies > 0)
        return;
    m_initialized = true;
    Q_EMIT engineReady();
}

QCoro::Task<bool> PlayerService::initialized()
{
    if (!m_initialized && !m_disposed) {
        // Also ends when the service is destroyed meanwhile, so no waiter is left behind.
        QPointer<PlayerService> self(this);
        auto started = nextEmission(this, &PlayerService::engineReady);
        co_await started;
        if (!self)
            co_return false;
    }
    co_return !m_disposed;
}

QCoro::Task<bool> PlayerService::ready()
{
    auto init = initialized();
    const bool ok = co_await init;
    if (!ok)
        co_return false;
    if (m_controller && !m_controller->outputReady()) {
        QPointer<PlayerService> self(this);
        auto output = nextEmission(m_controller.data(), &VideoController::outputReadyChanged);
        co_await output;
        if (!self)
            co_return false;
    }
    co_return !m_disposed;
}

QCoro::Task<int> PlayerService::runCommand(QStringList args)
{
    auto ready_ = ready();
    const bool ok = co_await ready_;
    if (!ok)
        co_return MPV_ERROR_UNINITIALIZED;
    MpvHandlePtr handle = m_handle;
    auto done = EngineWorker::run([handle, args] { return mpvutil::command(handle->get(), args); });
    co_return co_await done;
}

void PlayerService::setDirect(const char *name, QString value)
{
    // Direct property writes skip the command lock; they only wait for the engine's start.
    directWrite(QByteArray(name), std::move(value));
}

QCoro::Task<> PlayerService::directWrite(QByteArray name, QString value)
{
    QPointer<PlayerService> self(this);
    auto init = initialized();
    const bool ok = co_await init;
    if (!ok || !self || !m_handle)
        co_return;
    mpvutil::setPropertyAsync(m_handle->get(), name.constData(), value);
}

QCoro::Task<> PlayerService::tune()
{
    // Started by the first open; later opens wait for the same step.
    if (m_tuned)
        co_return;
    if (m_tuneStarted) {
        auto done = nextEmission(this, &PlayerService::tuned);
        co_await done;
        co_return;
    }
    m_tuneStarted = true;
    QPointer<PlayerService> self(this);
    auto onDisk = directWrite(QByteArrayLiteral("cache-on-disk"), u"no"_s);
    co_await onDisk;
    auto cache = directWrite(QByteArrayLiteral("cache"), u"auto"_s);
    co_await cache;
    if (!self)
        co_return;
    m_tuned = true;
    Q_EMIT tuned();
}

void PlayerService::resetReported()
{
    m_pendingBuffer.reset();
    m_pendingPosition = 0;
    flushPosition();
    reportDuration(0);
    reportBuffer(0);
    flushBuffer();
    reportPlaying(false);
    reportCompleted(false);
    reportTracks(core::Tracks{});
    m_subtitleAuto = true;
    m_autoSubtitleOff = false;
    reportTrack(core::TrackSelection{});
    m_eofReached = false;
    m_subPrimary.clear();
    m_subSecondary.clear();
    if (m_controller)
        m_controller->clearSubtitles();
}

QCoro::Task<> PlayerService::open(QString path)
{
    if (m_disposed)
        co_return;
    QPointer<PlayerService> self(this);
    // From here on, nothing the engine says about the file being left reaches the streams.
    const quint64 generation = ++m_openGeneration;
    m_awaitingStart = true;
    m_expectedEntry.reset();
    m_started = false;
    m_loaded = false;
    m_seekAfterLoad.reset();
    m_openPath = path;
    m_shownFile.clear();
    // Loading pauses the engine, so a play issued for the previous file no longer holds:
    // the new file stays paused until play() is called for it.
    m_last = LastCommand::Pause;
    resetReported();
    auto tuning = tune();
    co_await tuning;
    if (!self || m_disposed || generation != m_openGeneration)
        co_return;
    auto up = ready();
    const bool ok = co_await up;
    if (!self || !ok || m_disposed || generation != m_openGeneration)
        co_return;
    expectPause(true);
    MpvHandlePtr handle = m_handle;
    const QString target = core::enginePath(path);
    // The file is appended but not started: its playlist entry id is known here before the
    // engine can report its start.
    auto appended = EngineWorker::run([handle, target]() -> qint64 {
        mpv_handle *h = handle->get();
        mpvutil::command(h, cmd(u"stop"_s));
        mpvutil::command(h, cmd(u"playlist-clear"_s));
        mpvutil::command(h, cmd(u"playlist-play-index"_s, u"none"_s));
        mpvutil::command(h, cmd(u"set"_s, u"pause"_s, u"yes"_s));
        QVariant reply;
        if (mpvutil::commandNode(h, cmd(u"loadfile"_s, target, u"append"_s), &reply) < 0)
            return -1;
        const QVariant id = reply.toMap().value(u"playlist_entry_id"_s);
        return id.isValid() ? id.toLongLong() : -1;
    });
    const qint64 entry = co_await appended;
    if (!self || m_disposed || generation != m_openGeneration)
        co_return;
    m_expectedEntry = entry;
    auto done = runCommand(cmd(u"set"_s, u"playlist-pos"_s, u"0"_s));
    co_await done;
}

void PlayerService::expectPause(bool paused)
{
    // Nothing is pending and the engine is already there: it will not report again.
    if (!m_pauseTarget && m_enginePaused == paused)
        return;
    m_pauseTarget = paused;
}

void PlayerService::restartIfCompleted()
{
    if (m_completed.value_or(false)) {
        reportCompleted(false);
        runCommand(cmd(u"seek"_s, u"0"_s, u"absolute"_s));
    }
}

QCoro::Task<> PlayerService::play()
{
    if (m_disposed)
        co_return;
    reportPlaying(true);
    m_last = LastCommand::Play;
    restartIfCompleted();
    expectPause(false);
    auto done = runCommand(cmd(u"set"_s, u"pause"_s, u"no"_s));
    co_await done;
}

QCoro::Task<> PlayerService::pause()
{
    if (m_disposed)
        co_return;
    reportPlaying(false);
    m_last = LastCommand::Pause;
    expectPause(true);
    auto done = runCommand(cmd(u"set"_s, u"pause"_s, u"yes"_s));
    co_await done;
}

QCoro::Task<> PlayerService::playPause()
{
    if (m_disposed)
        co_return;
    const bool playing = !m_playing.value_or(false);
    reportPlaying(playing);
    m_last = playing ? LastCommand::Play : LastCommand::Pause;
    restartIfCompleted();
    expectPause(!playing);
    auto done = runCommand(cmd(u"cycle"_s, u"pause"_s));
    co_await done;
}

QCoro::Task<> PlayerService::seekTo(qint64 positionUs)
{
    if (m_disposed)
        co_return;
    reportCompleted(false);
    Q_EMIT seekIssued(positionUs);
    if ((m_awaitingStart || m_started) && !m_loaded) {
        m_seekAfterLoad = positionUs;
        co_return;
    }
    auto done = runCommand(cmd(u"seek"_s, core::engineSeekTarget(positionUs), u"absolute"_s));
    co_await done;
}

QCoro::Task<> PlayerService::seekRelative(int seconds)
{
    qint64 target = m_pendingPosition.value_or(m_position.value_or(0)) + qint64(seconds) * 1000000;
    if (target < 0)
        target = 0;
    else if (target > m_duration.value_or(0))
        target = m_duration.value_or(0);
    auto sought = seekTo(target);
    co_await sought;
}

QCoro::Task<> PlayerService::scrubTo(qint64 positionUs)
{
    m_scrubTarget = positionUs;
    if (m_scrubBusy)
        co_return;
    QPointer<PlayerService> self(this);
    m_scrubBusy = true;
    while (self && m_scrubTarget && !m_disposed) {
        const qint64 target = *m_scrubTarget;
        m_scrubTarget.reset();
        const quint64 restartsBefore = m_restarts;
        auto sent = seekTo(target);
        co_await sent;
        // The engine takes a seek at once but shows its frame later; the next target waits
        // for that frame, so a fast drag never builds a queue of seeks.
        if (self && m_restarts == restartsBefore && !m_disposed) {
            auto settled =
                nextEmission(this, &PlayerService::seekSettled, std::chrono::milliseconds(1500));
            co_await settled;
        }
    }
    if (self)
        m_scrubBusy = false;
}

QCoro::Task<bool> PlayerService::setRate(double rate)
{
    if (m_disposed || !(rate > 0))
        co_return false;
    auto done = runCommand(cmd(u"set"_s, u"speed"_s, QString::number(rate, 'g', 17)));
    co_return co_await done >= 0;
}

QCoro::Task<> PlayerService::setVolume(double volume)
{
    if (m_disposed)
        co_return;
    volume = std::clamp(volume, 0.0, 100.0);
    auto done = runCommand(cmd(u"set"_s, u"volume"_s, QString::number(volume, 'g', 17)));
    co_await done;
}

void PlayerService::setBrightness(int brightness)
{
    if (!m_disposed)
        setDirect("brightness", QString::number(std::clamp(brightness, -100, 100)));
}

void PlayerService::setFastSeek(bool fast)
{
    if (!m_disposed)
        setDirect("hr-seek", fast ? u"no"_s : u"yes"_s);
}

QCoro::Task<> PlayerService::setAudioTrack(core::MediaTrack track)
{
    if (m_disposed)
        co_return;
    QPointer<PlayerService> self(this);
    core::TrackSelection selection = m_track.value_or(core::TrackSelection{});
    selection.audio = track;
    auto done = runCommand(cmd(u"set"_s, u"aid"_s, track.id));
    reportTrack(selection);
    co_await done;
}

QCoro::Task<bool> PlayerService::setSubtitleTrack(core::MediaTrack track)
{
    if (m_disposed)
        co_return false;
    QPointer<PlayerService> self(this);
    m_subPrimary.clear();
    m_subSecondary.clear();
    if (m_controller)
        m_controller->clearSubtitles();
    int result = 0;
    core::MediaTrack selected = track;
    if (track.uri) {
        const QString title = track.title.isEmpty() ? u"external"_s : track.title;
        const QString language = track.language.isEmpty() ? u"auto"_s : track.language;
        auto ready_ = ready();
        const bool up = co_await ready_;
        if (!self || m_disposed || !up)
            co_return false;
        MpvHandlePtr handle = m_handle;
        // The added file becomes an ordinary entry of the track list: the selection names it by
        // the engine's id, so menus and the subtitle toggle find it there.
        auto added = EngineWorker::run([handle, path = track.id, title, language] {
            const int code = mpvutil::command(
                handle->get(), cmd(u"sub-add"_s, path, u"select"_s, title, language));
            QString id;
            if (code >= 0) {
                int64_t sid = 0;
                if (mpv_get_property(handle->get(), "sid", MPV_FORMAT_INT64, &sid) >= 0)
                    id = QString::number(sid);
            }
            return std::pair<int, QString>(code, id);
        });
        const std::pair<int, QString> outcome = co_await added;
        result = outcome.first;
        if (!outcome.second.isEmpty()) {
            selected.id = outcome.second;
            selected.uri = false;
        }
    } else {
        auto done = runCommand(cmd(u"set"_s, u"sid"_s, track.id));
        result = co_await done;
    }
    if (!self || m_disposed || result < 0)
        co_return false;
    core::TrackSelection selection = m_track.value_or(core::TrackSelection{});
    selection.subtitle = selected;
    m_subtitleAuto = false;
    reportTrack(selection);
    co_return true;
}

QCoro::Task<std::optional<QByteArray>> PlayerService::screenshot()
{
    auto grabbed = rawFrame();
    const std::optional<QVariantMap> raw = co_await grabbed;
    if (!raw)
        co_return std::nullopt;
    auto encoded = QtConcurrent::run(encodeFrame, *raw);
    co_return co_await encoded;
}

QCoro::Task<std::optional<QImage>> PlayerService::frame()
{
    auto grabbed = rawFrame();
    const std::optional<QVariantMap> raw = co_await grabbed;
    if (!raw)
        co_return std::nullopt;
    auto converted = QtConcurrent::run(frameImage, *raw);
    QImage image = co_await converted;
    if (image.isNull())
        co_return std::nullopt;
    co_return image;
}

QCoro::Task<std::optional<QVariantMap>> PlayerService::rawFrame()
{
    if (m_disposed)
        co_return std::nullopt;
    auto ready_ = ready();
    const bool ok = co_await ready_;
    if (!ok)
        co_return std::nullopt;
    MpvHandlePtr handle = m_handle;
    auto grabbed = EngineWorker::run([handle] {
        QVariant result;
        const int error =
            mpvutil::commandNode(handle->get(), cmd(u"screenshot-raw"_s, u"video"_s), &result);
        if (error < 0) {
            qCDebug(lcEngine) << "no frame from the engine:" << mpv_error_string(error);
            return QVariant();
        }
        return result;
    });
    const QVariant frame = co_await grabbed;
    if (!frame.isValid())
        co_return std::nullopt;
    co_return frame.toMap();
}

QCoro::Task<> PlayerService::dispose()
{
    if (m_disposed)
        co_return;
    QPointer<PlayerService> self(this);
    auto init = initialized();
    co_await init;
    if (!self || m_disposed)
        co_return;
    m_quiet = true;
    MpvHandlePtr handle = m_handle;
    m_disposed = true;
    auto stopped = EngineWorker::run([handle] {
        mpvutil::command(handle->get(), cmd(u"stop"_s));
        mpvutil::command(handle->get(), cmd(u"playlist-clear"_s));
    });
    co_await stopped;
    if (!self)
        co_return;
    mpv_set_wakeup_callback(handle->get(), nullptr, nullptr);
    if (m_controller)
        m_controller->release();
    m_handle.reset();
    MpvHandle::destroyLater(std::move(handle), kEngineDestroyDelayMs);
}

PlayerService::FrameStats PlayerService::frameStats() const
{
    FrameStats stats;
    if (!m_handle)
        return stats;
    int64_t v = 0;
    if (mpv_get_property(m_handle->get(), "decoder-frame-drop-count", MPV_FORMAT_INT64, &v) >= 0)
        stats.decoderDropped = v;
    if (mpv_get_property(m_handle->get(), "frame-drop-count", MPV_FORMAT_INT64, &v) >= 0)
        stats.outputDropped = v;
    if (mpv_get_property(m_handle->get(), "vo-delayed-frame-count", MPV_FORMAT_INT64, &v) >= 0)
        stats.delayed = v;
    return stats;
}

template <typename T> static bool changed(std::optional<T> &last, const T &value)
{
    if (last && *last == value)
        return false;
    last = value;
    return true;
}

// While video plays, the position goes out when the surface draws the next frame: what it
// moves in the controls is then drawn in that frame, rather than in a frame of its own.
void PlayerService::reportPosition(qint64 us)
{
    m_pendingPosition = us;
    if (!m_lastFrame.isValid() || m_lastFrame.elapsed() >= kFramesFlowingMs)
        flushPosition();
    else if (!m_positionHold.isActive())
        m_positionHold.start();
}

void PlayerService::flushPosition()
{
    m_positionHold.stop();
    flushBuffer();
    if (!m_pendingPosition)
        return;
    const qint64 us = *std::exchange(m_pendingPosition, std::nullopt);
    if (changed(m_position, us))
        Q_EMIT positionChanged(us);
}
void PlayerService::reportDuration(qint64 us)
{
    if (changed(m_duration, us))
        Q_EMIT durationChanged(us);
}
// The cache's extent changes as the engine reads ahead, at other moments than the position,
// and every change of the seek bar costs the window a frame of its own: it goes out with the
// next position, or after kBufferHoldMs when the position stands still (paused, waiting for
// data).
void PlayerService::reportBuffer(qint64 us)
{
    m_pendingBuffer = us;
    if (!m_bufferHold.isActive())
        m_bufferHold.start();
}

void PlayerService::flushBuffer()
{
    m_bufferHold.stop();
    if (!m_pendingBuffer)
        return;
    const qint64 us = *std::exchange(m_pendingBuffer, std::nullopt);
    if (changed(m_buffer, us))
        Q_EMIT bufferChanged(us);
}
void PlayerService::reportPlaying(bool playing)
{
    if (changed(m_playing, playing))
        Q_EMIT playingChanged(playing);
}
void PlayerService::reportCompleted(bool completed)
{
    if (changed(m_completed, completed))
        Q_EMIT completedChanged(completed);
}
void PlayerService::reportTracks(const core::Tracks &tracks)
{
    if (changed(m_tracks, tracks))
        Q_EMIT tracksChanged(tracks);
}
void PlayerService::reportTrack(const core::TrackSelection &selection)
{
    core::TrackSelection reported = selection;
    // Left to choose by itself, the engine shows subtitles only of a track flagged default or
    // forced; when it showed none, subtitles are off, and reported so.
    if (m_subtitleAuto && reported.subtitle.isPseudo())
        reported.subtitle =
            m_autoSubtitleOff ? core::MediaTrack::noTrack() : core::MediaTrack::autoTrack();
    if (changed(m_track, reported))
        Q_EMIT trackChanged(reported);
}

namespace {
QSet<PlayerService *> &detachedServices()
{
    static QSet<PlayerService *> set;
    return set;
}

QCoro::Task<> finishDetached(PlayerService *service)
{
    QPointer<PlayerService> guard(service);
    auto disposed = service->dispose();
    co_await disposed;
    if (guard && detachedServices().remove(guard.data()))
        guard->deleteLater();
}
} // namespace

void PlayerService::disposeDetached(PlayerService *service)
{
    // Also when the program ends without calling shutdownAll itself (tests): a service still
    // waiting for its engine to start is then finished along with its waiters.
    static const bool finishedAtExit = [] {
        qAddPostRoutine(&PlayerService::shutdownAll);
        return true;
    }();
    Q_UNUSED(finishedAtExit);
    detachedServices().insert(service);
    finishDetached(service);
}

void PlayerService::shutdownAll()
{
    const QSet<PlayerService *> services = std::exchange(detachedServices(), {});
    qDeleteAll(services);
    // What still waited on those services resumes from the event loop, which no longer runs:
    // deliver those resumptions now, so every waiting coroutine ends and frees its frame.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    MpvHandle::destroyPendingNow();
}
