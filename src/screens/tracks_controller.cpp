/*
 * Keeps the audio and subtitle track lists with the current selection, and turns the user's
 * commands into requests to the engine. Reports enter through setTracks and setSelection; a
 * command sends a track out and leaves the stored selection alone until the next report. The
 * engine is fetched through the screen's callback at each use and may be null. Turning subtitles
 * off remembers the track, so that the next toggle can look for it by id.
 */
#include "screens/tracks_controller.h"

#include "core/path_rules.h"
#include "core/time_text.h"
#include "platform/platform.h"
#include "services/player_service.h"
#include "services/video_controller.h"

using namespace Qt::StringLiterals;

namespace {
QStringList subtitlePatterns()
{
    QStringList patterns;
    for (const char16_t *ext : {u"srt", u"ass", u"ssa", u"vtt", u"sub", u"txt"})
        patterns.append(u"*."_s + QString::fromUtf16(ext));
    return patterns;
}

// Gives -1 for an id that is not listed; cycleAudio counts on that value to start at the first
// track.
qsizetype indexOfId(const core::TrackList &tracks, const QString &id)
{
    for (qsizetype i = 0; i < tracks.size(); ++i) {
        if (tracks.at(i).id == id)
            return i;
    }
    return -1;
}

// The whole track, not only its id: the views show the title and language too.
bool sameTrack(const core::MediaTrack &a, const core::MediaTrack &b)
{
    return a == b && a.title == b.title && a.language == b.language;
}
} // namespace

TracksController::TracksController(Screen screen, QObject *parent)
    : QObject(parent), m_screen(std::move(screen)), m_audio(new TrackListModel(this)),
      m_subtitles(new TrackListModel(this))
{}

void TracksController::setTracks(const core::Tracks &tracks)
{
    m_audio->setTracks(core::withoutPseudo(tracks.audio));
    m_subtitles->setTracks(core::withoutPseudo(tracks.subtitle));
}

void TracksController::setSelection(const core::TrackSelection &selection)
{
    if (!sameTrack(m_audioTrack, selection.audio)) {
        // Stored before the signal, so a slot that reads the property gets the new track.
        m_audioTrack = selection.audio;
        Q_EMIT audioTrackChanged();
    }
    if (!sameTrack(m_subtitleTrack, selection.subtitle)) {
        m_subtitleTrack = selection.subtitle;
        Q_EMIT subtitleTrackChanged();
    }
}

QString TracksController::label(const core::MediaTrack &track, qsizetype index) const
{
    return core::trackName(track.title, track.language, int(index), m_screen.text(u"track"_s));
}

void TracksController::cycleAudio()
{
    const core::TrackList &tracks = m_audio->tracks();
    if (tracks.size() < 2)
        return;
    // While the engine chooses by itself ("auto") the current track is not in the list and
    // the cycle starts at the first track.
    const qsizetype current = indexOfId(tracks, m_audioTrack.id);
    // With three tracks, index 2 wraps to (2 + 1) % 3 = 0, and an unlisted track gives (-1 + 1) %
    // 3 = 0.
    const qsizetype next = (current + 1) % tracks.size();
    // Copied, so the label in the toast does not depend on the list staying as it is during the
    // engine call.
    const core::MediaTrack track = tracks.at(next);
    setAudioTrack(TrackListModel::toMap(track));
    m_screen.toast(m_screen.text(u"audioTrack"_s) + u": "_s + label(track, next), true);
}

void TracksController::setAudioTrack(const QVariantMap &track)
{
    // The engine's track events update the selection.
    if (PlayerService *svc = m_screen.service())
        svc->setAudioTrack(TrackListModel::fromMap(track));
}

void TracksController::toggleSubtitle()
{
    const core::TrackList &tracks = m_subtitles->tracks();
    if (tracks.isEmpty()) {
        m_screen.toast(m_screen.text(u"noSubtitles"_s), true);
        return;
    }
    if (m_subtitleTrack.id != u"no") {
        // "auto" is the engine's choice, not the user's: it is never the one brought back.
        if (m_subtitleTrack.id != u"auto")
            m_lastSubtitle = m_subtitleTrack;
        // Also reached from "auto", in which case an earlier remembered track is kept.
        setSubtitleTrack(TrackListModel::toMap(core::MediaTrack::noTrack()));
        m_screen.toast(m_screen.text(u"subtitles"_s) + u": "_s + m_screen.text(u"subtitlesOff"_s),
                       true);
        return;
    }
    qsizetype chosen = 0;
    if (m_lastSubtitle) {
        // The id is looked up again because the list may have changed since subtitles were turned
        // off; if it is gone, the first track is chosen.
        const qsizetype remembered = indexOfId(tracks, m_lastSubtitle->id);
        if (remembered >= 0)
            chosen = remembered;
    }
    const core::MediaTrack track = tracks.at(chosen);
    setSubtitleTrack(TrackListModel::toMap(track));
    m_screen.toast(m_screen.text(u"subtitles"_s) + u": "_s + label(track, chosen), true);
}

void TracksController::setSubtitleTrack(const QVariantMap &track)
{
    // The engine's track events update the selection.
    if (PlayerService *svc = m_screen.service())
        svc->setSubtitleTrack(TrackListModel::fromMap(track));
}

void TracksController::loadSubtitleFile()
{
    loadSubtitleFileAsync();
}

QCoro::Task<> TracksController::loadSubtitleFileAsync()
{
    // The controller may be destroyed while the picker is open or the file loads, so this is
    // checked after each wait before a member is used.
    QPointer<TracksController> self(this);
    const QString filter =
        m_screen.text(u"subtitles"_s) + u" ("_s + subtitlePatterns().join(u' ') + u")"_s;
    QStringList filters;
    filters.append(filter);
    auto chosen = m_screen.dialogs->openFile(m_screen.text(u"loadSubtitle"_s), filters);
    const QString path = co_await chosen;
    if (!self || path.isEmpty())
        co_return;
    // Fetched after the picker has closed, since the engine may have been rebuilt in the meantime.
    QPointer<PlayerService> svc = m_screen.service();
    if (!svc)
        co_return;
    core::MediaTrack track;
    // A track from a file has its whole path as id, and the last path segment as the title to
    // show.
    track.id = path;
    track.title = core::lastPathSegment(path);
    track.uri = true;
    auto loaded = svc->setSubtitleTrack(track);
    const bool ok = co_await loaded;
    if (!self)
        co_return;
    if (ok)
        m_screen.toast(m_screen.text(u"subtitleLoaded"_s), true);
    else
        m_screen.toast(m_screen.text(u"subtitleFailed"_s), false);
}
