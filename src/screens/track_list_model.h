#pragma once

#include "core/tracks.h"

#include <QAbstractListModel>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// The audio or subtitle tracks of the open file, without the pseudo-tracks "auto" and "no".
// A list the engine reports again unchanged leaves the model alone, so the views keep their
// rows; a different list resets it.
class TrackListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role
    {
        IdRole = Qt::UserRole + 1,
        TitleRole,
        LanguageRole,
        UriRole,
        TrackRole
    };

    explicit TrackListModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return int(m_tracks.size()); }
    const core::TrackList &tracks() const { return m_tracks; }
    void setTracks(const core::TrackList &tracks);

    // The tracks as a list of maps (id, title, language, uri), for a menu that takes the
    // entries as they are when it opens.
    Q_INVOKABLE QVariantList toList() const;
    // Replaces the tracks with a list of such maps (views under test build their tracks so).
    Q_INVOKABLE void setList(const QVariantList &tracks);

    static QVariantMap toMap(const core::MediaTrack &track);
    static core::MediaTrack fromMap(const QVariantMap &map);

Q_SIGNALS:
    void countChanged();

private:
    core::TrackList m_tracks;
};
