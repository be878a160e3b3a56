#pragma once

// TEMPORARY: stands in for the thumbnail cache's QML face until it is merged; removed then.

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class ThumbCacheStandIn : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(ThumbCache)
    QML_SINGLETON

public:
    explicit ThumbCacheStandIn(QObject *parent = nullptr);
    static ThumbCacheStandIn *instance();

    static QString pathFor(const QString &path);
    Q_INVOKABLE QString fileFor(const QString &path) const { return pathFor(path); }
    Q_INVOKABLE bool exists(const QString &path) const;
    // Tests announce a rewritten picture through this.
    Q_INVOKABLE void notifySaved(const QString &path);

Q_SIGNALS:
    void saved(const QString &path);
};
