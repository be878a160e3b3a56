#pragma once

#include <QRectF>
#include <QSizeF>
#include <QStringView>

namespace core {

// Where a picture of the given size lands in a view, centred: "contain" shows all of it with
// bars around it, "cover" fills the view and lets the overflow fall outside, "fill" stretches
// it to the view. Any other mode is "contain". An empty picture or view gives an empty rect.
QRectF fittedRect(QSizeF picture, QSizeF view, QStringView fit);

} // namespace core
