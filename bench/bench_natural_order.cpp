// Listing and sorting a large folder: ours (core::listVideoFiles) against Qt's own listing
// sorted with std::sort and a numeric QCollator, on the same 10,000 files.

#include "core/natural_order.h"
#include "core/path_rules.h"
#include "core/video_files.h"

#include <QCollator>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>

namespace {

// Files created, not videos listed: one name in eight is a .txt, so a listing keeps 8,750 of them.
constexpr int kFiles = 10000;

// Set by makeFolder before the benchmarks run and deleted by main after them, which removes the
// folder from disk.
QTemporaryDir *g_dir = nullptr;

// Every name contains i, which keeps it unique even when the random part repeats; a duplicate
// would reopen an existing file and leave the folder short. For i = 8 and a draw of 30, 30 % 12
// gives "Show Name S6E8 1080p.mkv".
QString mixedName(int i, std::mt19937 &rng)
{
    std::uniform_int_distribution<int> n(1, 2000);
    switch (i % 8) {
    case 0:
        return QStringLiteral("Show Name S%1E%2 1080p.mkv").arg(n(rng) % 12).arg(i);
    case 1:
        return QStringLiteral("ep%1.MP4").arg(i);
    case 2:
        return QStringLiteral("IMG_20240501_%1_%2.mov").arg(n(rng)).arg(i);
    case 3:
        return QStringLiteral("Clip %1 - part %2.avi").arg(i).arg(n(rng));
    case 4:
        return QStringLiteral("notes %1.txt").arg(i); // not a video
    case 5:
        return QStringLiteral("\u00c9pisode %1 (version %2).webm").arg(i).arg(n(rng) % 3);
    case 6:
        // The index and the 20 digits join into one run of at least 21 digits, more than a 64-bit
        // integer can hold.
        return QStringLiteral("rec-%1%2.ts").arg(i).arg(QStringLiteral("12345678901234567890"));
    default:
        return QStringLiteral("Lecture%1_v%2.m4v").arg(i).arg(n(rng) % 5);
    }
}

void makeFolder()
{
    g_dir = new QTemporaryDir();
    // The fixed seed gives the same names on each run, so timings can be compared between runs.
    std::mt19937 rng(42);
    for (int i = 0; i < kFiles; ++i) {
        QFile f(g_dir->filePath(mixedName(i, rng)));
        if (!f.open(QIODevice::WriteOnly))
            qFatal("cannot create the benchmark folder");
    }
}

QStringList peerList(const QString &folder)
{
    QStringList paths;
    QDirIterator it(folder, QDir::Files | QDir::Hidden);
    while (it.hasNext()) {
        // next() has to come first: fileName() below refers to the entry it just returned.
        const QString path = it.next();
        if (core::isVideoFile(it.fileName()))
            paths.append(path);
    }
    return paths;
}

QCollator numericCollator()
{
    QCollator collator;
    collator.setNumericMode(true);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    return collator;
}

void BM_Ours_ListAndSort(benchmark::State &state)
{
    for (auto _ : state) {
        QStringList files = core::listVideoFiles(g_dir->path());
        benchmark::DoNotOptimize(files);
    }
    state.SetItemsProcessed(state.iterations() * kFiles);
}

void BM_Peer_QDirIterator_QCollator(benchmark::State &state)
{
    const QCollator collator = numericCollator();
    for (auto _ : state) {
        QStringList files = peerList(g_dir->path());
        // Only the last path segment is compared, and "< 0" makes equal names compare false, as
        // std::sort requires.
        std::sort(files.begin(), files.end(), [&](const QString &a, const QString &b) {
            return collator.compare(core::lastPathSegment(a), core::lastPathSegment(b)) < 0;
        });
        benchmark::DoNotOptimize(files);
    }
    state.SetItemsProcessed(state.iterations() * kFiles);
}

// The sorting alone, on the same listed paths.
void BM_Ours_SortOnly(benchmark::State &state)
{
    QStringList listed = peerList(g_dir->path());
    // BM_Peer_SortOnly shuffles with the same seed, so neither sort gains from the order the disk
    // returned.
    std::shuffle(listed.begin(), listed.end(), std::mt19937(7));
    for (auto _ : state) {
        // Sorting is in place, so each turn needs a fresh copy; otherwise every turn after the
        // first would time an already sorted list.
        QStringList files = listed;
        core::sortNatural(files);
        benchmark::DoNotOptimize(files);
    }
}

void BM_Peer_SortOnly(benchmark::State &state)
{
    QStringList listed = peerList(g_dir->path());
    std::shuffle(listed.begin(), listed.end(), std::mt19937(7));
    const QCollator collator = numericCollator();
    for (auto _ : state) {
        QStringList files = listed;
        std::sort(files.begin(), files.end(), [&](const QString &a, const QString &b) {
            return collator.compare(core::lastPathSegment(a), core::lastPathSegment(b)) < 0;
        });
        benchmark::DoNotOptimize(files);
    }
}

// One comparison of two typical names.
void BM_Ours_NaturalCompare(benchmark::State &state)
{
    // The names first differ inside a digit run: as numbers 12 comes before 102, while character
    // by character "10" would come before "12".
    const QString a = QStringLiteral("show name s01e12 1080p.mkv");
    const QString b = QStringLiteral("show name s01e102 1080p.mkv");
    for (auto _ : state)
        benchmark::DoNotOptimize(core::naturalCompare(a, b));
}

} // namespace

BENCHMARK(BM_Ours_ListAndSort)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Peer_QDirIterator_QCollator)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Ours_SortOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Peer_SortOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Ours_NaturalCompare);

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    // Runs after the argument check, so a mistyped flag exits before 10,000 files are created.
    makeFolder();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    delete g_dir;
    return 0;
}
