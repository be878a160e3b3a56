#include "core/version.h"

#include <QList>
#include <QStringView>

#include <algorithm>
#include <cstdint>
#include <limits>

namespace core {

namespace {

// The digits of a part, read as a decimal number; no digits or too many give 0.
std::int64_t partValue(QStringView part)
{
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    std::int64_t v = 0;
    bool any = false;
    for (const QChar c : part) {
        if (c < u'0' || c > u'9')
            continue;
        const int d = c.unicode() - u'0';
        if (v > (kMax - d) / 10)
            return 0;
        v = v * 10 + d;
        any = true;
    }
    return any ? v : 0;
}

} // namespace

int compareVersion(const QString &appVersion, const QString &other)
{
    const QList<QStringView> a = QStringView(appVersion).split(u'.');
    const QList<QStringView> b = QStringView(other).split(u'.');
    const qsizetype n = std::max(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const std::int64_t x = i < a.size() ? partValue(a.at(i)) : 0;
        const std::int64_t y = i < b.size() ? partValue(b.at(i)) : 0;
        if (x != y) {
            // Both parts are non-negative, so the difference cannot overflow 64 bits.
            const std::int64_t d = x - y;
            return int(std::clamp<std::int64_t>(d, std::numeric_limits<int>::min(),
                                                std::numeric_limits<int>::max()));
        }
    }
    return 0;
}

} // namespace core
