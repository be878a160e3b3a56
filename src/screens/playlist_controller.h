#pragma once

#include "screens/playlist_model.h"
#include "services/prefs_service.h"

#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

// The playlist (the open file's folder, or a folder the user chose), where the open file
// stands in it and the watched progress of files. The screen's opening logic fills it; the
// drawer, the control bar and the title bar read it.
class PlaylistController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by the player screen")
    Q_PROPERTY(PlaylistModel *model READ model CONSTANT)
    // The open file's entry, -1 when there is none; hasNext and hasPrev change with it.
    Q_PROPERTY(int index READ index NOTIFY indexChanged)
    Q_PROPERTY(bool hasNext READ hasNext NOTIFY indexChanged)
    Q_PROPERTY(bool hasPrev READ hasPrev NOTIFY indexChanged)

public:
    explicit PlaylistController(QObject *parent = nullptr);

    PlaylistModel *model() const { return m_model; }
    const QStringList &paths() const { return m_model->paths(); }
    int count() const { return m_model->count(); }
    int index() const { return m_index; }
    bool hasNext() const { return m_index >= 0 && m_index < count() - 1; }
    bool hasPrev() const { return m_index >= 1; }
    // The entries after and before the open one; empty at the ends.
    QString nextPath() const;
    QString prevPath() const;
    void setPlaylist(const QStringList &paths, int index);

    void setProgress(const ProgressList &progress);

Q_SIGNALS:
    void indexChanged();

private:
    PlaylistModel *m_model;
    int m_index = -1;
};
