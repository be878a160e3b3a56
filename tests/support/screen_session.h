#pragma once

// A player screen state on the real engine without a video surface, its preferences in a
// temporary folder, and small doubles for the window manager and the file dialogs.

#include "platform/platform.h"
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

// Records what the program asked of the window manager.
class RecordingWindow : public WindowControl
{
public:
    void setTitle(const QString &t) override { title = t; }
    void minimize() override { ++minimized; }
    bool isMaximized() const override { return maximized; }
    void maximize() override { maximized = true; }
    void restore() override { maximized = false; }
    void setFullscreen(bool on) override { fullscreenCalls.append(on); }
    void close() override { ++closed; }
    bool startSystemMove() override { return false; }

    QString title;
    int minimized = 0;
    bool maximized = false;
    QList<bool> fullscreenCalls;
    int closed = 0;
};

// The open-file and folder pickers: records the question, answers "cancelled".
class CancellingDialogs : public FileDialogs
{
public:
    QCoro::Task<QString> openFile(QString, QStringList) override
    {
        ++fileAsked;
        co_return QString();
    }
    QCoro::Task<QString> chooseFolder(QString) override
    {
        ++folderAsked;
        co_return QString();
    }
    int fileAsked = 0;
    int folderAsked = 0;
};

class ScreenSession
{
public:
    ScreenSession()
    {
        PreferenceStore::setLocationForTesting(m_prefs.path());
        Platform::setWindowControl(&window);
        Platform::setDialogs(&dialogs);
        PlayerScreenState::setHeadlessEngineForTesting(true);
        screen = std::make_unique<PlayerScreenState>();
        screen->initState();
    }
    ~ScreenSession()
    {
        screen.reset();
        Platform::setWindowControl(nullptr);
        Platform::setDialogs(nullptr);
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
        screen->_playlist = {path};
        screen->_index = 0;
        return QTest::qWaitFor(
            [this] { return screen->_hasMedia && screen->_dur > 0 && screen->_playing; }, 10000);
    }

    // Seeks and waits until the position is reported there (within a second).
    [[nodiscard]] bool seekAndWait(qint64 us)
    {
        QCoro::waitFor(svc()->seekTo(us));
        return QTest::qWaitFor([this, us] { return std::llabs(screen->_pos - us) < 1000000; },
                               5000);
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

    RecordingWindow window;
    CancellingDialogs dialogs;
    std::unique_ptr<PlayerScreenState> screen;

private:
    QTemporaryDir m_prefs;
};
