#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

class PlayerService;
class QWindow;

// What the desktop's media controls read from the player and ask of it. The player screen
// provides it; every request goes through the screen's own commands, so the screen stays the
// one owner of the state. Positions and durations in microseconds.
class MprisTarget
{
public:
    virtual ~MprisTarget() = default;

    virtual QWindow *window() const = 0;
    // The engine now playing; it changes when the engine is rebuilt.
    virtual PlayerService *service() const = 0;
    virtual QString currentPath() const = 0;
    virtual bool hasMedia() const = 0;
    virtual bool playing() const = 0;
    virtual bool ended() const = 0;
    virtual double volume() const = 0;
    virtual bool muted() const = 0;
    virtual double rate() const = 0;
    virtual QList<double> rates() const = 0;
    virtual qint64 positionUs() const = 0;
    virtual qint64 durationUs() const = 0;
    virtual bool hasNext() const = 0;
    virtual bool hasPrevious() const = 0;

    virtual void closeWindow() = 0;
    virtual void setVolume(double volume) = 0;
    virtual void setRate(double rate) = 0;
    virtual void playNext() = 0;
    virtual void playPrevious() = 0;
    virtual void replay() = 0;
    virtual void openFile(const QString &path) = 0;
};
