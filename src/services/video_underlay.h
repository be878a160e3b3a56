#pragma once

#include "services/mpv_handle.h"

#include <QColor>
#include <QRect>
#include <QSize>

#include <functional>
#include <memory>

struct mpv_render_context;
class QQuickWindow;

// What the video surface asks of its underlay for the coming frames; taken while the scene is
// synchronized.
struct UnderlayFrame
{
    MpvHandlePtr handle;
    // The surface is visible: the picture is drawn. Otherwise only the render context is kept.
    bool show = false;
    // The surface's place in the window and the window's size, in device pixels, top-left origin.
    QRect picture;
    QSize target;
    // What the window shows where nothing is drawn.
    QColor background;
};

// The engine's render context, and the drawing of its frames into the window's own render pass
// under the scene. Lives on the render thread: every call, its destruction included, runs there
// with the window's OpenGL context current.
class VideoUnderlay
{
public:
    struct Callbacks
    {
        // The engine has a new frame to draw (called on one of the engine's threads).
        std::function<void()> frameReady;
        // The render context for this engine exists now (called on the render thread).
        std::function<void(const MpvHandlePtr &)> contextCreated;
    };

    explicit VideoUnderlay(Callbacks callbacks);
    ~VideoUnderlay();
    VideoUnderlay(const VideoUnderlay &) = delete;
    VideoUnderlay &operator=(const VideoUnderlay &) = delete;

    void synchronize(const UnderlayFrame &frame);
    // Draws into the render pass the window is recording. Returns whether the picture drawn is
    // a new video frame rather than a repeat of the last one.
    bool render(QQuickWindow *window);

private:
    void ensureContext();
    void freeContext();
    void clearAround() const;

    Callbacks m_callbacks;
    UnderlayFrame m_frame;
    MpvHandlePtr m_handle;
    mpv_render_context *m_ctx = nullptr;
    bool m_failed = false;
    bool m_renderFailed = false;
};

// The one owner of a surface's underlay across threads. The surface holds it on the UI thread
// but touches the underlay only while the scene is synchronized; it hands it to the render
// thread to be freed when it leaves its window, and the window frees it if its scene graph goes
// first.
struct UnderlaySlot
{
    std::unique_ptr<VideoUnderlay> underlay;
};
