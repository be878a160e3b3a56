#include "core/natural_order.h"

#include "core/path_rules.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

namespace core {

namespace {

constexpr bool isDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

// End of the run of the same kind (digits or non-digits) that starts at i.
qsizetype runEnd(const char16_t *s, qsizetype i, qsizetype n)
{
    const bool digits = isDigit(s[i]);
    while (i < n && isDigit(s[i]) == digits)
        ++i;
    return i;
}

// The value of a digit run, or false when it does not fit a signed 64-bit integer.
bool digitValue(const char16_t *s, qsizetype from, qsizetype to, std::int64_t *value)
{
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    std::int64_t v = 0;
    for (qsizetype i = from; i < to; ++i) {
        const int d = s[i] - u'0';
        if (v > (kMax - d) / 10)
            return false;
        v = v * 10 + d;
    }
    *value = v;
    return true;
}

int compareUnits(const char16_t *a, qsizetype na, const char16_t *b, qsizetype nb)
{
    const qsizetype n = std::min(na, nb);
    for (qsizetype i = 0; i < n; ++i) {
        if (a[i] != b[i])
            return a[i] < b[i] ? -1 : 1;
    }
    return na < nb ? -1 : (na > nb ? 1 : 0);
}

} // namespace

int naturalCompare(const QString &a, const QString &b)
{
    // Walks both texts token by token in place: no token lists, no allocation.
    const auto *sa = reinterpret_cast<const char16_t *>(a.constData());
    const auto *sb = reinterpret_cast<const char16_t *>(b.constData());
    const qsizetype na = a.size();
    const qsizetype nb = b.size();
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < na && j < nb) {
        const qsizetype ei = runEnd(sa, i, na);
        const qsizetype ej = runEnd(sb, j, nb);
        int c = 0;
        std::int64_t va = 0;
        std::int64_t vb = 0;
        if (isDigit(sa[i]) && isDigit(sb[j]) && digitValue(sa, i, ei, &va) &&
            digitValue(sb, j, ej, &vb)) {
            c = va < vb ? -1 : (va > vb ? 1 : 0);
        } else {
            c = compareUnits(sa + i, ei - i, sb + j, ej - j);
        }
        if (c != 0)
            return c;
        i = ei;
        j = ej;
    }
    // Every compared token was equal: the text with tokens left over has more of them.
    if (i < na)
        return 1;
    if (j < nb)
        return -1;
    return 0;
}

void sortNatural(QStringList &paths)
{
    struct Entry
    {
        QString key;
        qsizetype index;
    };
    std::vector<Entry> entries;
    entries.reserve(std::size_t(paths.size()));
    for (qsizetype i = 0; i < paths.size(); ++i)
        entries.push_back({lastPathSegment(paths.at(i)).toLower(), i});
    // Stable, so names that compare equal (ep02, ep2) keep the order they were listed in.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry &x, const Entry &y) {
        return naturalCompare(x.key, y.key) < 0;
    });
    QStringList sorted;
    sorted.reserve(paths.size());
    for (const Entry &e : entries)
        sorted.append(paths.at(e.index));
    paths = std::move(sorted);
}

} // namespace core
