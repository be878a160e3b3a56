#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

// What a drop of files from the system's file manager offers to open, for QML views.
class DroppedFiles : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit DroppedFiles(QObject *parent = nullptr);

    // The local path of the first dropped file whose name has a video extension (any letter
    // case), in drop order; empty when there is none.
    Q_INVOKABLE QString firstVideo(const QList<QUrl> &urls) const { return firstVideoOf(urls); }
    static QString firstVideoOf(const QList<QUrl> &urls);
};
