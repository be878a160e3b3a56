#pragma once

// What a test hands a player screen when it makes one: a headless engine (or one that draws,
// for the window tests), a clock the test may stop, the recording platform doubles and
// settings of their own. The store under those settings is the test's to place
// (PreferenceStore::setLocationForTesting).

#include "platform_doubles.h"
#include "screens/screen_dependencies.h"
#include "services/player_service.h"
#include "services/preferences.h"

#include <QDateTime>

struct ScreenTestSet
{
    PlatformDoubles platform;
    Preferences preferences;
    // The time the screen reads; invalid: the system clock.
    QDateTime now;
    // False: the engine draws into the window, as in the program.
    bool headless = true;

    // Each facility may be replaced in the returned set (the real dialogs, say).
    ScreenDependencies dependencies()
    {
        ScreenDependencies set;
        set.makeEngine = [this](bool hwAccel, QObject *parent) {
            if (!headless)
                return new PlayerService(hwAccel, parent);
            PlayerService::Options options;
            options.hwAccel = hwAccel;
            options.headless = headless;
            return new PlayerService(options, parent);
        };
        set.now = [this] { return now.isValid() ? now : QDateTime::currentDateTimeUtc(); };
        set.preferences = &preferences;
        set.window = [this](QWindow *) -> WindowControl * { return &platform.window; };
        set.dialogs = &platform.dialogs;
        set.urls = &platform.urls;
        set.files = &platform.files;
        return set;
    }
};
