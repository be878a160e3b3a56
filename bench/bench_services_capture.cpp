// How long the UI thread is held up while the screen captures a frame (screenshot at 1.0,
// thumbnail at 0.4), paused and playing. The surface is drawn and read back on the render
// thread and the PNG is encoded on the thread pool, so the longest gap between two turns of
// the UI event loop during a capture should stay near the gap without one (the idle rows) and
// under one frame (16.7 ms). While the video plays, the UI thread's next scene sync waits for
// the render thread to finish the frame that carries the grab: that wait is the readback's
// cost on the machine's renderer (large with llvmpipe on a busy machine).
//
// Needs a display with OpenGL and the test media, from build/dev:
//   VELTRIX_MEDIA_DIR=test-media xvfb-run -a -s '-screen 0 1600x1000x24'
//   bench/bench_services_capture
#include "screens/player_screen_state.h"
#include "services/file_writer.h"
#include "services/mpv_video_item.h"
#include "services/preference_store.h"
#include "services/preferences.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTimer>

#include <QCoro/QCoroSignal>
#include <QCoro/QCoroTask>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <clocale>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

struct Scene
{
    QQuickWindow window;
    MpvVideoItem *video = nullptr;
    Preferences preferences;
    PlayerScreenState state{ScreenDependencies::system(&preferences)};
};

Scene *g_scene = nullptr;

void runUntil(const std::function<bool()> &done, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < timeoutMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// The longest wait between two turns of the UI event loop while `work` runs.
double longestStallMs(const std::function<QCoro::Task<>()> &work)
{
    QElapsedTimer sinceTick;
    qint64 longestNs = 0;
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    ticker.setInterval(1);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        longestNs = std::max(longestNs, sinceTick.nsecsElapsed());
        sinceTick.restart();
    });
    bool finished = false;
    auto run = [&]() -> QCoro::Task<> {
        auto task = work();
        co_await task;
        finished = true;
    };
    sinceTick.start();
    ticker.start();
    run();
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (finished)
            loop.quit();
    });
    poll.start(1);
    loop.exec();
    return double(longestNs) / 1e6;
}

// The median and the worst of the longest stalls of each run: a loaded machine adds stalls
// of its own, which the idle run shows.
void report(benchmark::State &state, std::vector<double> stalls)
{
    std::sort(stalls.begin(), stalls.end());
    state.counters["ui_stall_median_ms"] = stalls.empty() ? 0 : stalls[stalls.size() / 2];
    state.counters["ui_stall_max_ms"] = stalls.empty() ? 0 : stalls.back();
}

void capture(benchmark::State &state, double ratio)
{
    std::vector<double> stalls;
    qint64 bytes = 0;
    for (auto _ : state) {
        const double stall = longestStallMs([&]() -> QCoro::Task<> {
            auto captured = g_scene->state.capture()->_captureFrame(ratio);
            const std::optional<QByteArray> png = co_await captured;
            bytes = png ? png->size() : 0;
        });
        stalls.push_back(stall);
    }
    report(state, stalls);
    state.counters["png_bytes"] = double(bytes);
}

void idle(benchmark::State &state)
{
    std::vector<double> stalls;
    for (auto _ : state) {
        const double stall = longestStallMs([]() -> QCoro::Task<> {
            QTimer wait;
            wait.setSingleShot(true);
            wait.start(100);
            auto waited = qCoro(&wait, &QTimer::timeout);
            co_await waited;
        });
        stalls.push_back(stall);
    }
    report(state, stalls);
}

// Playing: the engine asks for a new frame 30 times a second; paused: the surface is still.
void setPlaying(bool playing)
{
    PlayerScreenState &st = g_scene->state;
    if (st.playing() == playing)
        return;
    if (playing)
        st.service()->play();
    else
        st.service()->pause();
    runUntil([&] { return st.playing() == playing; }, 5000);
    runUntil([] { return false; }, 300);
}

void idle(benchmark::State &state, bool playing)
{
    setPlaying(playing);
    idle(state);
}

void capture(benchmark::State &state, double ratio, bool playing)
{
    setPlaying(playing);
    capture(state, ratio);
}

BENCHMARK_CAPTURE(idle, playing, true)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK_CAPTURE(capture, screenshot_playing, 1.0, true)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);
BENCHMARK_CAPTURE(capture, thumbnail_playing, 0.4, true)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);
BENCHMARK_CAPTURE(idle, paused, false)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK_CAPTURE(capture, screenshot_paused, 1.0, false)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);
BENCHMARK_CAPTURE(capture, thumbnail_paused, 0.4, false)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir home;
    qputenv("LOCALAPPDATA", home.filePath(u"local"_s).toUtf8());
    qputenv("VELTRIX_AUDIO_OUTPUT", "null");
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    QGuiApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    benchmark::Initialize(&argc, argv);
    PreferenceStore::setLocationForTesting(home.filePath(u"prefs"_s));

    QString media = qEnvironmentVariable("VELTRIX_MEDIA_DIR", u"test-media"_s);
    media = QDir(media).filePath(u"clip.mkv"_s);
    if (!QFileInfo::exists(media)) {
        fprintf(stderr, "missing %s: set VELTRIX_MEDIA_DIR\n", qPrintable(media));
        return 1;
    }

    auto *scene = new Scene;
    g_scene = scene;
    scene->window.resize(1100, 680);
    scene->state.setWindow(&scene->window);
    scene->state.initState();
    scene->video = new MpvVideoItem(scene->window.contentItem());
    scene->video->setSize(QSizeF(1100, 680));
    scene->video->setController(scene->state.videoController());
    scene->state.setCaptureItem(scene->video);
    scene->window.show();
    runUntil([&] { return scene->state.videoController()->outputReady(); }, 10000);
    scene->state.openFile(media);
    runUntil([&] { return scene->state.playing() && scene->state.positionUs() > 1000000; }, 10000);
    if (!scene->state.playing()) {
        fprintf(stderr, "the clip did not start\n");
        return 1;
    }

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    scene->state.dispose();
    delete scene;
    FileWriter::waitForIdle();
    return 0;
}
