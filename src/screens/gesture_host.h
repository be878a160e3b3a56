#pragma once

#include <QtGlobal>

class PlayerService;

// What the gestures on the picture read from the screen and ask of it. The screen implements
// it; the gestures hold no copy of the screen's values.
class GestureHost
{
public:
    // The screen's values that decide what a gesture does, read when it acts.
    struct Snapshot
    {
        bool mounted = false;
        bool hasMedia = false;
        bool ended = false;
        bool playlistOpen = false;
        bool locked = false;
        bool playing = false;
        bool rtl = false;
        double volume = 0;
        double brightness = 0.5;
        double rate = 1.0;
        qint64 positionUs = 0;
        qint64 durationUs = 0;
    };

    virtual Snapshot gestureSnapshot() const = 0;
    // The current engine, or null while there is none.
    virtual PlayerService *gestureService() const = 0;

    virtual void gestureOpenFile() = 0;
    virtual void gestureToggleFullscreen() = 0;
    // Applies without storing; the volume drag stores the level once, at its end.
    virtual void gestureApplyVolume(double volume) = 0;
    virtual void gestureStoreVolume(double volume) = 0;
    virtual void gestureApplyBrightness(double brightness) = 0;
    // A seek drag took over playback: remember whether to play again when it ends.
    virtual void gestureScrubStarted() = 0;
    // The seek drag ended at this position: a last precise seek, then the playing state of
    // before.
    virtual void gestureScrubEnded(qint64 positionUs) = 0;

protected:
    ~GestureHost() = default;
};
