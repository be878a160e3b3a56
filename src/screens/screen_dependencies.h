#pragma once

#include <QDateTime>
#include <QMetaType>

#include <functional>

class FileDialogs;
class FileManager;
class PlayerService;
class Preferences;
class QObject;
class QQmlEngine;
class QWindow;
class UrlLauncher;
class WindowControl;

// What the player screen works with but does not own, handed to it when it is made: the
// program gives it a real engine, the system clock, the user's settings and the platform's
// facilities; a test gives it a headless engine, a clock of its own and recording stand-ins.
struct ScreenDependencies
{
    // Makes an engine with hardware decoding on or off, as a child of parent. Called again
    // whenever hardware decoding changes.
    std::function<PlayerService *(bool hwAccel, QObject *parent)> makeEngine;
    // The current time: it names screenshots and spaces resume saves and announcement polls.
    std::function<QDateTime()> now;
    // Shared with whoever else shows the settings; outlives the screen.
    Preferences *preferences = nullptr;
    // The window manager's operations on a window (on the main window when it is null).
    std::function<WindowControl *(QWindow *)> window;
    FileDialogs *dialogs = nullptr;
    UrlLauncher *urls = nullptr;
    FileManager *files = nullptr;

    // The running platform's facilities, an engine that draws into the window, and the
    // system clock.
    static ScreenDependencies system(Preferences *preferences);

    // The set that screens made by this engine's QML take. The QML view makes the screen
    // state itself, so the one who makes the engine provides the set first.
    static void provide(QQmlEngine *engine, const ScreenDependencies &dependencies);
    // The provided set, or one without preferences when none was.
    static ScreenDependencies providedBy(QQmlEngine *engine);
};

Q_DECLARE_METATYPE(ScreenDependencies)
