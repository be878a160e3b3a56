#include "app/text_format.h"

#include "core/time_text.h"

#include <cmath>

TextFormat::TextFormat(QObject *parent) : QObject(parent) {}

QString TextFormat::fmt(double us) const
{
    // QML numbers are doubles; NaN or infinity from an unknown duration reads as the start.
    if (!std::isfinite(us))
        return core::formatTime(0);
    return core::formatTime(qint64(us));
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
