#pragma once

#include <QDateTime>
#include <QString>

namespace core {

// "2024-05-01-09-04-07" from the local date and time.
QString screenshotStamp(const QDateTime &local);

// "<title without its last extension, or 'frame'>_<stamp>.png".
QString screenshotFileName(const QString &title, const QDateTime &local);

} // namespace core
