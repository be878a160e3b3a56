/*
 * Turns times, playback rates and track details into short display texts, without any state.
 */
#include "core/time_text.h"

#include <cmath>

namespace core {

QString formatTime(qint64 us)
{
    // A position can briefly read below zero while the engine settles; show it as the start.
    const qint64 totalSeconds = us > 0 ? us / 1000000 : 0;
    const qint64 h = totalSeconds / 3600;
    const int m = int(totalSeconds / 60 % 60);
    const int s = int(totalSeconds % 60);
    // Pads to two digits, so 5 becomes "05"; the hours in formatTime are not padded.
    const auto two = [](int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };
    if (h >= 1)
        return QString::number(h) + u':' + two(m) + u':' + two(s);
    return two(m) + u':' + two(s);
}

QString rateLabel(double rate)
{
    static constexpr char16_t kTimes = u'\u00D7';
    // An infinite rate would also equal its truncation, so isfinite keeps it away from the integer
    // cast.
    if (std::isfinite(rate) && rate == std::trunc(rate))
        return QString::number(qint64(rate)) + QChar(kTimes);
    QString text = QString::number(rate, 'f', 2);
    // Drops at most one zero: 0.5 is first "0.50", then "0.5", while "1.25" stays. Whole rates
    // have already returned above.
    if (text.endsWith(u'0'))
        text.chop(1);
    return text + QChar(kTimes);
}

QString trackName(const QString &title, const QString &language, int index,
                  const QString &trackWord)
{
    const QString t = title.trimmed();
    const QString l = language.trimmed();
    if (!t.isEmpty() && !l.isEmpty())
        return t + QLatin1String(" (") + l + u')';
    if (!t.isEmpty())
        return t;
    if (!l.isEmpty())
        return l;
    // The index counts from zero, the label from one.
    return trackWord + u' ' + QString::number(index + 1);
}

} // namespace core
