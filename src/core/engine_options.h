#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

namespace core {

using EngineOption = std::pair<QString, QString>;

// Options set before the engine initialises. The program only ever opens local files, so the
// engine reads nothing but local files: no web-video hook, no playlists, EDL or other
// references that a file could use to make it open further addresses. The video decoder's
// threads follow the machine's cores (decoderThreads).
QList<EngineOption> engineStartOptions(int cores);

// How many threads decode video on a machine with the given number of cores: one per core and
// one more, as the engine itself would choose, but no more than 8. Each frame thread holds
// frames of its own, and past 8 they decode the videos played here no faster: on 15 cores the
// engine's own 16 threads held 30 MiB more for a 720p file and 55 MiB more for a 1080p one.
int decoderThreads(int cores);

// The only protocols the demuxer may open for nested inputs (file "demuxer-lavf-o").
QStringList engineProtocols();

// Properties written (as text) right after the engine is created: the file stays loaded at
// its end, the engine draws nothing itself (the program draws subtitles), seeks are precise.
QList<EngineOption> engineCreationOptions();

enum class EngineFormat
{
    Flag,
    Double,
    Int64,
    Node
};
struct ObservedProperty
{
    const char *name;
    EngineFormat format;
};
const QList<ObservedProperty> &observedEngineProperties();

// Which engine log lines of level "error" reach the user, and as what text.
std::optional<QString> engineErrorText(const QString &prefix, const QString &level,
                                       const QString &text);

// Seek target as the engine wants it: seconds with four decimals.
QString engineSeekTarget(qint64 us);

} // namespace core
