/*
 * Computes the centred rectangle a picture takes in a view for a given fit mode.
 */
#include "core/video_fit.h"

#include <algorithm>

namespace core {

QRectF fittedRect(QSizeF picture, QSizeF view, QStringView fit)
{
    if (picture.isEmpty() || view.isEmpty())
        return {};
    if (fit == u"fill")
        return QRectF(QPointF(0, 0), view);
    const double sx = view.width() / picture.width();
    const double sy = view.height() / picture.height();
    // For 1920x1080 in 800x800, sx is about 0.417 and sy about 0.741; "contain" takes sx, giving
    // 800x450 with y at 175.
    const double scale = fit == u"cover" ? std::max(sx, sy) : std::min(sx, sy);
    const QSizeF size = picture * scale;
    return QRectF(QPointF((view.width() - size.width()) / 2, (view.height() - size.height()) / 2),
                  size);
}

} // namespace core
