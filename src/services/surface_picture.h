#pragma once

#include <QImage>
#include <QSize>
#include <QStringView>

// The picture as the video surface shows it, made from the engine's own frame: the frame fitted
// into a surface of the given size by the fit mode ("contain", "cover" or "fill") on black, with
// the overlay (what the surface carries over the picture, such as the subtitle text; transparent
// elsewhere, at the same size) drawn on top when there is one. Null for an empty frame or size.
QImage surfacePicture(const QImage &frame, QSize size, QStringView fit, const QImage &overlay);
