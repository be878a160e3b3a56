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
    // Names in one folder often share long prefixes. Everything before the run in which they
    // part tokenises the same way in both and compares equal, so start at that run.
    const qsizetype common = std::min(na, nb);
    qsizetype k = 0;
    while (k < common && sa[k] == sb[k])
        ++k;
    if (k > 0) {
        const bool digits = isDigit(sa[k - 1]);
        while (k > 0 && isDigit(sa[k - 1]) == digits)
            --k;
    }
    qsizetype i = k;
    qsizetype j = k;
    while (i < na && j < nb) {
        const qsizetype ei = runEnd(sa, i, na);
        const qsizetype ej = runEnd(sb, j, nb);
        int c = 0;
        std::int64_t va = 0;
        std::int64_t vb = 0;
        if (isDigit(sa[i]) && isDigit(sb[j])) {
            const bool fitsA = digitValue(sa, i, ei, &va);
            const bool fitsB = digitValue(sb, j, ej, &vb);
            if (fitsA && fitsB)
                c = va < vb ? -1 : (va > vb ? 1 : 0);
            else if (fitsA != fitsB)
                // A run too long for 64 bits is the larger number. Comparing it as text with
                // one that fits would make the order circular (x5 < x10 < x18446744073709551616
                // < x5), and the sort would then depend on the order the folder listed.
                c = fitsA ? -1 : 1;
            else
                c = compareUnits(sa + i, ei - i, sb + j, ej - j);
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
