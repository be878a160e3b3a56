/*
 * Gives QML stateless access to core's path comparison and name splitting, with a linear list
 * lookup that uses the same comparison as same().
 */
#include "app/path_text.h"

#include "core/file_name.h"
#include "core/path_rules.h"

PathText::PathText(QObject *parent) : QObject(parent) {}

bool PathText::same(const QString &a, const QString &b) const
{
    return core::samePath(a, b);
}

int PathText::indexIn(const QStringList &list, const QString &path) const
{
    // Returns before the scan, so an empty entry in the list cannot count as a match.
    if (path.isEmpty())
        return -1;
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (core::samePath(list.at(i), path))
            return int(i);
    }
    return -1;
}

QString PathText::fileName(const QString &path) const
{
    return core::lastPathSegment(path);
}

QString PathText::baseName(const QString &path) const
{
    return core::fileStem(path);
}

QString PathText::extension(const QString &path) const
{
    return core::fileExtension(path);
}
