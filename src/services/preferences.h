#pragma once

#include "services/prefs_service.h"

#include <QFuture>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

// The user's settings as the screen and its views see them: one property per setting, each
// with its own change signal. Every change goes through PrefsService, which stays the only
// code that touches the file; the properties then hold what the store holds, so no one keeps
// a copy of their own or reads the store again after writing.
//
// Until load() has finished, the properties hold the defaults. Writes are the store's: memory
// changes at once, and the returned future finishes once the file holds the change.
class Preferences : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the application root")

    // As stored (80 when missing): the screen keeps the level within 0 to 100 itself.
    Q_PROPERTY(double volume READ volume NOTIFY volumeChanged)
    Q_PROPERTY(bool hwAccel READ hwAccel NOTIFY hwAccelChanged)
    Q_PROPERTY(QString language READ language NOTIFY languageChanged)
    // The chosen screenshot folder; empty when none was chosen.
    Q_PROPERTY(QString screenshotDir READ screenshotDir NOTIFY screenshotDirChanged)
    // Paths, most recent first, at most ten.
    Q_PROPERTY(QStringList recentFiles READ recentFiles NOTIFY recentFilesChanged)

public:
    explicit Preferences(QObject *parent = nullptr);

    // Waits for the store's first read (on a worker, never on the UI thread), then takes its
    // values. Later calls finish at once and take the values again.
    QCoro::Task<> load();

    double volume() const { return m_volume; }
    bool hwAccel() const { return m_hwAccel; }
    QString language() const { return m_language; }
    QString screenshotDir() const { return m_screenshotDir; }
    QStringList recentFiles() const { return m_recentFiles; }

    QFuture<void> setVolume(double volume);
    QFuture<void> setHwAccel(bool on);
    QFuture<void> setLanguage(const QString &code);
    QFuture<void> setScreenshotDir(const QString &folder);
    QFuture<void> addRecent(const QString &path);
    QFuture<void> removeRecent(const QString &path);
    QFuture<void> clearRecent();

    // Where each file was left. No property: the playlist takes the whole map when it asks
    // for it, not at every save.
    qint64 resumeMs(const QString &path) const;
    QFuture<void> saveProgress(const QString &path, qint64 positionMs, qint64 durationMs);
    QFuture<void> clearResume(const QString &path);
    ProgressList allProgress() const;

Q_SIGNALS:
    void volumeChanged();
    void hwAccelChanged();
    void languageChanged();
    void screenshotDirChanged();
    void recentFilesChanged();

private:
    // Takes every value from the store and signals the ones that changed.
    void refresh();
    QFuture<void> refreshAfter(QFuture<void> written);

    double m_volume = 80;
    bool m_hwAccel = false;
    QString m_language = QStringLiteral("en");
    QString m_screenshotDir;
    QStringList m_recentFiles;
};
