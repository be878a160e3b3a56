#include "services/mpv_video_item.h"

#include "platform/wake_lock.h"
#include "services/mpv_util.h"

#include <mpv/render_gl.h>

#include <QGuiApplication>
#include <QMetaObject>
#include <QMutex>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QQuickOpenGLUtils>
#include <QQuickWindow>

#include <atomic>
#include <chrono>

#if __has_include(<QtGui/qguiapplication_platform.h>)
#include <QtGui/qguiapplication_platform.h>
#endif

// Carries the engine's "new frame" notice, which arrives on an engine thread, to the item on
// the UI thread; the item detaches itself before it goes away.
struct FrameUpdateRelay
{
    QMutex mutex;
    QPointer<MpvVideoItem> item;
    VideoController *controller = nullptr;
    // Set on the render thread when a new video frame was drawn, cleared at the next swap.
    std::atomic<bool> newFrameDrawn = false;
    // Whether anyone follows frameShown: without a receiver no call is posted per frame.
    std::atomic<bool> reportFrames = false;

    void frameReady()
    {
        QMutexLocker lock(&mutex);
        if (item)
            QMetaObject::invokeMethod(item.data(), &QQuickItem::update, Qt::QueuedConnection);
    }

    void swapped();
};

namespace {
std::atomic<qint64> g_firstFrameEpochMs = 0;
}

void FrameUpdateRelay::swapped()
{
    if (!newFrameDrawn.exchange(false))
        return;
    if (g_firstFrameEpochMs.load() == 0) {
        const qint64 epochMs = std::chrono::duration_cast<std::chrono::milliseconds>(
                                   std::chrono::system_clock::now().time_since_epoch())
                                   .count();
        qint64 none = 0;
        g_firstFrameEpochMs.compare_exchange_strong(none, epochMs);
    }
    if (!reportFrames.load())
        return;
    const qint64 steadyNs = std::chrono::duration_cast<std::chrono::nanoseconds>(
                                std::chrono::steady_clock::now().time_since_epoch())
                                .count();
    QMutexLocker lock(&mutex);
    if (item) {
        QMetaObject::invokeMethod(
            item.data(),
            [target = item, steadyNs] {
                if (target)
                    Q_EMIT target->frameShown(steadyNs);
            },
            Qt::QueuedConnection);
    }
}

namespace {

void *glProcAddress(void *, const char *name)
{
    QOpenGLContext *ctx = QOpenGLContext::currentContext();
    return ctx ? reinterpret_cast<void *>(ctx->getProcAddress(QByteArray(name))) : nullptr;
}

class MpvRenderer final : public QQuickFramebufferObject::Renderer
{
public:
    explicit MpvRenderer(std::shared_ptr<FrameUpdateRelay> relay) : m_relay(std::move(relay)) {}

    ~MpvRenderer() override
    {
        // Runs on the render thread with its context current: the render context must be
        // freed here, before the last reference to the engine goes.
        if (m_ctx)
            mpv_render_context_free(m_ctx);
    }

    void synchronize(QQuickFramebufferObject *item) override
    {
        auto *video = static_cast<MpvVideoItem *>(item);
        VideoController *controller = video->controller();
        MpvHandlePtr handle = controller ? controller->handle() : nullptr;
        if (handle != m_handle) {
            if (m_ctx) {
                mpv_render_context_free(m_ctx);
                m_ctx = nullptr;
            }
            m_handle = handle;
            m_controller = controller;
            m_announced = false;
        }
    }

    QOpenGLFramebufferObject *createFramebufferObject(const QSize &size) override
    {
        ensureContext();
        QOpenGLFramebufferObjectFormat format;
        format.setAttachment(QOpenGLFramebufferObject::NoAttachment);
        return new QOpenGLFramebufferObject(size, format);
    }

    void render() override
    {
        ensureContext();
        QOpenGLFramebufferObject *fbo = framebufferObject();
        if (!m_ctx || !fbo)
            return;
        mpv_render_frame_info next{};
        mpv_render_param query{MPV_RENDER_PARAM_NEXT_FRAME_INFO, &next};
        constexpr uint64_t kNotNew = MPV_RENDER_FRAME_INFO_REDRAW | MPV_RENDER_FRAME_INFO_REPEAT;
        if (mpv_render_context_get_info(m_ctx, query) >= 0 &&
            (next.flags & MPV_RENDER_FRAME_INFO_PRESENT) && !(next.flags & kNotNew))
            m_relay->newFrameDrawn = true;
        mpv_opengl_fbo target{int(fbo->handle()), fbo->width(), fbo->height(), 0};
        int flipY = 0;
        mpv_render_param params[] = {{MPV_RENDER_PARAM_OPENGL_FBO, &target},
                                     {MPV_RENDER_PARAM_FLIP_Y, &flipY},
                                     {MPV_RENDER_PARAM_INVALID, nullptr}};
        mpv_render_context_render(m_ctx, params);
        QQuickOpenGLUtils::resetOpenGLState();
    }

private:
    void ensureContext()
    {
        if (m_ctx || !m_handle)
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
            m_ctx = nullptr;
            return;
        }
        mpv_render_context_set_update_callback(
            m_ctx, [](void *relay) { static_cast<FrameUpdateRelay *>(relay)->frameReady(); },
            m_relay.get());
        if (!m_announced && m_controller) {
            m_announced = true;
            QMetaObject::invokeMethod(m_controller.data(), &VideoController::attachRenderContext,
                                      Qt::QueuedConnection);
        }
    }

    std::shared_ptr<FrameUpdateRelay> m_relay;
    MpvHandlePtr m_handle;
    QPointer<VideoController> m_controller;
    mpv_render_context *m_ctx = nullptr;
    bool m_announced = false;
};

} // namespace

MpvVideoItem::MpvVideoItem(QQuickItem *parent)
    : QQuickFramebufferObject(parent), m_relay(std::make_shared<FrameUpdateRelay>())
{
    m_relay->item = this;
    // The picture is drawn at the item's size in device pixels, upright.
    setMirrorVertically(false);
}

MpvVideoItem::~MpvVideoItem()
{
    {
        QMutexLocker lock(&m_relay->mutex);
        m_relay->item = nullptr;
    }
    disconnect(m_swapWatch);
    WakeLock::instance()->setHeld(this, false);
}

qint64 MpvVideoItem::firstFrameShownEpochMs()
{
    return g_firstFrameEpochMs.load();
}

QQuickFramebufferObject::Renderer *MpvVideoItem::createRenderer() const
{
    return new MpvRenderer(m_relay);
}

void MpvVideoItem::setController(VideoController *controller)
{
    if (m_controller == controller)
        return;
    if (m_controller)
        disconnect(m_controller, nullptr, this, nullptr);
    m_controller = controller;
    if (m_controller) {
        connect(m_controller, &VideoController::released, this, [this] { update(); });
        connect(m_controller, &VideoController::outputReadyChanged, this, [this] { applyFit(); });
    }
    applyFit();
    Q_EMIT controllerChanged();
    update();
}

void MpvVideoItem::setFit(const QString &fit)
{
    if (m_fit == fit)
        return;
    m_fit = fit;
    applyFit();
    Q_EMIT fitChanged();
}

void MpvVideoItem::setPlaying(bool playing)
{
    if (m_playing == playing)
        return;
    m_playing = playing;
    updateWakeLock();
    Q_EMIT playingChanged();
}

void MpvVideoItem::itemChange(ItemChange change, const ItemChangeData &value)
{
    QQuickFramebufferObject::itemChange(change, value);
    if (change == ItemSceneChange) {
        updateWakeLock();
        watchSwaps();
    }
}

void MpvVideoItem::connectNotify(const QMetaMethod &signal)
{
    QQuickFramebufferObject::connectNotify(signal);
    if (signal == QMetaMethod::fromSignal(&MpvVideoItem::frameShown))
        m_relay->reportFrames = true;
}

void MpvVideoItem::disconnectNotify(const QMetaMethod &signal)
{
    QQuickFramebufferObject::disconnectNotify(signal);
    if (signal == QMetaMethod::fromSignal(&MpvVideoItem::frameShown))
        m_relay->reportFrames = isSignalConnected(signal);
}

void MpvVideoItem::watchSwaps()
{
    disconnect(m_swapWatch);
    if (QQuickWindow *w = window()) {
        // The swap signal comes from the render thread; the relay outlives this item.
        m_swapWatch = connect(
            w, &QQuickWindow::frameSwapped, w, [relay = m_relay] { relay->swapped(); },
            Qt::DirectConnection);
    }
}

void MpvVideoItem::applyFit()
{
    // Fitting happens where the picture is drawn: cover crops the overflow, fill stretches.
    if (!m_controller || !m_controller->handle())
        return;
    mpv_handle *h = m_controller->handle()->get();
    mpvutil::setPropertyAsync(h, "keepaspect",
                              m_fit == u"fill" ? QStringLiteral("no") : QStringLiteral("yes"));
    mpvutil::setPropertyAsync(h, "panscan",
                              m_fit == u"cover" ? QStringLiteral("1.0") : QStringLiteral("0.0"));
}

void MpvVideoItem::updateWakeLock()
{
    WakeLock::instance()->setHeld(this, m_playing && window() != nullptr);
}
