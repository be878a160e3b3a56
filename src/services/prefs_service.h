#pragma once

#include "core/announcement.h"

#include <QFuture>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <optional>
#include <utility>

// Watched progress of one file: (position ms, duration ms).
using ProgressPair = std::pair<qint64, qint64>;

// An ordered map path -> progress, in the order the paths were first stored.
using ProgressList = QList<std::pair<QString, ProgressPair>>;

// The only code that reads or writes what the program keeps between runs. Stateless:
// everything lives in the preference store (preference_store.h). Reads come from memory;
// every write changes memory at once, on the calling (UI) thread, and the returned future
// finishes once the file on disk holds it. Callers may ignore the future.
class PrefsService
{
public:
    // The first read of the file, on a worker; a caller on the UI thread waits for this before
    // its first read, which then comes from memory.
    static QFuture<void> load();

    static double getVolume();
    static QFuture<void> setVolume(double volume);

    static bool getHwAccel();
    static QFuture<void> setHwAccel(bool on);

    static QString getLanguage();
    static QFuture<void> setLanguage(const QString &code);

    // none when missing or empty
    static std::optional<QString> getScreenshotDir();
    static QFuture<void> setScreenshotDir(const QString &dir);

    static QStringList getRecent();
    static QFuture<void> addRecent(const QString &path);
    static QFuture<void> removeRecent(const QString &path);
    static QFuture<void> clearRecent();

    static qint64 getResume(const QString &path);
    static QFuture<void> setProgress(const QString &path, qint64 positionMs, qint64 durationMs);
    static QFuture<void> clearResume(const QString &path);
    static ProgressList getAllProgress();

    static QList<QJsonObject> getBroadcastInbox();
    static QFuture<void> setBroadcastInbox(const QList<QJsonObject> &records);
    // The same for whole announcements, stored with each record's members in their documented
    // order (QJsonObject sorts them): the first 60 entries.
    static QFuture<void> storeBroadcastInbox(const QList<core::Announcement> &inbox);
    static QSet<QString> getBroadcastSeen();
    // Appends the id unless it is known or over core::kMaxAnnouncementIdBytes; keeps 500.
    static QFuture<void> addBroadcastSeen(const QString &id);
};
