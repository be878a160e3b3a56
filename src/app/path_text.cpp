#include "app/path_text.h"

#include "core/file_name.h"
#include "core/path_rules.h"

#include <QUrlQuery>

PathText::PathText(QObject *parent) : QObject(parent) {}

bool PathText::same(const QString &a, const QString &b) const
{
    return core::samePath(a, b);
}

int PathText::indexIn(const QStringList &list, const QString &path) const
{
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

QUrl PathText::fileUrl(const QString &path, int revision) const
{
    if (path.isEmpty())
        return QUrl();
    QUrl url = QUrl::fromLocalFile(path);
    if (revision > 0)
        url.setQuery(QStringLiteral("r=%1").arg(revision));
    return url;
}
