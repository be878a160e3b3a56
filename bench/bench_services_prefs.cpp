/*
 * Times PrefsService calls against a store already holding 300 paths: overwriting one, adding new
 * ones and reading one back. Each benchmark first has fillResumeMap point the store at its own
 * temporary folder.
 */
#include "services/preference_store.h"
#include "services/prefs_service.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

// The UI thread's share of one resume save with a full map (300 paths): the file write
// itself happens on the store's writer thread.

namespace {

QString pathFor(int i)
{
    return QStringLiteral("C:\\Users\\someone\\Videos\\Series\\Season 2\\Episode %1 - title.mkv")
        .arg(i);
}

void fillResumeMap(const QString &folder)
{
    PreferenceStore::setLocationForTesting(folder);
    for (int i = 0; i < 300; ++i)
        PrefsService::setProgress(pathFor(i), i * 1000, 2'700'000);
    PreferenceStore::instance().flush();
}

void updateExistingPath(benchmark::State &state)
{
    QTemporaryDir dir;
    fillResumeMap(dir.path());
    qint64 position = 0;
    for (auto _ : state) {
        // Moves on each turn, so every save carries a new value rather than repeating the stored
        // one.
        position += 4000;
        PrefsService::setProgress(pathFor(150), position, 2'700'000);
    }
    // Has to come before dir goes out of scope and removes the folder the store writes to.
    PreferenceStore::instance().flush();
}
BENCHMARK(updateExistingPath)->Unit(benchmark::kMicrosecond);

void addPathToFullMap(benchmark::State &state)
{
    QTemporaryDir dir;
    fillResumeMap(dir.path());
    // The filled paths are 0 to 299, so counting from 300 makes each call add an unseen path.
    int next = 300;
    for (auto _ : state)
        PrefsService::setProgress(pathFor(next++), 1000, 2'700'000);
    PreferenceStore::instance().flush();
}
BENCHMARK(addPathToFullMap)->Unit(benchmark::kMicrosecond);

void readPosition(benchmark::State &state)
{
    QTemporaryDir dir;
    fillResumeMap(dir.path());
    for (auto _ : state)
        benchmark::DoNotOptimize(PrefsService::getResume(pathFor(150)));
}
BENCHMARK(readPosition)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
