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

Q_SIGNALS:
    void controllerChanged();
    void fitChanged();
    void playingChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData &value) override;

private:
    void applyFit();
    void updateWakeLock();

    QPointer<VideoController> m_controller;
    QString m_fit = QStringLiteral("contain");
    bool m_playing = false;
    std::shared_ptr<FrameUpdateRelay> m_relay;
};
