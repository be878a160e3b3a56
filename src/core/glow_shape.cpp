/*
 * Sizes the glow image and computes its strength at a point. glowShape derives reach and band from
 * the limited radius and corner, then fits each axis separately, so one axis may stretch while the
 * other is full size. glowStrength needs that same band and spread to match the image.
 */
#include "core/glow_shape.h"

#include <algorithm>
#include <cmath>

namespace core {

namespace {

double smoothstep(double edge, double x)
{
    // Avoids dividing by zero: without a band the ramp becomes a step.
    if (edge <= 0)
        return x > 0 ? 1 : 0;
    const double t = std::clamp(x / edge, 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

// Image columns (or rows) for an extent: the two bands and one middle line that stretches,
// or the whole extent when the bands meet.
void fit(double extent, double band, int &image, int &border)
{
    const int edge = int(std::ceil(band));
    // A band of 10.2 rounds up to 11, so extents from 23 on use 23 pixels with borders of 11.
    if (extent >= 2 * edge + 1) {
        image = 2 * edge + 1;
        border = edge;
    } else {
        image = std::max(1, int(std::ceil(extent)));
        border = 0;
    }
}

} // namespace

GlowShape glowShape(double width, double height, double glowRadius, double spread,
                    double cornerRadius)
{
    width = std::max(0.0, width);
    height = std::max(0.0, height);
    glowRadius = std::max(0.0, glowRadius);
    const double corner = std::clamp(cornerRadius, 0.0, std::min(width, height) / 2 + glowRadius);
    const double inverse = 1 - std::clamp(spread, 0.0, 1.0);
    GlowShape shape;
    shape.reach = glowRadius + corner;
    shape.band = inverse * inverse * glowRadius + 2 * corner;
    fit(width + 2 * shape.reach, shape.band, shape.imageWidth, shape.borderX);
    fit(height + 2 * shape.reach, shape.band, shape.imageHeight, shape.borderY);
    return shape;
}

double glowStrength(double dx, double dy, double band, double spread)
{
    const double alpha = smoothstep(band, dx) * smoothstep(band, dy);
    const double low = std::clamp(spread, 0.0, 1.0) / 2;
    // Spread 0.5 stretches alpha 0.25 to 0.75 over 0 to 1; at spread 1 both limits meet at 0.5,
    // leaving a step.
    const double high = 1 - low;
    const double lifted =
        high > low ? std::clamp((alpha - low) / (high - low), 0.0, 1.0) : (alpha >= low ? 1 : 0);
    return lifted * lifted;
}

} // namespace core
