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
// references that a file could use to make it open further addresses.
QList<EngineOption> engineStartOptions();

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
