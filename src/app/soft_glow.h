#pragma once

#include <QColor>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

// A soft glow or shadow round a rounded panel, drawn like Qt's RectangularGlow effect but from
// an image made once for its shape and colour: a frame costs a textured quad over the glow's
// area instead of the effect's shader, and the image is made again only when the glow's
// radius, spread, corner or colour change (not when the item only moves or is resized
// along a stretching middle).
class SoftGlow : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qreal glowRadius READ glowRadius WRITE setGlowRadius NOTIFY glowRadiusChanged)
    Q_PROPERTY(qreal spread READ spread WRITE setSpread NOTIFY spreadChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    // Follows glowRadius until it is set.
    Q_PROPERTY(
        qreal cornerRadius READ cornerRadius WRITE setCornerRadius NOTIFY cornerRadiusChanged)
    // How far the glow is drawn outside the item, on every side.
    Q_PROPERTY(qreal reach READ reach NOTIFY reachChanged)

public:
    explicit SoftGlow(QQuickItem *parent = nullptr);

    qreal glowRadius() const { return m_glowRadius; }
    void setGlowRadius(qreal radius);
    qreal spread() const { return m_spread; }
    void setSpread(qreal spread);
    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    qreal cornerRadius() const { return m_cornerSet ? m_cornerRadius : m_glowRadius; }
    void setCornerRadius(qreal radius);
    qreal reach() const { return m_reach; }

Q_SIGNALS:
    void glowRadiusChanged();
    void spreadChanged();
    void colorChanged();
    void cornerRadiusChanged();
    void reachChanged();

protected:
    QSGNode *updatePaintNode(QSGNode *old, UpdatePaintNodeData *) override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    void updateReach();

    qreal m_glowRadius = 0;
    qreal m_spread = 0;
    QColor m_color = Qt::white;
    qreal m_cornerRadius = 0;
    bool m_cornerSet = false;
    qreal m_reach = 0;
};
