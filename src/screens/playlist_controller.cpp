/*
 * Holds a list of paths in a model together with a position in it, and works out the neighbours of
 * that position.
 */
#include "screens/playlist_controller.h"

PlaylistController::PlaylistController(QObject *parent)
    : QObject(parent), m_model(new PlaylistModel(this))
{}

QString PlaylistController::nextPath() const
{
    return hasNext() ? paths().at(m_index + 1) : QString();
}

QString PlaylistController::prevPath() const
{
    return hasPrev() && m_index - 1 < count() ? paths().at(m_index - 1) : QString();
}

void PlaylistController::setPlaylist(const QStringList &paths, int index)
{
    // Read before the list is replaced: going from 2 to 3 entries at index 1 turns hasNext true
    // though the index stays.
    const bool next = hasNext();
    const bool prev = hasPrev();
    const int before = m_index;
    m_model->setPaths(paths);
    m_index = index;
    if (m_index != before || hasNext() != next || hasPrev() != prev)
        Q_EMIT indexChanged();
}

void PlaylistController::setProgress(const ProgressList &progress)
{
    m_model->setProgress(progress);
}
