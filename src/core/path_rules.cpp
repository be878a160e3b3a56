#include "core/path_rules.h"

#include <QList>
#include <QStringView>

namespace core {

namespace {

constexpr bool isSlash(QChar c)
{
    return c == u'/' || c == u'\\';
}

constexpr bool isAsciiLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// A path split into its root (kept as written, with backslashes) and its segments with
// ".", ".." and empty segments resolved.
struct WindowsPath
{
    QString root;
    QList<QStringView> segments;
    bool absolute = false;       // ".." cannot climb above the root
    bool fullyQualified = false; // "C:\..."
};

WindowsPath splitWindowsPath(const QString &path, QString *storage)
{
    *storage = path;
    storage->replace(u'/', u'\\');
    const QString &p = *storage;
    WindowsPath out;
    qsizetype rest = 0;
    if (p.startsWith(QLatin1String("\\\\?\\")) || p.startsWith(QLatin1String("\\\\.\\"))) {
        // Device and extended-length prefixes are taken literally by Windows.
        out.root = p.left(4);
        rest = 4;
        out.absolute = true;
    } else if (p.size() >= 2 && isSlash(p[0]) && isSlash(p[1])) {
        // \\server\share is the root of a network path. Repeated separators between the
        // server and the share count as one, as everywhere else in the path, so that
        // \\server\\share\a is the same path as its normal form \\server\share\a.
        auto separatorOrEnd = [&p](qsizetype from) {
            const qsizetype at = p.indexOf(u'\\', from);
            return at < 0 ? p.size() : at;
        };
        const qsizetype serverEnd = separatorOrEnd(2);
        qsizetype shareStart = serverEnd;
        while (shareStart < p.size() && p[shareStart] == u'\\')
            ++shareStart;
        const qsizetype shareEnd = separatorOrEnd(shareStart);
        out.root = p.left(serverEnd);
        if (serverEnd < p.size()) {
            out.root += u'\\';
            out.root += QStringView(p).mid(shareStart, shareEnd - shareStart);
        }
        rest = shareEnd;
        out.absolute = true;
    } else if (p.size() >= 2 && isAsciiLetter(p[0]) && p[1] == u':') {
        const bool rooted = p.size() > 2 && isSlash(p[2]);
        out.root = p.left(rooted ? 3 : 2);
        rest = out.root.size();
        out.absolute = rooted;
        out.fullyQualified = rooted;
    } else if (!p.isEmpty() && isSlash(p[0])) {
        out.root = QStringLiteral("\\");
        rest = 1;
        out.absolute = true;
    }
    const QStringView tail = QStringView(p).mid(std::min(rest, p.size()));
    for (QStringView seg : tail.split(u'\\')) {
        if (seg.isEmpty() || seg == u".")
            continue;
        if (seg == u"..") {
            if (!out.segments.isEmpty() && out.segments.last() != u"..")
                out.segments.removeLast();
            else if (!out.absolute)
                out.segments.append(seg);
            continue;
        }
        out.segments.append(seg);
    }
    return out;
}

QChar asciiLower(QChar c)
{
    return (c >= u'A' && c <= u'Z') ? QChar(c.unicode() + 32) : c;
}

bool equalAsciiCaseless(QStringView a, QStringView b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (asciiLower(a[i]) != asciiLower(b[i]))
            return false;
    }
    return true;
}

QString joinWindowsPath(const WindowsPath &w)
{
    QString out = w.root;
    for (qsizetype i = 0; i < w.segments.size(); ++i) {
        if (i > 0 || (!out.isEmpty() && !out.endsWith(u'\\') && !out.endsWith(u':')))
            out += u'\\';
        out += w.segments.at(i);
    }
    return out;
}

QString normalPosixPath(const QString &path)
{
    const bool absolute = path.startsWith(u'/');
    QList<QStringView> segments;
    for (QStringView seg : QStringView(path).split(u'/')) {
        if (seg.isEmpty() || seg == u".")
            continue;
        if (seg == u"..") {
            if (!segments.isEmpty() && segments.last() != u"..")
                segments.removeLast();
            else if (!absolute)
                segments.append(seg);
            continue;
        }
        segments.append(seg);
    }
    QString out = absolute ? QStringLiteral("/") : QString();
    for (qsizetype i = 0; i < segments.size(); ++i) {
        if (i > 0)
            out += u'/';
        out += segments.at(i);
    }
    if (out.isEmpty())
        out = QStringLiteral(".");
    return out;
}

} // namespace

bool sameWindowsPath(const QString &a, const QString &b)
{
    QString sa;
    QString sb;
    const WindowsPath wa = splitWindowsPath(a, &sa);
    const WindowsPath wb = splitWindowsPath(b, &sb);
    if (!equalAsciiCaseless(wa.root, wb.root) || wa.segments.size() != wb.segments.size())
        return false;
    for (qsizetype i = 0; i < wa.segments.size(); ++i) {
        if (!equalAsciiCaseless(wa.segments.at(i), wb.segments.at(i)))
            return false;
    }
    return true;
}

bool samePosixPath(const QString &a, const QString &b)
{
    return normalPosixPath(a) == normalPosixPath(b);
}

bool samePath(const QString &a, const QString &b)
{
#ifdef Q_OS_WIN
    return sameWindowsPath(a, b);
#else
    return samePosixPath(a, b);
#endif
}

QString windowsEnginePath(const QString &path)
{
    QString converted = path;
    converted.replace(u'/', u'\\');
    // An extended-length path is taken literally by Windows: nothing to resolve in it.
    if (converted.startsWith(QLatin1String("\\\\?\\")))
        return converted;
    QString storage;
    const WindowsPath w = splitWindowsPath(converted, &storage);
    QString normal = joinWindowsPath(w);
    if (normal.size() > w.root.size() && normal.endsWith(u'\\'))
        normal.chop(1);
    // The extended-length form only exists for fully qualified paths ("C:\..."); network and
    // root-relative paths keep their form, and a relative or drive-relative path is left for
    // the engine to resolve against the current folder.
    if (w.fullyQualified)
        return QLatin1String("\\\\?\\") + normal;
    return normal;
}

QString enginePath(const QString &path)
{
#ifdef Q_OS_WIN
    return windowsEnginePath(path);
#else
    return path;
#endif
}

QString lastPathSegment(const QString &path)
{
    const qsizetype slash = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    return path.mid(slash + 1);
}

} // namespace core
