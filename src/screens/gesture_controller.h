#pragma once

#include "core/gesture_rules.h"
#include "screens/gesture_feedback.h"
#include "screens/gesture_host.h"

#include <QObject>
#include <QPointF>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

#include <optional>

// Pointer gestures on the picture: tap, double tap, drag (seek, volume, brightness) and long
// press (fast play), and their HUD. The geometry is decided in core/gesture_rules; this class
// keeps the state of the gesture under way and drives the engine and the HUD. Engine calls are
// started without waiting for them.
class GestureController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by the player screen")

    Q_PROPERTY(GestureFeedback *feedback READ feedback CONSTANT)
    // Fast play: +1 forward, -1 backward, 0 none.
    Q_PROPERTY(int fastDir READ fastDir NOTIFY fastDirChanged)

public:
    explicit GestureController(GestureHost &host, QObject *parent = nullptr);

    GestureFeedback *feedback() const { return m_feedback; }
    int fastDir() const { return m_fastDir; }
    // The mode of the drag under way; Undecided also when there is none.
    core::PanMode panMode() const { return m_panMode; }
    bool dragging() const { return m_panStart.has_value(); }
    // Where the seek drag under way seeks to, in milliseconds.
    qint64 dragTargetMs() const { return m_panTargetMs; }
    // Fast play or a seek drag: the engine's pauses and plays are theirs, not the user's.
    bool drivesPlayback() const { return m_fastDir != 0 || m_panMode == core::PanMode::Seek; }
    // Backward fast play steps the position back every 80 ms while this is true.
    bool backwardStepping() const { return m_fastTimer.isActive(); }
    // +1 or -1 for a pointer at x on a surface of that width (mirrored right to left).
    int fastDirFor(double x, double width) const;

    // Play or pause; with nothing open, the open-file dialog.
    Q_INVOKABLE void tap();
    // Where the second tap of a double tap went down.
    Q_INVOKABLE void doubleTapDown(double x, double y);
    // Seeks 10 s back or forward in the outer bands, fullscreen in the middle.
    Q_INVOKABLE void doubleTap(double width);
    Q_INVOKABLE void panStart(double x, double y);
    Q_INVOKABLE void panUpdate(double x, double y, double width, double height);
    Q_INVOKABLE void panEnd();
    Q_INVOKABLE void longPressStart(double x, double width);
    // Crossing the middle reverses fast play.
    Q_INVOKABLE void longPressMove(double x, double width);
    Q_INVOKABLE void longPressEnd();
    Q_INVOKABLE void startFast(int direction);
    Q_INVOKABLE void stopFast();

    // The screen is going away: no timer fires any more.
    void stop();

Q_SIGNALS:
    void fastDirChanged();

private:
    bool allowed(const GestureHost::Snapshot &screen) const;
    QCoro::Task<> doubleTapSeek(int seconds);
    // One step of backward fast play.
    void fastTick();

    GestureHost &m_host;
    GestureFeedback *m_feedback;

    std::optional<QPointF> m_panStart;
    core::PanMode m_panMode = core::PanMode::Undecided;
    double m_panStartVolume = 0;
    double m_panStartBright = 0.5;
    qint64 m_panStartPosMs = 0;
    qint64 m_panTargetMs = 0;
    std::optional<QPointF> m_lastTapPos;

    int m_fastDir = 0;
    double m_rateBeforeFast = 1.0;
    bool m_wasPlayingBeforeFast = false;
    QTimer m_fastTimer;
};
