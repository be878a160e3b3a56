#pragma once

// A player screen state on the real engine without a video surface, its preferences in a
// temporary folder, and the recording platform doubles.

#include "root_language.h"
#include "screen_test_set.h"
#include "screens/player_screen_state.h"
#include "services/preference_store.h"
#include "services/video_controller.h"
#include "test_media.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <QCoro/QCoroTask>

#include <mpv/client.h>

#include <cstdlib>
#include <memory>

class ScreenSession
{
public:
    ScreenSession()
    {
        PreferenceStore::setLocationForTesting(m_prefs.path());
        screen = std::make_unique<PlayerScreenState>(set.dependencies());
        if (VeltrixApp *app = VeltrixApp::instance())
            followRootLanguage(*screen, *app);
        screen->initState();
    }
    ~ScreenSession()
    {
        screen.reset();
        PreferenceStore::instance().flush();
    }
    ScreenSession(const ScreenSession &) = delete;
    ScreenSession &operator=(const ScreenSession &) = delete;

    PlayerScreenState *operator->() const { return screen.get(); }
    PlayerService *svc() const { return screen->service(); }

    // Opens a generated file and waits until it plays with a known duration. The playlist is
    // narrowed to that file so the end of it never opens a neighbour.
    [[nodiscard]] bool open(const QString &name)
    {
        const QString path = testMedia(name);
        QCoro::waitFor(screen->openFileAsync(path));
        screen->playlist()->setPlaylist({path}, 0);
        return QTest::qWaitFor(
            [this] { return screen->hasMedia() && screen->durationUs() > 0 && screen->playing(); },
            10000);
    }

    // Seeks and waits until the position is reported there (within a second).
    [[nodiscard]] bool seekAndWait(qint64 us)
    {
        QCoro::waitFor(svc()->seekTo(us));
        return QTest::qWaitFor(
            [this, us] { return std::llabs(screen->positionUs() - us) < 1000000; }, 5000);
    }

    double engineDouble(const char *name) const
    {
        double v = -1;
        mpv_get_property(svc()->controller()->handle()->get(), name, MPV_FORMAT_DOUBLE, &v);
        return v;
    }
    bool enginePaused() const
    {
        int flag = -1;
        mpv_get_property(svc()->controller()->handle()->get(), "pause", MPV_FORMAT_FLAG, &flag);
        return flag == 1;
    }

    // The window manager's fullscreen requests, in order.
    QList<bool> fullscreenCalls() const
    {
        QList<bool> calls;
        for (const QString &name : window.names()) {
            if (name.startsWith(u"fullscreen"))
                calls.append(name == u"fullscreen on");
        }
        return calls;
    }

private:
    QTemporaryDir m_prefs;

public:
    ScreenTestSet set;
    PlatformDoubles &platform = set.platform;
    WindowDouble &window = platform.window;
    DialogsDouble &dialogs = platform.dialogs;
    std::unique_ptr<PlayerScreenState> screen;
};
