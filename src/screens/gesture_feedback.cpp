/*
 * Holds the texts of the two overlays and takes them away again with two independent single-shot
 * timers. Each change is announced by a signal, and hiding what is not shown stays silent.
 */
#include "screens/gesture_feedback.h"

namespace {
constexpr int kHudMs = 750;
constexpr int kSeekFlashMs = 700;
} // namespace

GestureFeedback::GestureFeedback(QObject *parent) : QObject(parent)
{
    m_hudTimer.setSingleShot(true);
    m_hudTimer.setInterval(kHudMs);
    connect(&m_hudTimer, &QTimer::timeout, this, &GestureFeedback::hide);
    m_seekFlashTimer.setSingleShot(true);
    m_seekFlashTimer.setInterval(kSeekFlashMs);
    connect(&m_seekFlashTimer, &QTimer::timeout, this, &GestureFeedback::clearSeekFlash);
}

void GestureFeedback::show(const QString &icon, const QString &text, std::optional<double> level)
{
    m_icon = icon;
    m_text = text;
    m_level = level;
    Q_EMIT hudChanged();
    // Starting a running timer begins its interval again, so the HUD goes 750 ms after the last
    // call, not the first.
    m_hudTimer.start();
}

void GestureFeedback::hide()
{
    m_hudTimer.stop();
    if (!m_icon)
        return;
    // The HUD shows while it has an icon; the text and the level wait for the next show.
    m_icon.reset();
    Q_EMIT hudChanged();
}

void GestureFeedback::setSeekFlash(const QString &text)
{
    // An empty optional equals no text, so the first text of a drag is always announced, even an
    // empty one.
    if (m_seekFlash == text)
        return;
    m_seekFlash = text;
    Q_EMIT seekFlashChanged();
}

void GestureFeedback::clearSeekFlash()
{
    if (!m_seekFlash)
        return;
    m_seekFlash.reset();
    Q_EMIT seekFlashChanged();
}

// Flashing the same text twice sends no second change signal but still gives it a full 700 ms.
void GestureFeedback::flashSeek(const QString &text)
{
    m_seekFlashTimer.stop();
    setSeekFlash(text);
    m_seekFlashTimer.start();
}

void GestureFeedback::stop()
{
    m_hudTimer.stop();
    m_seekFlashTimer.stop();
}
