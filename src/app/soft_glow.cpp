/*
 * Paints a glow from a small image computed on the CPU and stretched over nine textured quads. The
 * setters and size changes store or read new values and request a repaint; the scene graph then
 * calls updatePaintNode, which derives the shape afresh from the item's current size and
 * properties. The node it keeps between frames renews its texture only when the image key differs,
 * while the vertices are rewritten on each call. The reach shown to QML and the drawn extent both
 * come from core::glowShape.
 */
#include "app/soft_glow.h"

#include "core/glow_shape.h"

#include <QImage>
#include <QLoggingCategory>
#include <QQuickWindow>
#include <QSGGeometryNode>
#include <QSGTextureMaterial>

#include <array>
#include <cmath>
#include <memory>

namespace {

Q_LOGGING_CATEGORY(lcSoftGlow, "veltrix.render.glow")

// What the image depends on; a change of anything else only moves the vertices.
struct ImageKey
{
    int width = 0;
    int height = 0;
    // The node never receives a key with a band of -1, because updatePaintNode stops at a band of
    // 0 or less.
    double band = -1;
    double spread = -1;
    QRgb color = 0;
    bool operator==(const ImageKey &) const = default;
};

// Returns a null image when the pixels cannot be allocated, which setImage reports as a failure.
QImage glowImage(const ImageKey &key)
{
    QImage image(key.width, key.height, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return image;
    const QColor color = QColor::fromRgba(key.color);
    const double r = color.redF(), g = color.greenF(), b = color.blueF(), a = color.alphaF();
    for (int y = 0; y < key.height; ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        // Distance from the pixel's centre to the nearer edge, which makes the image symmetric:
        // with a height of 10, rows 0 and 9 both give 0.5 and row 4 gives 4.5.
        const double dy = std::min(y + 0.5, key.height - y - 0.5);
        for (int x = 0; x < key.width; ++x) {
            const double dx = std::min(x + 0.5, key.width - x - 0.5);
            const double alpha = a * core::glowStrength(dx, dy, key.band, key.spread);
            // The format is premultiplied, so each colour channel is scaled by alpha too: full red
            // at alpha 0.5 is stored as red 128, alpha 128.
            line[x] = qRgba(int(std::lround(r * alpha * 255)), int(std::lround(g * alpha * 255)),
                            int(std::lround(b * alpha * 255)), int(std::lround(alpha * 255)));
        }
    }
    return image;
}

// One stretch of the glow along an axis: from p0 to p1 on screen, t0 to t1 in the image.
struct Segment
{
    float p0, p1, t0, t1;
};
using Segments = std::array<Segment, 3>;

// The two bands keep their size and the middle stretches. The middle samples the centre of
// the image's middle line, so that stretching it blends in nothing from the bands.
Segments segments(double size, double reach, int image, int border)
{
    const auto start = float(-reach), end = float(size + reach);
    // Without a border the middle spans the whole image, and the bands shrink to zero width so
    // that there are still three segments to fill the fixed vertex count.
    if (border == 0)
        return {Segment{start, start, 0, 0}, Segment{start, end, 0, 1}, Segment{end, end, 1, 1}};
    // For size 100, reach 10, border 30 and image 61, the bands cover -10 to 20 and 80 to 110, the
    // middle samples 30.5/61 = 0.5 throughout, and the last band starts at 31/61. Both bands map
    // one texel to one unit when the image is twice the border plus one.
    const auto b = float(border), n = float(image);
    const float middle = (b + 0.5f) / n;
    return {Segment{start, start + b, 0, b / n}, Segment{start + b, end - b, middle, middle},
            Segment{end - b, end, (b + 1) / n, 1}};
}

// Nine quads: the corners keep their size, the edges stretch along their side.
class GlowNode : public QSGGeometryNode
{
public:
    // Nine quads need 9 * 4 = 36 vertices and 9 * 6 = 54 indices. Geometry and material are
    // members, so the node is not flagged as owning them.
    GlowNode() : m_geometry(QSGGeometry::defaultAttributes_TexturedPoint2D(), 36, 54)
    {
        m_geometry.setDrawingMode(QSGGeometry::DrawTriangles);
        quint16 *index = m_geometry.indexDataAsUShort();
        for (quint16 quad = 0; quad < 9; ++quad) {
            const quint16 v = quint16(quad * 4);
            // Two triangles share the diagonal between corners 1 and 2, relying on the corner
            // order setQuads writes; the second quad gets 4, 5, 6, 5, 7, 6.
            for (quint16 i : {v, quint16(v + 1), quint16(v + 2), quint16(v + 1), quint16(v + 3),
                              quint16(v + 2)})
                *index++ = i;
        }
        setGeometry(&m_geometry);
        m_material.setFiltering(QSGTexture::Linear);
        m_material.setHorizontalWrapMode(QSGTexture::ClampToEdge);
        m_material.setVerticalWrapMode(QSGTexture::ClampToEdge);
        m_material.setFlag(QSGMaterial::Blending, true);
        setMaterial(&m_material);
    }

    // False when no texture could be made (no memory for the image).
    bool setImage(QQuickWindow *window, const ImageKey &key)
    {
        if (m_texture && key == m_key)
            return true;
        const QImage image = glowImage(key);
        if (image.isNull())
            return false;
        m_key = key;
        m_texture.reset(window->createTextureFromImage(image));
        // The material only points at the texture, which this node owns, so it must get the new
        // pointer once the old texture is gone.
        m_material.setTexture(m_texture.get());
        markDirty(DirtyMaterial);
        return m_texture != nullptr;
    }

    void setQuads(const Segments &across, const Segments &down)
    {
        QSGGeometry::TexturedPoint2D *v = m_geometry.vertexDataAsTexturedPoint2D();
        for (const Segment &row : down) {
            for (const Segment &col : across) {
                v[0].set(col.p0, row.p0, col.t0, row.t0);
                v[1].set(col.p1, row.p0, col.t1, row.t0);
                v[2].set(col.p0, row.p1, col.t0, row.t1);
                v[3].set(col.p1, row.p1, col.t1, row.t1);
                v += 4;
            }
        }
        markDirty(DirtyGeometry);
    }

private:
    QSGGeometry m_geometry;
    QSGTextureMaterial m_material;
    std::unique_ptr<QSGTexture> m_texture;
    ImageKey m_key;
};

} // namespace

SoftGlow::SoftGlow(QQuickItem *parent) : QQuickItem(parent)
{
    setFlag(ItemHasContents, true);
}

void SoftGlow::setGlowRadius(qreal radius)
{
    if (qFuzzyCompare(radius, m_glowRadius))
        return;
    m_glowRadius = radius;
    update();
    Q_EMIT glowRadiusChanged();
    // Until a corner radius is set, cornerRadius() returns the glow radius and so has just changed
    // with it.
    if (!m_cornerSet)
        Q_EMIT cornerRadiusChanged();
    updateReach();
}

void SoftGlow::setSpread(qreal spread)
{
    if (qFuzzyCompare(spread, m_spread))
        return;
    m_spread = spread;
    update();
    Q_EMIT spreadChanged();
}

void SoftGlow::setColor(const QColor &color)
{
    if (color == m_color)
        return;
    m_color = color;
    update();
    Q_EMIT colorChanged();
}

void SoftGlow::setCornerRadius(qreal radius)
{
    // The first call always goes through: setting 0 while the corner still follows a glow radius
    // of 12 is a real change, though the stored value is already 0.
    if (m_cornerSet && qFuzzyCompare(radius, m_cornerRadius))
        return;
    m_cornerSet = true;
    m_cornerRadius = radius;
    update();
    Q_EMIT cornerRadiusChanged();
    updateReach();
}

void SoftGlow::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size()) {
        update();
        updateReach();
    }
}

void SoftGlow::updateReach()
{
    const qreal reach =
        core::glowShape(width(), height(), m_glowRadius, m_spread, cornerRadius()).reach;
    if (qFuzzyCompare(reach, m_reach))
        return;
    m_reach = reach;
    Q_EMIT reachChanged();
}

// Runs while the GUI thread is blocked, so the item's members can be read without a lock.
QSGNode *SoftGlow::updatePaintNode(QSGNode *old, UpdatePaintNodeData *)
{
    const core::GlowShape shape =
        core::glowShape(width(), height(), m_glowRadius, m_spread, cornerRadius());
    // Returning null leaves the item without a node, so the old one has to be deleted here.
    if (shape.band <= 0 || m_color.alpha() == 0) {
        delete old;
        return nullptr;
    }
    auto *node = static_cast<GlowNode *>(old);
    if (!node)
        node = new GlowNode;
    if (!node->setImage(window(), {shape.imageWidth, shape.imageHeight, shape.band, m_spread,
                                   m_color.rgba()})) {
        qCWarning(lcSoftGlow) << "no memory for a glow image of" << shape.imageWidth << "x"
                              << shape.imageHeight;
        // The next call then starts with no old node and builds a new one.
        delete node;
        return nullptr;
    }
    node->setQuads(segments(width(), shape.reach, shape.imageWidth, shape.borderX),
                   segments(height(), shape.reach, shape.imageHeight, shape.borderY));
    return node;
}
