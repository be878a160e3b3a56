// File name order: the input is up to three names, one per line. The order must be a
// consistent ordering (the playlist sort relies on it) and must agree with the plain,
// token-list reading of the rule that the optimised comparison implements.
#include "core/natural_order.h"
#include "fuzz_check.h"

#include <QList>
#include <QStringList>
#include <QStringView>

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace {

int sign(int v)
{
    return (v > 0) - (v < 0);
}

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

QList<QStringView> tokens(const QString &s)
{
    QList<QStringView> out;
    qsizetype i = 0;
    while (i < s.size()) {
        qsizetype j = i;
        while (j < s.size() && isDigit(s[j]) == isDigit(s[i]))
            ++j;
        out.append(QStringView(s).mid(i, j - i));
        i = j;
    }
    return out;
}

// A digit run's value when it fits a signed 64-bit integer.
bool fits(QStringView digits, qint64 *value)
{
    bool ok = false;
    *value = digits.toLongLong(&ok, 10);
    return ok;
}

int referenceCompare(const QString &a, const QString &b)
{
    const QList<QStringView> ta = tokens(a);
    const QList<QStringView> tb = tokens(b);
    for (qsizetype i = 0; i < std::min(ta.size(), tb.size()); ++i) {
        const QStringView x = ta.at(i);
        const QStringView y = tb.at(i);
        int c = 0;
        if (isDigit(x.front()) && isDigit(y.front())) {
            qint64 vx = 0;
            qint64 vy = 0;
            const bool fx = fits(x, &vx);
            const bool fy = fits(y, &vy);
            if (fx && fy)
                c = vx < vy ? -1 : (vx > vy ? 1 : 0);
            else if (fx != fy)
                c = fx ? -1 : 1; // a run too long to fit is the larger number
            else
                c = sign(x.compare(y));
        } else {
            c = sign(x.compare(y));
        }
        if (c != 0)
            return c;
    }
    return ta.size() < tb.size() ? -1 : (ta.size() > tb.size() ? 1 : 0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const auto [a, b, c] = threeLines(data, size);

    const int ab = sign(core::naturalCompare(a, b));
    const int ba = sign(core::naturalCompare(b, a));
    const int bc = sign(core::naturalCompare(b, c));
    const int ac = sign(core::naturalCompare(a, c));
    check(core::naturalCompare(a, a) == 0, "a name equals itself");
    check(ab == -ba, "antisymmetric");
    check(!(ab <= 0 && bc <= 0 && ac > 0) && !(ab >= 0 && bc >= 0 && ac < 0), "transitive");
    check(ab != 0 || ac == bc, "names that compare equal are interchangeable");
    check(ab == referenceCompare(a, b), "agrees with the token-list reading");

    QStringList sorted{a, b, c};
    core::sortNatural(sorted);
    for (qsizetype i = 1; i < sorted.size(); ++i) {
        const QString prev = sorted.at(i - 1).section(u'/', -1).section(u'\\', -1).toLower();
        const QString next = sorted.at(i).section(u'/', -1).section(u'\\', -1).toLower();
        check(core::naturalCompare(prev, next) <= 0, "sorted");
    }
    return 0;
}
