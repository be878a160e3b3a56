#pragma once

#include "services/video_controller.h"

#include <QList>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include <memory>

struct FrameUpdateRelay;
struct UnderlaySlot;
class QQuickWindow;

// The video surface: the engine draws its frames straight into the window's own render pass,
// under the scene, at the item's place and fitted by contain, cover or fill. The item draws
// nothing itself, so the scene above it shows over the picture, and nothing opaque may lie
// under it.
class MpvVideoItem : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(
        VideoController *controller READ controller WRITE setController NOTIFY controllerChanged)
    // "contain", "cover" or "fill"
    Q_PROPERTY(QString fit READ fit WRITE setFit NOTIFY fitChanged)

public:
    explicit MpvVideoItem(QQuickItem *parent = nullptr);
    ~MpvVideoItem() override;

    VideoController *controller() const { return m_controller; }
    void setController(VideoController *controller);
    QString fit() const { return m_fit; }
    void setFit(const QString &fit);

    // Wall-clock time (milliseconds since the epoch) at which the first video frame of this
    // process reached the screen, or 0 before that (start-up measurements).
    static qint64 firstFrameShownEpochMs();

Q_SIGNALS:
    void controllerChanged();
    void fitChanged();
    // A new video frame (not a redraw of the last one) reached the screen; the time is taken
    // from the steady clock when the window's buffers were swapped.
    void frameShown(qint64 steadyNs);

protected:
    void itemChange(ItemChange change, const ItemChangeData &value) override;
    void releaseResources() override;
    void connectNotify(const QMetaMethod &signal) override;
    void disconnectNotify(const QMetaMethod &signal) override;

private:
    friend struct FrameUpdateRelay;

    void attachTo(QQuickWindow *window);
    void detach();
    void synchronize();
    void redraw();
    void repaintFrame();
    void applyFit();
    void applyMargins(const QRect &picture, const QSize &target);

    QPointer<VideoController> m_controller;
    QString m_fit = QStringLiteral("contain");
    std::shared_ptr<FrameUpdateRelay> m_relay;
    // The window the picture is drawn into and the render-thread side that draws it.
    QPointer<QQuickWindow> m_window;
    std::shared_ptr<UnderlaySlot> m_slot;
    QList<QMetaObject::Connection> m_windowLinks;
    // The picture's place in the window as the engine was last told (device pixels).
    QRect m_marginsFor;
    QSize m_marginsTarget;
};
