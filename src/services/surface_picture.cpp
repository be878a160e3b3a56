/*
 * Composes a still in layers, black first, then the fitted frame, then the overlay, so each later
 * layer covers the earlier one.
 */
#include "services/surface_picture.h"

#include "core/video_fit.h"

#include <QPainter>

QImage surfacePicture(const QImage &frame, QSize size, QStringView fit, const QImage &overlay)
{
    if (frame.isNull() || size.isEmpty())
        return {};
    QImage picture(size, QImage::Format_RGB32);
    // A failed allocation leaves a null image, which the painter could not draw on.
    if (picture.isNull())
        return {};
    picture.fill(Qt::black);
    QPainter painter(&picture);
    // The engine scales the picture on screen bilinearly too.
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(core::fittedRect(frame.size(), size, fit), frame);
    if (!overlay.isNull())
        painter.drawImage(QRect(QPoint(0, 0), size), overlay);
    return picture;
}
