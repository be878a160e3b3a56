#include "app/text_format.h"

#include "core/time_text.h"

#include <algorithm>
#include <cmath>

TextFormat::TextFormat(QObject *parent) : QObject(parent) {}

QString TextFormat::fmt(double us) const
{
    // QML numbers are doubles: an unknown duration (NaN) reads as the start, and a value past
    // the integer range is held at its end rather than converted out of range.
    if (std::isnan(us))
        return core::formatTime(0);
    constexpr double kLimit = 9.0e18;
    return core::formatTime(qint64(std::clamp(us, -kLimit, kLimit)));
}

QString TextFormat::rateLabel(double rate) const
{
    return core::rateLabel(rate);
}

QString TextFormat::trackName(const QString &title, const QString &language, int index,
                              const QString &trackWord) const
{
    return core::trackName(title, language, index, trackWord);
}
