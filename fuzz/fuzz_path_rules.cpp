// Path identity: the input is up to three paths, one per line. "Same path" must be an
// equivalence, normalising must be stable, and spellings that only differ in ways the rules
// ignore must count as the same path.
#include "core/path_rules.h"
#include "fuzz_check.h"

#include <QStringList>

#include <cstddef>
#include <cstdint>

namespace {

template <typename Same>
void checkEquivalence(Same same, const QString &a, const QString &b, const QString &c)
{
    check(same(a, a), "reflexive");
    check(same(a, b) == same(b, a), "symmetric");
    check(!(same(a, b) && same(b, c)) || same(a, c), "transitive");
}

QString asciiUpper(const QString &s)
{
    QString out = s;
    for (QChar &ch : out) {
        if (ch >= u'a' && ch <= u'z')
            ch = QChar(ch.unicode() - 32);
    }
    return out;
}

QString swapSlashes(const QString &s)
{
    QString out = s;
    for (QChar &ch : out) {
        if (ch == u'/')
            ch = u'\\';
        else if (ch == u'\\')
            ch = u'/';
    }
    return out;
}

bool extendedLength(const QString &s)
{
    QString converted = s;
    converted.replace(u'/', u'\\');
    return converted.startsWith(QLatin1String("\\\\?\\"));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const auto [a, b, c] = threeLines(data, size);

    checkEquivalence(core::samePosixPath, a, b, c);
    checkEquivalence(core::sameWindowsPath, a, b, c);

    // Spellings the rules ignore.
    if (!a.isEmpty()) {
        check(core::samePosixPath(a, a + u'/'), "trailing slash");
        check(core::samePosixPath(a, a + QLatin1String("/./q/..")), "dot segments");
    }
    check(core::sameWindowsPath(a, asciiUpper(a)), "ASCII case");
    check(core::sameWindowsPath(a, swapSlashes(a)), "either slash");

    const QString last = core::lastPathSegment(a);
    check(a.endsWith(last) && !last.contains(u'/') && !last.contains(u'\\'), "last segment");

    // The engine's form is already normal, and the same path gives the same form. Windows
    // allows no ':' in a name, and a segment such as "U:" after ".." would turn a relative
    // path into a drive path: only the drive's own colon is taken here.
    const auto driveColonOnly = [](const QString &s) { return s.lastIndexOf(u':') <= 1; };
    if (!driveColonOnly(a) || !driveColonOnly(b))
        return 0;
    const QString engine = core::windowsEnginePath(a);
    check(core::windowsEnginePath(engine) == engine, "engine form is stable");
    if (!extendedLength(a) && !extendedLength(b) && core::sameWindowsPath(a, b))
        check(engine.compare(core::windowsEnginePath(b), Qt::CaseInsensitive) == 0,
              "same path, same engine form");
    if (!extendedLength(a) && !extendedLength(engine))
        check(core::sameWindowsPath(a, engine), "engine form is the same path");

    return 0;
}
