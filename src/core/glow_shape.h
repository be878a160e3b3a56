#pragma once

namespace core {

// The soft glow round a panel, as the rectangular glow shader draws it: on each axis a
// smoothstep of the distance to the nearest outer edge, the two multiplied, then lifted by
// the spread and squared. Its falloff depends only on the distance to the edges, so it is
// computed once into a small image whose middle row and column stretch (a nine-patch); a
// glow too small for that is computed at its full size.
struct GlowShape
{
    double reach = 0; // how far the glow reaches outside the item, on every side
    double band = 0;  // depth of the falloff, from the glow's outer edge inwards
    int imageWidth = 1;
    int imageHeight = 1;
    int borderX = 0; // columns at each side drawn at their size; 0: the image spans it all
    int borderY = 0;
};

// The shape for an item of width × height; the corner radius is limited as the shader
// limits it (half the shorter side plus the glow radius).
GlowShape glowShape(double width, double height, double glowRadius, double spread,
                    double cornerRadius);

// Strength from 0 to 1 at a point dx and dy from the glow's nearest outer edges.
double glowStrength(double dx, double dy, double band, double spread);

} // namespace core
