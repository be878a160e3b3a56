#include "core/file_name.h"

#include "core/path_rules.h"

namespace core {

namespace {
// The position of the dot before the extension in a file name, or -1.
qsizetype extensionDot(const QString &name)
{
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot > 0 ? dot : -1;
}
} // namespace

QString fileStem(const QString &path)
{
    const QString name = lastPathSegment(path);
    const qsizetype dot = extensionDot(name);
    return dot < 0 ? name : name.left(dot);
}

QString fileExtension(const QString &path)
{
    const QString name = lastPathSegment(path);
    const qsizetype dot = extensionDot(name);
    return dot < 0 ? QString() : name.mid(dot + 1);
}

} // namespace core
