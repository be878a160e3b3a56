#pragma once

#include <QList>
#include <QString>

namespace core {

// One track of the engine's track list. id is the engine's track number as text, or one of
// the pseudo ids "auto" and "no"; an external subtitle (uri) has the file path as id.
struct MediaTrack
{
    QString id;
    QString title;
    QString language;
    bool uri = false;

    bool isPseudo() const { return id == u"auto" || id == u"no"; }
    friend bool operator==(const MediaTrack &a, const MediaTrack &b)
    {
        return a.id == b.id && a.uri == b.uri;
    }

    static MediaTrack autoTrack() { return {QStringLiteral("auto"), {}, {}, false}; }
    static MediaTrack noTrack() { return {QStringLiteral("no"), {}, {}, false}; }
};

using TrackList = QList<MediaTrack>;

// What the open file offers: each list starts with "auto" and "no".
struct Tracks
{
    TrackList video = defaults();
    TrackList audio = defaults();
    TrackList subtitle = defaults();

    static TrackList defaults() { return {MediaTrack::autoTrack(), MediaTrack::noTrack()}; }
    friend bool operator==(const Tracks &, const Tracks &) = default;
};

// The current selection.
struct TrackSelection
{
    MediaTrack video = MediaTrack::autoTrack();
    MediaTrack audio = MediaTrack::autoTrack();
    MediaTrack subtitle = MediaTrack::autoTrack();
    friend bool operator==(const TrackSelection &, const TrackSelection &) = default;
};

// The list without the pseudo-tracks.
TrackList withoutPseudo(const TrackList &tracks);

} // namespace core
