#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

// Media paths as the views show and compare them: the platform's identity rule and the parts
// of a file name, for QML.
class PathText : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(Paths)
    QML_SINGLETON

public:
    explicit PathText(QObject *parent = nullptr);

    // Whether two paths name the same media file under the running platform's rule.
    Q_INVOKABLE bool same(const QString &a, const QString &b) const;
    // The index of the first entry that is the same file as path, or -1 (-1 for an empty path).
    Q_INVOKABLE int indexIn(const QStringList &list, const QString &path) const;
    Q_INVOKABLE QString fileName(const QString &path) const;
    // The file name without its last extension.
    Q_INVOKABLE QString baseName(const QString &path) const;
    // The last extension without its dot, as written; empty when there is none.
    Q_INVOKABLE QString extension(const QString &path) const;
};
