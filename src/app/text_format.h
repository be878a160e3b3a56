#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The program's display texts for times, rates and track names, for QML views.
class TextFormat : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(Format)
    QML_SINGLETON

public:
    explicit TextFormat(QObject *parent = nullptr);

    // A duration in microseconds as "05:07" or "1:05:09".
    Q_INVOKABLE QString fmt(double us) const;
    // A playback rate as "1×" or "0.75×".
    Q_INVOKABLE QString rateLabel(double rate) const;
    // A track's menu label; index is its position in the list shown.
    Q_INVOKABLE QString trackName(const QString &title, const QString &language, int index,
                                  const QString &trackWord) const;
};
