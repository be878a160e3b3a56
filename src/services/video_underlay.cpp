#include "services/video_underlay.h"

#include <mpv/render_gl.h>

#include <QGuiApplication>
#include <QLoggingCategory>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QQuickOpenGLUtils>
#include <QQuickWindow>
#include <QSGRendererInterface>

#if __has_include(<QtGui/qguiapplication_platform.h>)
#include <QtGui/qguiapplication_platform.h>
#endif

Q_LOGGING_CATEGORY(lcUnderlay, "veltrix.render")

namespace {

void *glProcAddress(void *, const char *name)
{
    QOpenGLContext *ctx = QOpenGLContext::currentContext();
    return ctx ? reinterpret_cast<void *>(ctx->getProcAddress(QByteArray(name))) : nullptr;
}

} // namespace

VideoUnderlay::VideoUnderlay(Callbacks callbacks) : m_callbacks(std::move(callbacks)) {}

VideoUnderlay::~VideoUnderlay()
{
    freeContext();
}

void VideoUnderlay::synchronize(const UnderlayFrame &frame)
{
    if (frame.handle != m_handle) {
        freeContext();
        m_handle = frame.handle;
        m_failed = false;
    }
    m_frame = frame;
}

void VideoUnderlay::freeContext()
{
    // The render context goes before the last reference to its engine.
    if (m_ctx)
        mpv_render_context_free(m_ctx);
    m_ctx = nullptr;
}

void VideoUnderlay::ensureContext()
{
    if (m_ctx || !m_handle || m_failed)
        return;
    mpv_opengl_init_params gl{glProcAddress, nullptr};
    QList<mpv_render_param> params = {
        {MPV_RENDER_PARAM_API_TYPE, const_cast<char *>(MPV_RENDER_API_TYPE_OPENGL)},
        {MPV_RENDER_PARAM_OPENGL_INIT_PARAMS, &gl},
    };
#if defined(Q_OS_LINUX) && __has_include(<QtGui/qguiapplication_platform.h>)
    if (auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>())
        params.append({MPV_RENDER_PARAM_X11_DISPLAY, x11->display()});
#endif
    params.append({MPV_RENDER_PARAM_INVALID, nullptr});
    if (mpv_render_context_create(&m_ctx, m_handle->get(), params.data()) < 0) {
        qCWarning(lcUnderlay) << "the engine's OpenGL render context could not be created";
        // Not again for this engine: every frame would try and fail the same way.
        m_failed = true;
        m_ctx = nullptr;
        return;
    }
    mpv_render_context_set_update_callback(
        m_ctx,
        [](void *self) {
            const auto *underlay = static_cast<VideoUnderlay *>(self);
            if (underlay->m_callbacks.frameReady)
                underlay->m_callbacks.frameReady();
        },
        this);
    if (m_callbacks.contextCreated)
        m_callbacks.contextCreated(m_handle);
}

bool VideoUnderlay::render(QQuickWindow *window)
{
    if (!m_handle || (m_ctx && !m_frame.show) || m_frame.target.isEmpty())
        return false;
    // Qt Quick's software renderer (no OpenGL, as on the offscreen platform) shows no picture.
    if (window->rendererInterface()->graphicsApi() != QSGRendererInterface::OpenGL ||
        !QOpenGLContext::currentContext())
        return false;
    // Qt records its own commands for later: what it recorded so far (the clear) goes first.
    window->beginExternalCommands();
    ensureContext();
    bool newFrame = false;
    if (m_ctx && m_frame.show) {
        mpv_render_frame_info next{};
        mpv_render_param query{MPV_RENDER_PARAM_NEXT_FRAME_INFO, &next};
        constexpr uint64_t kNotNew = MPV_RENDER_FRAME_INFO_REDRAW | MPV_RENDER_FRAME_INFO_REPEAT;
        newFrame = mpv_render_context_get_info(m_ctx, query) >= 0 &&
                   (next.flags & MPV_RENDER_FRAME_INFO_PRESENT) && !(next.flags & kNotNew);
        // The target the scene is drawn into, before the state is reset.
        GLint fbo = 0;
        QOpenGLContext::currentContext()->functions()->glGetIntegerv(GL_FRAMEBUFFER_BINDING, &fbo);
        // The engine expects OpenGL's defaults: the scene's passes so far may have left depth,
        // stencil or scissor tests on, which would keep its picture out of the window.
        QQuickOpenGLUtils::resetOpenGLState();
        // The whole window is the engine's target; the picture's place in it is given to the
        // engine as margins. OpenGL counts rows from the bottom, the window from the top.
        mpv_opengl_fbo target{int(fbo), m_frame.target.width(), m_frame.target.height(), 0};
        int flipY = 1;
        // The engine hands a frame over ahead of its display time and would hold this thread
        // until then: every scene change of the UI thread would wait for that too. Drawn at
        // once, a frame shows at most the engine's timing offset early (50 ms less the time
        // it takes to draw), well within what the eye takes for in step with the sound.
        int waitForDisplayTime = 0;
        mpv_render_param params[] = {{MPV_RENDER_PARAM_OPENGL_FBO, &target},
                                     {MPV_RENDER_PARAM_FLIP_Y, &flipY},
                                     {MPV_RENDER_PARAM_BLOCK_FOR_TARGET_TIME, &waitForDisplayTime},
                                     {MPV_RENDER_PARAM_INVALID, nullptr}};
        if (const int error = mpv_render_context_render(m_ctx, params);
            error < 0 && !m_renderFailed) {
            // Once per engine: the next frames would only say it again.
            qCWarning(lcUnderlay) << "the engine could not draw its frame:"
                                  << mpv_error_string(error);
            m_renderFailed = true;
        }
        clearAround();
    }
    QQuickOpenGLUtils::resetOpenGLState();
    window->endExternalCommands();
    return newFrame;
}

void VideoUnderlay::clearAround() const
{
    // The engine paints its whole target black; outside the surface the window shows its own
    // background, as it would without the picture.
    const QRect all(QPoint(0, 0), m_frame.target);
    const QRect picture = m_frame.picture.intersected(all);
    if (picture == all)
        return;
    const QRect strips[] = {
        QRect(0, 0, all.width(), picture.top()),
        QRect(0, picture.bottom() + 1, all.width(), all.height() - picture.bottom() - 1),
        QRect(0, picture.top(), picture.left(), picture.height()),
        QRect(picture.right() + 1, picture.top(), all.width() - picture.right() - 1,
              picture.height()),
    };
    QOpenGLFunctions *gl = QOpenGLContext::currentContext()->functions();
    const QColor c = m_frame.background;
    gl->glClearColor(c.redF(), c.greenF(), c.blueF(), c.alphaF());
    gl->glEnable(GL_SCISSOR_TEST);
    for (const QRect &strip : strips) {
        if (strip.isEmpty())
            continue;
        gl->glScissor(strip.x(), all.height() - strip.y() - strip.height(), strip.width(),
                      strip.height());
        gl->glClear(GL_COLOR_BUFFER_BIT);
    }
    gl->glDisable(GL_SCISSOR_TEST);
}
