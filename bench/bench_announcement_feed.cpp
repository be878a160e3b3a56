/*
 * Times core::readFeed on a generated feed and, as a baseline, QJsonDocument::fromJson on the same
 * bytes. Both benchmarks build their input before the timed loop and report throughput in bytes,
 * so their rates can be compared directly.
 */
#include "core/announcement.h"

#include <QJsonDocument>

#include <benchmark/benchmark.h>

namespace {

// A feed of about 1 MiB (the most the program downloads) of announcements with every member
// set, so each reader runs.
QByteArray oneMebibyteFeed()
{
    QByteArray feed("{\"announcements\":[");
    // The size is checked before each append and one element takes under 500 bytes, so an element
    // started just below this limit still leaves room for the closing brackets within 1 MiB.
    for (int i = 0; feed.size() < 1024 * 1024 - 600; ++i) {
        if (i > 0)
            feed.append(',');
        feed.append("{\"id\":");
        feed.append(QByteArray::number(i));
        feed.append(",\"title\":\"Announcement number ");
        feed.append(QByteArray::number(i));
        feed.append(
            "\",\"body\":\"A body text long enough to look like a real one, with some "
            "words in it.\",\"icon\":\"https://example.com/icon.png\",\"accent\":\"#e94560\","
            "\"buttons\":[{\"label\":\"Open\",\"url\":\"https://example.com/\"}],"
            "\"showSeconds\":\"12\",\"gapSeconds\":3,\"dismissible\":true,"
            "\"platforms\":[\"windows\",\"linux\"],\"minVersion\":\"1.0\","
            "\"maxVersion\":\"2.0\",\"startAt\":\"2024-01-01T00:00:00Z\","
            "\"endAt\":\"2030-01-01T00:00:00\"}");
    }
    feed.append("]}");
    return feed;
}

void readOneMebibyteFeed(benchmark::State &state)
{
    const QByteArray feed = oneMebibyteFeed();
    for (auto _ : state) {
        core::FeedReadResult result = core::readFeed(feed);
        benchmark::DoNotOptimize(result);
        // A rejected feed could return early and pass for a fast read, so the run is marked as
        // failed instead.
        if (!result.ok)
            state.SkipWithError("feed rejected");
    }
    state.SetBytesProcessed(state.iterations() * feed.size());
}
BENCHMARK(readOneMebibyteFeed)->Unit(benchmark::kMillisecond);

// Qt's JSON parsing of the same document alone: the floor under readFeed.
void parseOneMebibyteJsonOnly(benchmark::State &state)
{
    const QByteArray feed = oneMebibyteFeed();
    for (auto _ : state) {
        QJsonDocument doc = QJsonDocument::fromJson(feed);
        benchmark::DoNotOptimize(doc);
    }
    state.SetBytesProcessed(state.iterations() * feed.size());
}
BENCHMARK(parseOneMebibyteJsonOnly)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
