#include "services/mpv_video_item.h"

#include "services/mpv_util.h"
#include "services/video_underlay.h"

#include <QMetaObject>
#include <QMutex>
#include <QQuickWindow>
#include <QRunnable>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>

// Carries the engine's notices, which arrive on other threads, to the item on the UI thread;
// the item detaches itself before it goes away.
struct FrameUpdateRelay
{
    QMutex mutex;
    QPointer<MpvVideoItem> item;
    // Set on the render thread when a new video frame was drawn, cleared at the next swap.
    std::atomic<bool> newFrameDrawn = false;
    // How many receivers follow frameShown: without one no call is posted per frame.
    std::atomic<int> frameReceivers = 0;

    void frameReady()
    {
        QMutexLocker lock(&mutex);
        if (item)
            QMetaObject::invokeMethod(item.data(), &MpvVideoItem::repaintFrame,
                                      Qt::QueuedConnection);
    }

    void contextCreated(const MpvHandlePtr &handle)
    {
        QMutexLocker lock(&mutex);
        if (!item)
            return;
        QMetaObject::invokeMethod(
            item.data(),
            [target = item, handle] {
                // Only the engine the surface still shows may switch to its output.
                if (target && target->m_controller && target->m_controller->handle() == handle)
                    target->m_controller->attachRenderContext();
            },
            Qt::QueuedConnection);
    }

    void swapped();
};

namespace {

std::atomic<qint64> g_firstFrameEpochMs = 0;

// Frees an underlay on the render thread, where its OpenGL context is current.
class ReleaseUnderlay final : public QRunnable
{
public:
    explicit ReleaseUnderlay(std::shared_ptr<UnderlaySlot> slot) : m_slot(std::move(slot)) {}
    void run() override { m_slot->underlay.reset(); }

private:
    std::shared_ptr<UnderlaySlot> m_slot;
};

// The item's share of what is drawn: nothing when it or a parent is hidden or fully faded.
bool drawn(const QQuickItem *item)
{
    if (!item->isVisible() || item->width() <= 0 || item->height() <= 0)
        return false;
    for (const QQuickItem *p = item; p; p = p->parentItem()) {
        if (p->opacity() <= 0)
            return false;
    }
    return true;
}

} // namespace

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
    if (frameReceivers.load() <= 0)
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

MpvVideoItem::MpvVideoItem(QQuickItem *parent)
    : QQuickItem(parent), m_relay(std::make_shared<FrameUpdateRelay>())
{
    m_relay->item = this;
}

MpvVideoItem::~MpvVideoItem()
{
    {
        QMutexLocker lock(&m_relay->mutex);
        m_relay->item = nullptr;
    }
    detach();
}

qint64 MpvVideoItem::firstFrameShownEpochMs()
{
    return g_firstFrameEpochMs.load();
}

void MpvVideoItem::setController(VideoController *controller)
{
    if (m_controller == controller)
        return;
    if (m_controller)
        disconnect(m_controller, nullptr, this, nullptr);
    m_controller = controller;
    if (m_controller) {
        connect(m_controller, &VideoController::released, this, &MpvVideoItem::redraw);
        connect(m_controller, &VideoController::outputReadyChanged, this, [this] {
            m_marginsFor = {};
            applyFit();
            redraw();
        });
    }
    m_marginsFor = {};
    applyFit();
    Q_EMIT controllerChanged();
    redraw();
}

void MpvVideoItem::setFit(const QString &fit)
{
    if (m_fit == fit)
        return;
    m_fit = fit;
    applyFit();
    Q_EMIT fitChanged();
}

void MpvVideoItem::itemChange(ItemChange change, const ItemChangeData &value)
{
    QQuickItem::itemChange(change, value);
    if (change == ItemSceneChange) {
        if (value.window != m_window) {
            detach();
            attachTo(value.window);
        }
    } else if (change == ItemVisibleHasChanged || change == ItemOpacityHasChanged) {
        redraw();
    }
}

void MpvVideoItem::connectNotify(const QMetaMethod &signal)
{
    QQuickItem::connectNotify(signal);
    if (signal == QMetaMethod::fromSignal(&MpvVideoItem::frameShown))
        ++m_relay->frameReceivers;
}

void MpvVideoItem::disconnectNotify(const QMetaMethod &signal)
{
    QQuickItem::disconnectNotify(signal);
    // Counted rather than asked: Qt calls this with its connection lock held, and asking
    // whether the signal is still connected would wait for that lock for good.
    if (signal == QMetaMethod::fromSignal(&MpvVideoItem::frameShown))
        --m_relay->frameReceivers;
}

void MpvVideoItem::releaseResources()
{
    QQuickItem::releaseResources();
    detach();
}

void MpvVideoItem::attachTo(QQuickWindow *window)
{
    if (!window)
        return;
    m_window = window;
    m_slot = std::make_shared<UnderlaySlot>();
    m_marginsFor = {};
    // The scene is synchronized on the render thread while this thread waits: the item's
    // state is read there. The drawing itself runs while this thread goes on, so it reaches
    // only the slot and the relay, never the item.
    m_windowLinks.append(connect(
        window, &QQuickWindow::beforeSynchronizing, this, [this] { synchronize(); },
        Qt::DirectConnection));
    m_windowLinks.append(connect(
        window, &QQuickWindow::beforeRenderPassRecording, window,
        [window, slot = m_slot, relay = m_relay] {
            if (slot->underlay && slot->underlay->render(window))
                relay->newFrameDrawn = true;
        },
        Qt::DirectConnection));
    // Stays connected after the item is gone: a window whose scene graph goes before the
    // release job runs frees the underlay itself.
    connect(
        window, &QQuickWindow::sceneGraphInvalidated, window,
        [slot = m_slot] { slot->underlay.reset(); }, Qt::DirectConnection);
    m_windowLinks.append(connect(
        window, &QQuickWindow::frameSwapped, window, [relay = m_relay] { relay->swapped(); },
        Qt::DirectConnection));
}

void MpvVideoItem::detach()
{
    for (const QMetaObject::Connection &link : std::as_const(m_windowLinks))
        disconnect(link);
    m_windowLinks.clear();
    if (m_window && m_slot) {
        m_window->scheduleRenderJob(new ReleaseUnderlay(m_slot),
                                    QQuickWindow::BeforeSynchronizingStage);
        // A job runs only with a frame.
        m_window->update();
    }
    m_slot.reset();
    m_window = nullptr;
}

void MpvVideoItem::synchronize()
{
    if (!m_slot || !m_window)
        return;
    if (!m_slot->underlay) {
        m_slot->underlay = std::make_unique<VideoUnderlay>(VideoUnderlay::Callbacks{
            [relay = m_relay] { relay->frameReady(); },
            [relay = m_relay](const MpvHandlePtr &handle) { relay->contextCreated(handle); },
        });
    }
    const qreal dpr = m_window->effectiveDevicePixelRatio();
    const QRectF scene = mapRectToScene(QRectF(0, 0, width(), height()));
    UnderlayFrame frame;
    frame.handle = m_controller ? m_controller->handle() : nullptr;
    frame.show = drawn(this);
    frame.picture =
        QRect(QPoint(int(std::lround(scene.left() * dpr)), int(std::lround(scene.top() * dpr))),
              QPoint(int(std::lround(scene.right() * dpr)) - 1,
                     int(std::lround(scene.bottom() * dpr)) - 1));
    frame.target = QSize(int(std::lround(m_window->width() * dpr)),
                         int(std::lround(m_window->height() * dpr)));
    frame.background = m_window->color();
    if (frame.show && (frame.picture != m_marginsFor || frame.target != m_marginsTarget)) {
        QMetaObject::invokeMethod(
            this,
            [this, picture = frame.picture, target = frame.target] {
                applyMargins(picture, target);
            },
            Qt::QueuedConnection);
    }
    m_slot->underlay->synchronize(frame);
}

void MpvVideoItem::redraw()
{
    if (m_window && isVisible())
        m_window->update();
}

void MpvVideoItem::repaintFrame()
{
    // The position goes out with the frame it belongs to, so what it moves in the controls is
    // drawn in this frame rather than in one of its own; both reach the render thread in one
    // synchronization.
    if (m_controller)
        m_controller->noteFrame();
    redraw();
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

void MpvVideoItem::applyMargins(const QRect &picture, const QSize &target)
{
    if (picture == m_marginsFor && target == m_marginsTarget)
        return;
    if (!m_controller || !m_controller->handle() || target.isEmpty())
        return;
    m_marginsFor = picture;
    m_marginsTarget = target;
    // The engine draws into the whole window: the margins put the picture at the surface.
    const QRect inside = picture.intersected(QRect(QPoint(0, 0), target));
    const double w = target.width();
    const double h = target.height();
    const double margins[] = {
        inside.left() / w,
        (w - inside.right() - 1) / w,
        inside.top() / h,
        (h - inside.bottom() - 1) / h,
    };
    const char *names[] = {"video-margin-ratio-left", "video-margin-ratio-right",
                           "video-margin-ratio-top", "video-margin-ratio-bottom"};
    mpv_handle *handle = m_controller->handle()->get();
    for (int i = 0; i < 4; ++i) {
        mpvutil::setPropertyAsync(handle, names[i],
                                  QString::number(std::clamp(margins[i], 0.0, 1.0), 'f', 6));
    }
}
