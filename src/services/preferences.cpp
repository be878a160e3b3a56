/*
 * Mirrors the stored settings in fields and signals those that change. A setter passes its value
 * to PrefsService, then refreshAfter() reads all five settings again and returns the write's
 * future untouched. load() does the same refresh after the store's first read. Resume positions
 * pass straight through, without a field or signal.
 */
#include "services/preferences.h"

#include <QPointer>

#include <QCoro/QCoroFuture>

#include <utility>

namespace {
// Assigns before emitting, so a handler that reads the property gets the new value. An equal value
// emits nothing, which lets refresh() go through all settings after a change to one.
template <typename T, typename Signal>
void update(Preferences *owner, T &field, T value, Signal changed)
{
    if (field == value)
        return;
    field = std::move(value);
    Q_EMIT(owner->*changed)();
}
} // namespace

Preferences::Preferences(QObject *parent) : QObject(parent) {}

QCoro::Task<> Preferences::load()
{
    // The object may be destroyed while the coroutine is suspended; the pointer is then null and
    // refresh() is skipped.
    QPointer<Preferences> self(this);
    auto read = PrefsService::load();
    co_await read;
    if (self)
        refresh();
}

void Preferences::refresh()
{
    update(this, m_volume, PrefsService::getVolume(), &Preferences::volumeChanged);
    update(this, m_hwAccel, PrefsService::getHwAccel(), &Preferences::hwAccelChanged);
    update(this, m_language, PrefsService::getLanguage(), &Preferences::languageChanged);
    // The property has no missing state, so an unset folder becomes an empty string.
    update(this, m_screenshotDir, PrefsService::getScreenshotDir().value_or(QString()),
           &Preferences::screenshotDirChanged);
    update(this, m_recentFiles, PrefsService::getRecent(), &Preferences::recentFilesChanged);
}

// The store has changed its memory by the time a write returns: the values are taken then,
// not when the file is written.
QFuture<void> Preferences::refreshAfter(QFuture<void> written)
{
    refresh();
    return written;
}

QFuture<void> Preferences::setVolume(double volume)
{
    return refreshAfter(PrefsService::setVolume(volume));
}

QFuture<void> Preferences::setHwAccel(bool on)
{
    return refreshAfter(PrefsService::setHwAccel(on));
}

QFuture<void> Preferences::setLanguage(const QString &code)
{
    return refreshAfter(PrefsService::setLanguage(code));
}

QFuture<void> Preferences::setScreenshotDir(const QString &folder)
{
    return refreshAfter(PrefsService::setScreenshotDir(folder));
}

QFuture<void> Preferences::addRecent(const QString &path)
{
    return refreshAfter(PrefsService::addRecent(path));
}

QFuture<void> Preferences::removeRecent(const QString &path)
{
    return refreshAfter(PrefsService::removeRecent(path));
}

QFuture<void> Preferences::clearRecent()
{
    return refreshAfter(PrefsService::clearRecent());
}

qint64 Preferences::resumeMs(const QString &path) const
{
    return PrefsService::getResume(path);
}

QFuture<void> Preferences::saveProgress(const QString &path, qint64 positionMs, qint64 durationMs)
{
    // Needs no refreshAfter(), as none of the mirrored fields depends on a resume position.
    return PrefsService::setProgress(path, positionMs, durationMs);
}

QFuture<void> Preferences::clearResume(const QString &path)
{
    return PrefsService::clearResume(path);
}

ProgressList Preferences::allProgress() const
{
    return PrefsService::getAllProgress();
}
