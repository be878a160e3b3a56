/*
 * Holds media tracks as a flat list model and converts them to and from the maps that QML works
 * with. Both ways of filling it end in setTracks, which compares the lists first and resets the
 * model only when they differ. toMap and fromMap share the same four keys, so a track handed out
 * as a map can come back as a track.
 */
#include "screens/track_list_model.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {
// MediaTrack's own comparison looks at the id only; a view also shows the title and language.
bool sameTracks(const core::TrackList &a, const core::TrackList &b)
{
    // This form of std::equal also compares the lengths, so a list that merely begins like the
    // other counts as different.
    return std::equal(a.cbegin(), a.cend(), b.cbegin(), b.cend(),
                      [](const core::MediaTrack &x, const core::MediaTrack &y) {
                          return x == y && x.title == y.title && x.language == y.language;
                      });
}
} // namespace

TrackListModel::TrackListModel(QObject *parent) : QAbstractListModel(parent) {}

int TrackListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant TrackListModel::data(const QModelIndex &index, int role) const
{
    // An index that is invalid or out of range stops here, so at() below is called with an
    // existing row.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const core::MediaTrack &track = m_tracks.at(index.row());
    switch (role) {
    case IdRole:
        return track.id;
    case TitleRole:
        return track.title;
    case LanguageRole:
        return track.language;
    case UriRole:
        return track.uri;
    case TrackRole:
        return toMap(track);
    default:
        return {};
    }
}

QHash<int, QByteArray> TrackListModel::roleNames() const
{
    return {{IdRole, "id"},
            {TitleRole, "title"},
            {LanguageRole, "language"},
            {UriRole, "uri"},
            {TrackRole, "track"}};
}

void TrackListModel::setTracks(const core::TrackList &tracks)
{
    if (sameTracks(m_tracks, tracks))
        return;
    const int before = count();
    beginResetModel();
    m_tracks = tracks;
    endResetModel();
    if (count() != before)
        Q_EMIT countChanged();
}

QVariantList TrackListModel::toList() const
{
    QVariantList list;
    list.reserve(m_tracks.size());
    for (const core::MediaTrack &track : m_tracks)
        list.append(toMap(track));
    return list;
}

void TrackListModel::setList(const QVariantList &tracks)
{
    core::TrackList list;
    list.reserve(tracks.size());
    for (const QVariant &track : tracks)
        list.append(fromMap(track.toMap()));
    setTracks(list);
}

QVariantMap TrackListModel::toMap(const core::MediaTrack &track)
{
    return {{u"id"_s, track.id},
            {u"title"_s, track.title},
            {u"language"_s, track.language},
            {u"uri"_s, track.uri}};
}

core::MediaTrack TrackListModel::fromMap(const QVariantMap &map)
{
    core::MediaTrack track;
    // A missing key gives an empty string, or false for uri, so an incomplete map still makes a
    // track.
    track.id = map.value(u"id"_s).toString();
    track.title = map.value(u"title"_s).toString();
    track.language = map.value(u"language"_s).toString();
    track.uri = map.value(u"uri"_s).toBool();
    return track;
}
