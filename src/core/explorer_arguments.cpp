#include "core/explorer_arguments.h"

namespace core {

QString windowsPath(const QString &path)
{
    QString p = path;
    p.replace(u'/', u'\\');
    return p;
}

QStringList explorerFolderArguments(const QString &folder)
{
    return {windowsPath(folder)};
}

QStringList explorerSelectArguments(const QString &file)
{
    // "/select," and the path as two arguments: the program quotes a path with spaces as one
    // argument, and explorer reads the pair as "select this item".
    return {QStringLiteral("/select,"), windowsPath(file)};
}

} // namespace core
