#include "services/video_controller.h"

#include "services/mpv_util.h"

#include <QStringList>

VideoController::VideoController(MpvHandlePtr handle, bool hwAccel, QObject *parent)
    : QObject(parent), m_handle(std::move(handle)), m_hwAccel(hwAccel)
{}

void VideoController::setSubtitleLines(const QString &primary, const QString &secondary)
{
    if (primary == m_primary && secondary == m_secondary)
        return;
    m_primary = primary;
    m_secondary = secondary;
    QStringList lines;
    for (const QString &line : {primary.trimmed(), secondary.trimmed()}) {
        if (!line.isEmpty())
            lines.append(line);
    }
    const QString text = lines.join(u'\n');
    if (text != m_subtitleText) {
        m_subtitleText = text;
        Q_EMIT subtitleTextChanged();
    }
}

void VideoController::attachRenderContext()
{
    if (m_outputReady || !m_handle)
        return;
    mpv_handle *h = m_handle->get();
    // The render context exists now, so the engine's output can bind to it; only then may a
    // video track be decoded, or the engine would drop the picture of the file being loaded.
    mpvutil::setPropertyAsync(h, "vo", QStringLiteral("libmpv"));
    mpvutil::setPropertyAsync(h, "hwdec",
                              m_hwAccel ? QStringLiteral("auto-safe") : QStringLiteral("no"));
    mpvutil::setPropertyAsync(h, "vid", QStringLiteral("auto"));
    markReadyWithoutSurface();
}

void VideoController::markReadyWithoutSurface()
{
    if (m_outputReady)
        return;
    m_outputReady = true;
    Q_EMIT outputReadyChanged();
}

void VideoController::release()
{
    m_handle.reset();
    clearSubtitles();
    Q_EMIT released();
}
