// The whole program's window (splash, then the player screen with its chrome) driven from
// inside, for the measurements that need the real screen on a real display:
//
//   seek FILE   precise seeks to 20 fixed targets while paused: time from the seek call to the
//               first new frame on screen (median and p95, one line per seek)
//   scrub FILE  a seek-bar drag updating 60 times a second for 5 s: most seeks outstanding
//               at once, new frames shown per second (lowest one-second window)
//   ui FILE     60 s of playback with the chrome in view that also pauses (thumbnail), opens
//               the playlist drawer, takes a screenshot and saves the resume position: the
//               longest stall of the UI thread and the 99th percentile frame interval
//   pointer FILE  paused, with the playlist drawer open (FILE's folder is the playlist: the
//               script fills it with 300 names), 600 pointer moves over the picture at 120 a
//               second, first hovering, then dragging (on the drawer's backdrop, which covers
//               the picture), then, with the drawer closed, dragging on the picture itself (a
//               brightness pan): the UI thread's own CPU per move, with what the same time
//               costs without moves taken off
//
// With -qmljsdebugger=... on the command line (as Qt's QML profiler starts it), QML debugging
// is on for that run only: bench/pointer-before-after.sh --bindings counts from the profiler's
// trace the bindings each pointer move evaluates.
//
// Prints "key value" lines. Run under a display with OpenGL (bench/run-all.sh does), with a
// throw-away profile: XDG_CONFIG_HOME, XDG_CACHE_HOME and USERPROFILE pointing at a temporary
// folder, VELTRIX_AUDIO_OUTPUT=null.
#include "app/allocator_tuning.h"
#include "app/scene_renderer.h"
#include "app/veltrix_app.h"
#include "platform/platform.h"
#include "screens/player_screen_state.h"
#include "screens/screen_dependencies.h"
#include "services/mpv_video_item.h"
#include "services/player_service.h"
#include "services/preference_store.h"
#include "services/preferences.h"
#include "services/prefs_service.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QThread>
#include <QTimer>
#include <QtQml/qqmldebug.h>
#include <QtQml/qqmlextensionplugin.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <functional>
#include <mutex>
#include <vector>

#include <unistd.h>

Q_IMPORT_QML_PLUGIN(VeltrixPlugin)

using namespace Qt::StringLiterals;

namespace {

qint64 nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

double ms(qint64 ns)
{
    return double(ns) / 1e6;
}

double percentile(std::vector<double> values, double p)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const auto index =
        size_t(std::clamp(p * double(values.size() - 1), 0.0, double(values.size() - 1)) + 0.5);
    return values[std::min(index, values.size() - 1)];
}

// Spins the event loop until `done` or the time-out; false on time-out.
bool runUntil(const std::function<bool()> &done, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::usleep(500);
    }
    return true;
}

void wait(int timeoutMs)
{
    runUntil([] { return false; }, timeoutMs);
}

// Runs the event loop, asleep while nothing is due, until the steady clock reaches `atNs`.
// Unlike runUntil's polling, the wait itself costs the UI thread next to no CPU, so it does
// not blur what the pointer moves cost.
void sleepUntil(qint64 atNs)
{
    const qint64 left = atNs - nowNs();
    if (left <= 0)
        return;
    QEventLoop loop;
    QTimer::singleShot(std::chrono::milliseconds((left + 999'999) / 1'000'000), Qt::PreciseTimer,
                       &loop, &QEventLoop::quit);
    loop.exec();
}

// Seek targets shared with the other player's probe script: 20 points over a 4-minute file,
// visited out of order so that both directions and both near and far jumps occur.
std::vector<double> seekTargets()
{
    std::vector<double> targets;
    for (int i = 0; i < 20; ++i) {
        const int k = (i * 7) % 20;
        targets.push_back(6.5 + k * 11.3);
    }
    return targets;
}

template <typename T> T *findInWindow(QQuickWindow *window)
{
    if (T *found = window->findChild<T *>())
        return found;
    return window->contentItem()->findChild<T *>();
}

struct Program
{
    Preferences preferences;
    QQmlApplicationEngine engine;
    QQuickWindow *window = nullptr;
    PlayerScreenState *state = nullptr;
    MpvVideoItem *video = nullptr;
    std::vector<qint64> frames; // steady ns of every new frame shown

    bool start(const QString &file)
    {
        VeltrixApp::setInitialFile(file);
        engine.addImportPath(u"qrc:/"_s);
        Platform::setQmlEngine(&engine);
        ScreenDependencies::provide(&engine, ScreenDependencies::system(&preferences));
        engine.load(QUrl(u"qrc:/Veltrix/Main.qml"_s));
        if (engine.rootObjects().isEmpty())
            return false;
        window = qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst());
        if (!window)
            return false;
        Platform::setMainWindow(window);
        window->setFlags(window->flags() | Qt::FramelessWindowHint);
        window->setGeometry(100, 100, 1100, 680);
        configureSceneRenderer(window);
        window->show();
        // The player screen appears after the splash.
        if (!runUntil(
                [&] {
                    state = findInWindow<PlayerScreenState>(window);
                    video = findInWindow<MpvVideoItem>(window);
                    return state && video;
                },
                20000))
            return false;
        QObject::connect(video, &MpvVideoItem::frameShown, video,
                         [this](qint64 ns) { frames.push_back(ns); });
        return runUntil([&] { return state->playing() && frames.size() > 5; }, 30000);
    }

    PlayerService *service() const { return state->service(); }
};

int runSeek(Program &p)
{
    PlayerService *svc = p.service();
    svc->pause();
    wait(800);
    std::vector<double> times;
    for (double target : seekTargets()) {
        bool settled = false;
        auto conn =
            QObject::connect(svc, &PlayerService::seekSettled, svc, [&settled] { settled = true; });
        const size_t framesBefore = p.frames.size();
        const qint64 t0 = nowNs();
        svc->seekTo(qint64(target * 1e6));
        const bool shown = runUntil(
            [&] {
                for (size_t i = framesBefore; i < p.frames.size(); ++i)
                    if (p.frames[i] > t0)
                        return settled;
                return false;
            },
            10000);
        QObject::disconnect(conn);
        if (!shown) {
            std::printf("seek-timeout %.1f\n", target);
            continue;
        }
        qint64 first = 0;
        for (size_t i = framesBefore; i < p.frames.size(); ++i)
            if (p.frames[i] > t0) {
                first = p.frames[i];
                break;
            }
        times.push_back(ms(first - t0));
        std::printf("seek %.1f %.1f\n", target, times.back());
        wait(250);
    }
    std::printf("seek-median-ms %.1f\nseek-p95-ms %.1f\n", percentile(times, 0.5),
                percentile(times, 0.95));
    return times.size() == 20 ? 0 : 1;
}

int runScrub(Program &p)
{
    PlayerService *svc = p.service();
    int issued = 0;
    int settled = 0;
    int mostOutstanding = 0;
    QObject::connect(svc, &PlayerService::seekIssued, svc, [&](qint64) {
        ++issued;
        mostOutstanding = std::max(mostOutstanding, issued - settled);
    });
    QObject::connect(svc, &PlayerService::seekSettled, svc,
                     [&] { settled = std::min(settled + 1, issued); });
    constexpr int kUpdates = 300; // 60 a second for 5 s
    constexpr double kFrom = 0.10;
    constexpr double kTo = 0.60;
    const size_t framesBefore = p.frames.size();
    p.state->_seekStart();
    const qint64 t0 = nowNs();
    for (int k = 0; k < kUpdates; ++k) {
        const qint64 due = t0 + qint64(k * 1e9 / 60.0);
        runUntil([due] { return nowNs() >= due; }, 1000);
        p.state->_seek(kFrom + (kTo - kFrom) * k / (kUpdates - 1));
    }
    const qint64 t1 = nowNs();
    p.state->_seekEnd(kTo);
    wait(1500);
    std::vector<qint64> shown;
    for (size_t i = framesBefore; i < p.frames.size(); ++i)
        if (p.frames[i] >= t0 && p.frames[i] <= t1)
            shown.push_back(p.frames[i]);
    // The lowest count of new frames in any one-second window of the drag.
    int lowest = INT32_MAX;
    for (qint64 start = t0; start + 1'000'000'000 <= t1; start += 100'000'000) {
        const auto n = std::count_if(shown.begin(), shown.end(), [&](qint64 t) {
            return t >= start && t < start + 1'000'000'000;
        });
        lowest = std::min(lowest, int(n));
    }
    std::printf("scrub-updates %d\nscrub-seeks %d\nscrub-most-outstanding %d\n"
                "scrub-frames %zu\nscrub-frames-per-s %.1f\nscrub-lowest-frames-in-1s %d\n",
                kUpdates, issued, mostOutstanding, shown.size(),
                double(shown.size()) / (double(t1 - t0) / 1e9), lowest);
    return 0;
}

// Time the given thread of this process has spent on a CPU, from the kernel's scheduler
// statistics: tells a stall caused by the UI thread's own work from one where it waited for a
// CPU on a busy machine.
// field 0: time on a CPU; field 1: time runnable but waiting for a CPU.
qint64 threadSchedNs(pid_t tid, int field)
{
    QFile f(QStringLiteral("/proc/self/task/%1/schedstat").arg(tid));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    return f.readAll().split(' ').value(field).toLongLong();
}

qint64 threadCpuNs(pid_t tid)
{
    return threadSchedNs(tid, 0);
}

// Measures how late the UI thread answers a ping sent every 2 ms from another thread: the
// longest answer time is the longest stall of the UI thread (within the ping period).
class StallWatch : public QThread
{
public:
    explicit StallWatch(QObject *uiObject) : m_ui(uiObject), m_uiTid(pid_t(::gettid())) {}
    std::atomic<bool> stop = false;
    std::atomic<qint64> longestNs = 0;
    std::atomic<qint64> longestAtNs = 0;
    // The UI thread's CPU time within the longest stall, and the most it used in any one.
    std::atomic<qint64> longestStallCpuNs = 0;
    std::atomic<qint64> longestStallQueuedNs = 0;
    std::atomic<qint64> mostCpuInStallNs = 0;
    // Every answer later than a frame period at 30 frames a second: when it was sent and how
    // late it was, read after the thread has stopped.
    std::vector<std::pair<qint64, qint64>> longStalls;

protected:
    void run() override
    {
        while (!stop) {
            const qint64 sent = nowNs();
            const qint64 cpuAtSend = threadCpuNs(m_uiTid);
            const qint64 queuedAtSend = threadSchedNs(m_uiTid, 1);
            std::atomic<bool> *answered = new std::atomic<bool>(false);
            QMetaObject::invokeMethod(
                m_ui,
                [this, sent, cpuAtSend, queuedAtSend, answered] {
                    const qint64 late = nowNs() - sent;
                    const qint64 cpu = threadCpuNs(m_uiTid) - cpuAtSend;
                    if (late > longestNs) {
                        longestNs = late;
                        longestAtNs = sent;
                        longestStallCpuNs = cpu;
                        longestStallQueuedNs = threadSchedNs(m_uiTid, 1) - queuedAtSend;
                    }
                    if (cpu > mostCpuInStallNs)
                        mostCpuInStallNs = cpu;
                    if (late > 33'000'000)
                        longStalls.emplace_back(sent, late);
                    answered->store(true);
                },
                Qt::QueuedConnection);
            // One ping at a time: the next one goes once this one is answered.
            while (!answered->load() && !stop)
                QThread::usleep(500);
            if (answered->load())
                delete answered;
            QThread::usleep(2000);
        }
    }

private:
    QObject *m_ui;
    pid_t m_uiTid;
};

int runUi(Program &p, const QString &file)
{
    // Frames shown, as the render thread swaps them: video frames are drawn there without the
    // UI thread, which takes part only when the scene changes.
    std::mutex framesLock;
    std::vector<qint64> frames;
    QObject::connect(
        p.window, &QQuickWindow::frameSwapped, p.window,
        [&] {
            const std::lock_guard lock(framesLock);
            frames.push_back(nowNs());
        },
        Qt::DirectConnection);
    struct Step
    {
        int atMs;
        const char *name;
        std::function<void()> run;
    };
    PlayerScreenState *st = p.state;
    const std::vector<Step> steps = {
        {8000, "pause", [st] { st->serviceCommands()->playPause(); }},
        {11000, "play", [st] { st->serviceCommands()->playPause(); }},
        {18000, "drawer-open", [st] { st->_togglePlaylist(); }},
        {23000, "drawer-close", [st] { st->_togglePlaylist(); }},
        {30000, "screenshot", [st] { st->_takeScreenshot(); }},
        {40000, "resume-save",
         [st, file] {
             PrefsService::setProgress(file, st->positionUs() / 1000, st->durationUs() / 1000);
         }},
        {45000, "pause", [st] { st->serviceCommands()->playPause(); }},
        {47000, "play", [st] { st->serviceCommands()->playPause(); }},
    };
    StallWatch watch(p.window);
    const qint64 t0 = nowNs();
    watch.start();
    std::vector<qint64> stepAt;
    for (const Step &step : steps) {
        runUntil([&] { return nowNs() - t0 >= qint64(step.atMs) * 1'000'000; }, 60000);
        stepAt.push_back(nowNs());
        step.run();
    }
    runUntil([&] { return nowNs() - t0 >= 60'000'000'000; }, 60000);
    watch.stop = true;
    watch.wait();
    std::vector<double> intervals;
    {
        const std::lock_guard lock(framesLock);
        for (size_t i = 1; i < frames.size(); ++i)
            if (frames[i - 1] >= t0)
                intervals.push_back(ms(frames[i] - frames[i - 1]));
    }
    // The step that ran last within 2 s before a stall, to point at its cause.
    const auto nearStep = [&](qint64 at) {
        const char *near = "playback";
        for (size_t i = 0; i < steps.size(); ++i)
            if (stepAt[i] <= at && at - stepAt[i] < 2'000'000'000)
                near = steps[i].name;
        return near;
    };
    const char *near = nearStep(watch.longestAtNs);
    for (const auto &[at, late] : watch.longStalls)
        std::fprintf(stderr, "stall %.1f ms at %.2f s (%s)\n", ms(late), double(at - t0) / 1e9,
                     nearStep(at));
    std::printf("ui-longest-stall-ms %.1f\nui-longest-stall-near %s\n"
                "ui-longest-stall-cpu-ms %.1f\nui-longest-stall-queued-ms %.1f\n"
                "ui-most-cpu-in-one-stall-ms %.1f\nui-stalls-over-33-ms %zu\n"
                "frames-shown %zu\n"
                "frame-interval-p99-ms %.1f\nframe-interval-median-ms %.1f\n",
                ms(watch.longestNs), near, ms(watch.longestStallCpuNs),
                ms(watch.longestStallQueuedNs), ms(watch.mostCpuInStallNs), watch.longStalls.size(),
                intervals.size(), percentile(intervals, 0.99), percentile(intervals, 0.5));
    return 0;
}

// The UI thread's own CPU over `moves` pointer moves on the picture, 120 a second, less what
// the same time costs without them. Each move is a real window event, delivered as the
// window system's would be.
double uiCpuPerMoveUs(Program &p, bool drag)
{
    constexpr int kMoves = 600;
    constexpr qint64 kPeriodNs = 1'000'000'000 / 120;
    const pid_t ui = pid_t(::gettid());
    // Left third of the window, clear of the bars and the drawer; a vertical drag there
    // changes the brightness in small steps.
    const QPointF start(p.window->width() * 0.3, p.window->height() * 0.3);
    const auto pointAt = [&](int i) {
        const double phase = double(i % 120) / 120.0;
        const double dy = (phase < 0.5 ? phase : 1.0 - phase) * 160.0;
        return QPointF(start.x() + (i % 7), start.y() + dy);
    };
    const auto send = [&](QEvent::Type type, QPointF at, Qt::MouseButton button,
                          Qt::MouseButtons buttons) {
        QMouseEvent event(type, at, p.window->mapToGlobal(at), button, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(p.window, &event);
    };

    const qint64 idleCpu0 = threadCpuNs(ui);
    const qint64 idleT0 = nowNs();
    sleepUntil(idleT0 + kMoves * kPeriodNs);
    const double idlePerNs = double(threadCpuNs(ui) - idleCpu0) / double(nowNs() - idleT0);

    if (drag)
        send(QEvent::MouseButtonPress, pointAt(0), Qt::LeftButton, Qt::LeftButton);
    const qint64 cpu0 = threadCpuNs(ui);
    const qint64 t0 = nowNs();
    for (int i = 1; i <= kMoves; ++i) {
        sleepUntil(t0 + i * kPeriodNs);
        send(QEvent::MouseMove, pointAt(i), Qt::NoButton,
             drag ? Qt::MouseButtons(Qt::LeftButton) : Qt::MouseButtons(Qt::NoButton));
    }
    // What the last moves started (bindings, a frame) is part of their cost.
    sleepUntil(nowNs() + 100'000'000);
    const qint64 cpu = threadCpuNs(ui) - cpu0;
    const qint64 elapsed = nowNs() - t0;
    if (drag)
        send(QEvent::MouseButtonRelease, pointAt(kMoves), Qt::LeftButton, Qt::NoButton);
    return (double(cpu) - idlePerNs * double(elapsed)) / kMoves / 1000.0;
}

int runPointer(Program &p)
{
    PlayerScreenState *st = p.state;
    st->serviceCommands()->playPause();
    wait(1000);
    st->_togglePlaylist();
    wait(1500);
    const double hover = uiCpuPerMoveUs(p, false);
    wait(3500);
    const double drag = uiCpuPerMoveUs(p, true);
    // The release above is a click on the backdrop, which closes the drawer.
    wait(1500);
    if (st->playlistOpen()) {
        st->_togglePlaylist();
        wait(1500);
    }
    const double pan = uiCpuPerMoveUs(p, true);
    std::printf("pointer-hover-ui-cpu-us-per-move %.1f\npointer-drag-ui-cpu-us-per-move %.1f\n"
                "pointer-picture-drag-ui-cpu-us-per-move %.1f\n",
                hover, drag, pan);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s seek|scrub|ui|pointer FILE\n", argv[0]);
        return 2;
    }
    // The allocator set up as the program sets it, before any thread exists.
    tuneAllocator();
    // Only for a profiling run: Qt reads the argument itself and takes it out of argv.
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "-qmljsdebugger", 14) == 0)
            QQmlDebuggingEnabler::enableDebugging(true);
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(u"Veltrix Player"_s);
    QGuiApplication::setOrganizationName(u"VeltrixPlayer"_s);
    std::setlocale(LC_NUMERIC, "C");
    for (const char *weight : {"Regular", "Medium", "SemiBold", "Bold"})
        QFontDatabase::addApplicationFont(u":/Veltrix/assets/fonts/Inter-"_s +
                                          QString::fromLatin1(weight) + u".otf"_s);
    QGuiApplication::setFont(QFont(u"Inter"_s));
    QQuickStyle::setStyle(u"Material"_s);
    qputenv("QT_QUICK_CONTROLS_MATERIAL_THEME", "Dark");

    const QString mode = QString::fromLocal8Bit(argv[1]);
    const QString file = QDir::current().absoluteFilePath(QString::fromLocal8Bit(argv[2]));
    int status = 1;
    {
        Program p;
        if (!p.start(file)) {
            std::fprintf(stderr, "the player did not start playing %s\n", argv[2]);
        } else if (mode == u"seek") {
            status = runSeek(p);
        } else if (mode == u"scrub") {
            status = runScrub(p);
        } else if (mode == u"ui") {
            status = runUi(p, file);
        } else if (mode == u"pointer") {
            status = runPointer(p);
        }
        std::fflush(stdout);
    }
    PlayerService::shutdownAll();
    PreferenceStore::instance().flush();
    return status;
}
