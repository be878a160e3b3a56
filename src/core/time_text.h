#pragma once

#include <QString>
#include <QtGlobal>

namespace core {

// Durations are microseconds throughout the program.
// "05:07" below one hour, "1:05:09" from one hour on; truncated, never rounded. A negative
// value reads as "00:00".
QString formatTime(qint64 us);

// "1×", "0.5×", "0.75×", "1.1×", "1.25×".
QString rateLabel(double rate);

// "Title (lang)", "Title", "lang" or "<trackWord> <index + 1>".
QString trackName(const QString &title, const QString &language, int index,
                  const QString &trackWord);

} // namespace core
