#pragma once

#include "core/tracks.h"
#include "screens/track_list_model.h"

#include <QObject>
#include <QPointer>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

class FileDialogs;
class PlayerService;

// The audio and subtitle tracks of the open file and the commands that choose among them.
// The lists and the selection follow what the engine reports (setTracks, setSelection); the
// commands ask the engine, whose report then updates the selection.
class TracksController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by the player screen")
    Q_PROPERTY(TrackListModel *audioTracks READ audioTracks CONSTANT)
    Q_PROPERTY(TrackListModel *subtitleTracks READ subtitleTracks CONSTANT)
    Q_PROPERTY(QVariantMap audioTrack READ audioTrackMap NOTIFY audioTrackChanged)
    Q_PROPERTY(QVariantMap subtitleTrack READ subtitleTrackMap NOTIFY subtitleTrackChanged)

public:
    // What the controller needs from the screen: its current engine (it changes when the
    // engine is rebuilt), its texts and its toast.
    struct Screen
    {
        std::function<PlayerService *()> service;
        std::function<QString(const QString &key)> text;
        std::function<void(const QString &message, bool success)> toast;
        // The file picker for subtitle files.
        FileDialogs *dialogs = nullptr;
    };

    explicit TracksController(Screen screen, QObject *parent = nullptr);

    TrackListModel *audioTracks() const { return m_audio; }
    TrackListModel *subtitleTracks() const { return m_subtitles; }
    core::MediaTrack audioTrack() const { return m_audioTrack; }
    core::MediaTrack subtitleTrack() const { return m_subtitleTrack; }
    QVariantMap audioTrackMap() const { return TrackListModel::toMap(m_audioTrack); }
    QVariantMap subtitleTrackMap() const { return TrackListModel::toMap(m_subtitleTrack); }

    // What the engine reports: the file's tracks and the current selection.
    void setTracks(const core::Tracks &tracks);
    void setSelection(const core::TrackSelection &selection);

    // The next audio track, announced in a toast.
    Q_INVOKABLE void cycleAudio();
    Q_INVOKABLE void setAudioTrack(const QVariantMap &track);
    // Subtitles off, or back on with the track that was on before.
    Q_INVOKABLE void toggleSubtitle();
    Q_INVOKABLE void setSubtitleTrack(const QVariantMap &track);
    // Asks for a subtitle file and adds it to the engine's tracks.
    Q_INVOKABLE void loadSubtitleFile();
    QCoro::Task<> loadSubtitleFileAsync();

Q_SIGNALS:
    void audioTrackChanged();
    void subtitleTrackChanged();

private:
    QString label(const core::MediaTrack &track, qsizetype index) const;

    Screen m_screen;
    TrackListModel *m_audio;
    TrackListModel *m_subtitles;
    core::MediaTrack m_audioTrack = core::MediaTrack::autoTrack();
    core::MediaTrack m_subtitleTrack = core::MediaTrack::autoTrack();
    // The subtitle track that was on when subtitles were last turned off.
    std::optional<core::MediaTrack> m_lastSubtitle;
};
