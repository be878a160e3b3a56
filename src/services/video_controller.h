#pragma once

#include "services/mpv_handle.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The engine's video output as the video surface sees it: the engine it draws from, whether
// the surface's render context exists yet, and the subtitle text the surface draws itself.
class VideoController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("created by the playback service")
    Q_PROPERTY(QString subtitleText READ subtitleText NOTIFY subtitleTextChanged)
    Q_PROPERTY(bool outputReady READ outputReady NOTIFY outputReadyChanged)

public:
    VideoController(MpvHandlePtr handle, bool hwAccel, QObject *parent = nullptr);

    // Null once the service has released its output.
    MpvHandlePtr handle() const { return m_handle; }
    bool hwAccel() const { return m_hwAccel; }
    bool outputReady() const { return m_outputReady; }
    QString subtitleText() const { return m_subtitleText; }

    void setSubtitleLines(const QString &primary, const QString &secondary);
    void clearSubtitles() { setSubtitleLines({}, {}); }

    // The surface's render context exists: switch the engine to it. Called on the UI thread.
    void attachRenderContext();
    // Headless engines (tests, tools) have no surface; their output is ready at once.
    void markReadyWithoutSurface();
    void release();
    // The surface is about to draw a new picture from the engine. Called on the UI thread.
    void noteFrame() { Q_EMIT frameArrived(); }

Q_SIGNALS:
    void frameArrived();
    void subtitleTextChanged();
    void outputReadyChanged();
    void released();

private:
    MpvHandlePtr m_handle;
    bool m_hwAccel;
    bool m_outputReady = false;
    QString m_primary;
    QString m_secondary;
    QString m_subtitleText;
};
