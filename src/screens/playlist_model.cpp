/*
 * Serves a list of paths to views and joins each row with its watched progress and thumbnail
 * address when the row is read. Progress sits in a hash keyed by path, apart from the rows, so it
 * outlives a change of list and may cover files that are not listed. Both public progress setters
 * build a complete new hash and hand it to setProgressHash, which replaces the old one and signals
 * the rows that differ.
 */
#include "screens/playlist_model.h"

#include "core/path_rules.h"
#include "services/thumb_cache.h"
#include "services/thumb_cache_qml.h"

#include <QFileInfo>
#include <QSet>
#include <QUrl>

PlaylistModel::PlaylistModel(QObject *parent) : QAbstractListModel(parent)
{
    connect(ThumbCache::events(), &ThumbCacheEvents::saved, this, &PlaylistModel::thumbSaved);
}

int PlaylistModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: rows have no children, so a valid parent has none to count.
    return parent.isValid() ? 0 : count();
}

QVariant PlaylistModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const QString &path = m_paths.at(index.row());
    switch (role) {
    case PathRole:
        return path;
    case ProgressRole:
        return progressOf(path);
    case ThumbRole:
        // One file check per row the view builds, and again when that row's picture is saved.
        if (!QFileInfo::exists(ThumbCache::fileFor(path)))
            return QString();
        return ThumbCacheQml::pictureUrl(path).toString();
    default:
        return {};
    }
}

QHash<int, QByteArray> PlaylistModel::roleNames() const
{
    return {{PathRole, "path"}, {ProgressRole, "progress"}, {ThumbRole, "thumb"}};
}

void PlaylistModel::setPaths(const QStringList &paths)
{
    if (paths == m_paths)
        return;
    const int before = count();
    beginResetModel();
    m_paths = paths;
    endResetModel();
    if (count() != before)
        Q_EMIT countChanged();
}

void PlaylistModel::setProgress(const ProgressList &progress)
{
    QHash<QString, ProgressPair> hash;
    hash.reserve(progress.size());
    // A path that occurs twice keeps its last pair, since insert overwrites.
    for (const auto &[path, pair] : progress)
        hash.insert(path, pair);
    setProgressHash(std::move(hash));
}

void PlaylistModel::setProgressMap(const QVariantMap &progress)
{
    QHash<QString, ProgressPair> hash;
    hash.reserve(progress.size());
    for (auto it = progress.cbegin(); it != progress.cend(); ++it) {
        const QVariantList pair = it.value().toList();
        // An entry with fewer than two values is skipped, which leaves that path without progress.
        if (pair.size() >= 2)
            hash.insert(it.key(), {pair.at(0).toLongLong(), pair.at(1).toLongLong()});
    }
    setProgressHash(std::move(hash));
}

void PlaylistModel::setProgressHash(QHash<QString, ProgressPair> progress)
{
    // The first pass finds new and altered paths, the second those that vanished. From {a: 1, b:
    // 2} to {b: 3, c: 4} the set becomes b, c and a. Both need the old hash, so it is replaced
    // after them.
    QSet<QString> changed;
    for (auto it = progress.cbegin(); it != progress.cend(); ++it) {
        const auto old = m_progress.constFind(it.key());
        if (old == m_progress.cend() || *old != it.value())
            changed.insert(it.key());
    }
    for (auto it = m_progress.cbegin(); it != m_progress.cend(); ++it) {
        if (!progress.contains(it.key()))
            changed.insert(it.key());
    }
    m_progress = std::move(progress);
    rowsOfPathsChanged(changed, ProgressRole);
}

QVariant PlaylistModel::progressOf(const QString &path) const
{
    const auto it = m_progress.constFind(path);
    if (it == m_progress.cend())
        return {};
    return QVariantList{double(it->first), double(it->second)};
}

int PlaylistModel::rowOf(const QString &path) const
{
    if (path.isEmpty())
        return -1;
    for (qsizetype i = 0; i < m_paths.size(); ++i) {
        if (core::samePath(m_paths.at(i), path))
            return int(i);
    }
    return -1;
}

void PlaylistModel::thumbSaved(const QString &path)
{
    rowsOfPathsChanged({path}, ThumbRole);
}

void PlaylistModel::rowsOfPathsChanged(const QSet<QString> &paths, int role)
{
    if (paths.isEmpty())
        return;
    // The loop goes on after a match, because a path listed twice needs a signal for each of its
    // rows.
    for (qsizetype i = 0; i < m_paths.size(); ++i) {
        if (paths.contains(m_paths.at(i))) {
            const QModelIndex row = index(int(i));
            Q_EMIT dataChanged(row, row, {role});
        }
    }
}
