#pragma once

#include "services/prefs_service.h"

#include <QAbstractListModel>
#include <QHash>
#include <QSet>
#include <QStringList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// The playlist's entries for the drawer: each row's path, how far it was watched and its
// thumbnail. Only what changed is signalled: a new list resets the model (the same list again
// does nothing), a progress update or a saved thumbnail changes that role of the rows of that
// path. Rows are read one at a time, so a folder of many thousand files is never copied into
// the views.
class PlaylistModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role
    {
        PathRole = Qt::UserRole + 1,
        // [position ms, duration ms], or undefined when the file has no progress.
        ProgressRole,
        // The thumbnail's address as text, empty when the file has none.
        ThumbRole,
    };

    explicit PlaylistModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return int(m_paths.size()); }
    const QStringList &paths() const { return m_paths; }
    Q_INVOKABLE void setPaths(const QStringList &paths);
    void setProgress(const ProgressList &progress);
    // path -> [position ms, duration ms] (views under test give the progress so).
    Q_INVOKABLE void setProgressMap(const QVariantMap &progress);
    // [position ms, duration ms] of any path, listed or not; undefined when it has none.
    Q_INVOKABLE QVariant progressOf(const QString &path) const;
    // The first row that is the same file as path under the platform's rule, or -1.
    Q_INVOKABLE int rowOf(const QString &path) const;

Q_SIGNALS:
    void countChanged();

private:
    void setProgressHash(QHash<QString, ProgressPair> progress);
    void thumbSaved(const QString &path);
    // Signals a change of role in every row whose path is in paths.
    void rowsOfPathsChanged(const QSet<QString> &paths, int role);

    QStringList m_paths;
    QHash<QString, ProgressPair> m_progress;
};
