#pragma once

#include "core/tracks.h"
#include "services/mpv_handle.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

#include <optional>

class VideoController;
struct mpv_event;

// The program's only door to the media engine. One instance owns one engine and its video
// output; it opens one local file at a time, controls playback and reports the engine's state
// as signals (the streams), emitted on the UI thread with equal repeated values suppressed.
class PlayerService : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by the player screen")

public:
    struct Options
    {
        bool hwAccel = false;
        // No video surface will attach: the engine decodes without output (engine tests, tools).
        bool headless = false;
        // Audio output driver; empty keeps the engine's default.
        QString audioOutput;
    };

    explicit PlayerService(bool hwAccel, QObject *parent = nullptr);
    PlayerService(const Options &options, QObject *parent = nullptr);
    ~PlayerService() override;

    VideoController *controller() const { return m_controller; }
    bool hwAccel() const { return m_options.hwAccel; }
    bool isDisposed() const { return m_disposed; }
    // The file whose frames the engine shows: the opened path once its first frame is up; empty
    // from the start of the next open until that file's first frame. A picture taken of the
    // output is only that file's while this names it.
    QString shownFile() const { return m_shownFile; }
    // Counts the opens begun so far.
    quint64 openGeneration() const { return m_openGeneration; }

    // Operations. Every engine command goes through the process-wide command worker; the
    // returned task completes on the UI thread once the engine has taken the command.
    QCoro::Task<> open(QString path);
    QCoro::Task<> play();
    QCoro::Task<> pause();
    QCoro::Task<> playPause();
    QCoro::Task<> seekTo(qint64 positionUs);
    QCoro::Task<> seekRelative(int seconds);
    QCoro::Task<> scrubTo(qint64 positionUs);
    QCoro::Task<bool> setRate(double rate);
    QCoro::Task<> setVolume(double volume);
    void setBrightness(int brightness);
    void setFastSeek(bool fast);
    QCoro::Task<> setAudioTrack(core::MediaTrack track);
    // False when the engine refused the track (for example a subtitle file it cannot read).
    QCoro::Task<bool> setSubtitleTrack(core::MediaTrack track);
    // The engine's full-resolution frame, without subtitles, as PNG bytes.
    QCoro::Task<std::optional<QByteArray>> screenshot();
    // The same frame as an image at its display size, for pictures made from it; converted on
    // the thread pool.
    QCoro::Task<std::optional<QImage>> frame();
    QCoro::Task<> dispose();

    // Hands the service over to finish its shutdown on its own; it deletes itself when done.
    static void disposeDetached(PlayerService *service);
    // Process exit: ends every engine still shutting down, without waiting for grace periods.
    static void shutdownAll();

    // Frame counters for the benchmarks (dropped by the decoder and the output, delayed).
    struct FrameStats
    {
        qint64 decoderDropped = 0;
        qint64 outputDropped = 0;
        qint64 delayed = 0;
    };
    FrameStats frameStats() const;

Q_SIGNALS:
    void positionChanged(qint64 us);
    void durationChanged(qint64 us);
    void bufferChanged(qint64 us);
    void playingChanged(bool playing);
    void completedChanged(bool completed);
    void tracksChanged(const core::Tracks &tracks);
    void trackChanged(const core::TrackSelection &selection);
    void errorOccurred(const QString &text);
    // Every seek handed to the engine, in order (diagnostics and tests).
    void seekIssued(qint64 us);
    // Internal: the engine finished its initialisation.
    void engineReady();
    void tuned();
    // The engine shows the first frame after a seek or a file start.
    void seekSettled();

private:
    enum class LastCommand
    {
        None,
        Play,
        Pause
    };

    void createEngine();
    void checkInitialized();
    QCoro::Task<> tune();
    QCoro::Task<bool> initialized();
    QCoro::Task<bool> ready();
    // The engine's current frame as the engine hands it out (blue, green, red, unused byte).
    QCoro::Task<std::optional<QVariantMap>> rawFrame();
    void setDirect(const char *name, QString value);
    QCoro::Task<> directWrite(QByteArray name, QString value);
    QCoro::Task<int> runCommand(QStringList args);
    void drainEvents();
    void handleEvent(const mpv_event *event);
    void handlePropertyChange(const mpv_event *event);
    void resetReported();
    void restartIfCompleted();
    void handleFileStart(const mpv_event *event);

    void reportPosition(qint64 us);
    void reportDuration(qint64 us);
    void reportBuffer(qint64 us);
    void flushBuffer();
    void flushPosition();
    void reportPlaying(bool playing);
    void reportCompleted(bool completed);
    void reportTracks(const core::Tracks &tracks);
    void reportTrack(const core::TrackSelection &selection);

    Options m_options;
    MpvHandlePtr m_handle;
    QPointer<VideoController> m_controller;
    bool m_initialized = false;
    bool m_idleSeen = false;
    int m_pendingReplies = 0;
    // Set while disposing: the engine still talks, but nothing more is reported.
    bool m_quiet = false;
    bool m_printLog = false;
    bool m_disposed = false;
    bool m_tuneStarted = false;
    bool m_tuned = false;
    LastCommand m_last = LastCommand::None;
    // Every open is a new generation. From the moment an open begins until the engine starts
    // its file, what the engine reports still belongs to the file being left and is dropped.
    // The file is known by the engine's playlist entry id; -1 when the engine did not say,
    // and then the next file start is the one.
    quint64 m_openGeneration = 0;
    bool m_awaitingStart = false;
    std::optional<qint64> m_expectedEntry;
    bool m_started = false;
    // The engine refuses a seek until the file is loaded, though it may report the file's
    // length before that: a seek asked for in between waits here for the load.
    bool m_loaded = false;
    std::optional<qint64> m_seekAfterLoad;
    QString m_openPath;
    QString m_shownFile;
    // The engine reports "pause" some time after the command that changed it. Until it reports
    // the state our latest command asked for, older reports are stale and change nothing.
    std::optional<bool> m_enginePaused;
    std::optional<bool> m_pauseTarget;
    void expectPause(bool paused);

    bool m_scrubBusy = false;
    quint64 m_restarts = 0;
    std::optional<qint64> m_scrubTarget;

    // Last reported values, for de-duplication and for relative seeks.
    std::optional<qint64> m_position;
    std::optional<qint64> m_duration;
    std::optional<qint64> m_buffer;
    // The cache's extent as last read from the engine, not yet reported (see reportBuffer).
    std::optional<qint64> m_pendingBuffer;
    QTimer m_bufferHold;
    // The position as last read from the engine, not yet reported (see reportPosition), and
    // when the surface last drew a new frame.
    std::optional<qint64> m_pendingPosition;
    QTimer m_positionHold;
    QElapsedTimer m_lastFrame;
    std::optional<bool> m_playing;
    std::optional<bool> m_completed;
    std::optional<core::Tracks> m_tracks;
    std::optional<core::TrackSelection> m_track;
    // No subtitle track chosen for this file yet: the engine picks one by itself, or none
    // (m_autoSubtitleOff, read from its track list).
    bool m_subtitleAuto = true;
    bool m_autoSubtitleOff = false;
    bool m_eofReached = false;
    QString m_subPrimary;
    QString m_subSecondary;
};
