#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

class PlayerService;
class Preferences;

// Pictures of what the screen shows: the frame capture, the playlist's thumbnails and the
// screenshot command with its folder.
class CaptureController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by the player screen")

    // The stored screenshot folder; empty means the default one.
    Q_PROPERTY(QString shotDir READ shotDir NOTIFY shotDirChanged)
    Q_PROPERTY(QString defaultShotDir READ _defaultShotDir CONSTANT)

public:
    // What a capture reads from the screen at the moment it runs.
    struct Screen
    {
        // The engine of the moment (it is replaced when hardware decoding changes), or null.
        std::function<PlayerService *()> service;
        std::function<bool()> hasMedia;
        // The file name of the open video, empty when none.
        std::function<QString()> title;
        // How the picture fills the view ("contain", "cover", "fill").
        std::function<QString()> fit;
    };

    // The screenshot folder is the one in preferences; now names the screenshots (in local
    // time).
    CaptureController(Screen screen, Preferences *preferences, std::function<QDateTime()> now,
                      QObject *parent = nullptr);

    // The boundary that holds the video surface and the subtitles it draws.
    QQuickItem *captureItem() const { return m_captureItem; }
    void setCaptureItem(QQuickItem *item);

    QString shotDir() const;
    // Where the next screenshot goes: the chosen folder or the default one.
    QString shotFolder() const;
    static QString _defaultShotDir();

    // PNG bytes of the picture as shown at pixelRatio device pixels per logical pixel, else the
    // engine's own frame, else none. Never fails with an error.
    QCoro::Task<std::optional<QByteArray>> _captureFrame(double pixelRatio);
    // The frame shown becomes the thumbnail of path, when path is the file on screen.
    QCoro::Task<> _grabThumb(QString path);
    Q_INVOKABLE void _takeScreenshot();
    QCoro::Task<> takeScreenshotAsync();

Q_SIGNALS:
    void shotDirChanged();
    // A thumbnail was written, for a view that shows it to read it again.
    void thumbnailSaved(const QString &path);
    // The outcome of a screenshot for the user, as a text key: "ssSaved", "ssNoVideo" or
    // "ssFailed".
    void screenshotReported(const QString &key, bool success);

private:
    Screen m_screen;
    std::function<QDateTime()> m_now;
    QPointer<QQuickItem> m_captureItem;
    Preferences *m_prefs;
};
