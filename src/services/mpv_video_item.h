#pragma once

#include "services/video_controller.h"

#include <QPointer>
#include <QQuickFramebufferObject>
#include <QtQml/qqmlregistration.h>

#include <memory>

struct FrameUpdateRelay;

// The video surface: renders the engine's frames through its render interface on the
// scene-graph thread, fitted by contain, cover or fill. It keeps the display awake while the
// engine plays.
class MpvVideoItem : public QQuickFramebufferObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(
        VideoController *controller READ controller WRITE setController NOTIFY controllerChanged)
    // "contain", "cover" or "fill"
    Q_PROPERTY(QString fit READ fit WRITE setFit NOTIFY fitChanged)
    Q_PROPERTY(bool playing READ playing WRITE setPlaying NOTIFY playingChanged)

public:
    explicit MpvVideoItem(QQuickItem *parent = nullptr);
    ~MpvVideoItem() override;

    Renderer *createRenderer() const override;

    VideoController *controller() const { return m_controller; }
    void setController(VideoController *controller);
    QString fit() const { return m_fit; }
    void setFit(const QString &fit);
    bool playing() const { return m_playing; }
    void setPlaying(bool playing);

    std::shared_ptr<FrameUpdateRelay> relay() const { return m_relay; }

    // Wall-clock time (milliseconds since the epoch) at which the first video frame of this
    // process reached the screen, or 0 before that (start-up measurements).
    static qint64 firstFrameShownEpochMs();

Q_SIGNALS:
    void controllerChanged();
    void fitChanged();
    void playingChanged();
    // A new video frame (not a redraw of the last one) reached the screen; the time is taken
    // from the steady clock when the window's buffers were swapped.
    void frameShown(qint64 steadyNs);

protected:
    void itemChange(ItemChange change, const ItemChangeData &value) override;
    void connectNotify(const QMetaMethod &signal) override;
    void disconnectNotify(const QMetaMethod &signal) override;

private:
    void applyFit();
    void updateWakeLock();
    void watchSwaps();

    QPointer<VideoController> m_controller;
    QString m_fit = QStringLiteral("contain");
    bool m_playing = false;
    std::shared_ptr<FrameUpdateRelay> m_relay;
    QMetaObject::Connection m_swapWatch;
};
