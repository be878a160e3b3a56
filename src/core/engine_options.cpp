#include "core/engine_options.h"

#include <QStringList>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace core {

int decoderThreads(int cores)
{
    constexpr int kMost = 8;
    return std::clamp(cores + 1, 2, kMost);
}

QList<EngineOption> engineStartOptions(int cores)
{
    return {
        // Nothing is decoded for video until the output exists.
        {u"vid"_s, u"no"_s},
        // The web-video hook would hand a file the engine cannot read to an outside program.
        {u"ytdl"_s, u"no"_s},
        // A file whose content is a playlist (M3U, PLS, HLS, SDP, EDL, CUE...) is not expanded
        // into the addresses it lists; it fails to open like any other unplayable file.
        {u"access-references"_s, u"no"_s},
        {u"load-unsafe-playlists"_s, u"no"_s},
        // The engine's own statistics page, console and conditional profiles never show here
        // (it draws no on-screen display); each would run a script thread of its own.
        {u"load-stats-overlay"_s, u"no"_s},
        {u"load-osd-console"_s, u"no"_s},
        {u"load-auto-profiles"_s, u"no"_s},
        {u"vd-lavc-threads"_s, QString::number(decoderThreads(cores))},
    };
}

QStringList engineProtocols()
{
    return {u"file"_s};
}

QList<EngineOption> engineCreationOptions()
{
    // "allowed_extensions=ALL" is left out on purpose: it lets the HLS demuxer fetch segments
    // of any file type, so a crafted playlist posing as a video could read local files and send
    // them elsewhere. Local videos play the same without it. Nested inputs are local files
    // only: a file must not make the engine listen on a port or reach an address.
    const QString lavf =
        QStringList{u"seg_max_retry=5"_s, u"strict=experimental"_s,
                    u"protocol_whitelist=["_s + engineProtocols().join(u',') + u']'}
            .join(u',');
    const QString demuxerBytes = QString::number(128 * 1024 * 1024);
    return {
        {u"idle"_s, u"yes"_s},
        {u"pause"_s, u"yes"_s},
        {u"keep-open"_s, u"yes"_s},
        {u"audio-display"_s, u"no"_s},
        {u"network-timeout"_s, u"5"_s},
        {u"scale"_s, u"bilinear"_s},
        {u"dscale"_s, u"bilinear"_s},
        {u"dither"_s, u"no"_s},
        {u"cache"_s, u"yes"_s},
        {u"cache-on-disk"_s, u"yes"_s},
        {u"hr-seek"_s, u"yes"_s},
        {u"hr-seek-framedrop"_s, u"no"_s},
        {u"correct-downscaling"_s, u"no"_s},
        {u"linear-downscaling"_s, u"no"_s},
        {u"sigmoid-upscaling"_s, u"no"_s},
        {u"hdr-compute-peak"_s, u"no"_s},
        {u"subs-fallback"_s, u"yes"_s},
        {u"subs-with-matching-audio"_s, u"yes"_s},
        {u"osc"_s, u"no"_s},
        {u"osd-level"_s, u"0"_s},
        {u"demuxer-max-bytes"_s, demuxerBytes},
        {u"demuxer-max-back-bytes"_s, demuxerBytes},
        {u"vo"_s, u"null"_s},
        {u"demuxer-lavf-o"_s, lavf},
        {u"sub-ass"_s, u"no"_s},
        {u"sub-visibility"_s, u"no"_s},
        {u"secondary-sub-visibility"_s, u"no"_s},
    };
}

const QList<ObservedProperty> &observedEngineProperties()
{
    static const QList<ObservedProperty> props = {
        {"pause", EngineFormat::Flag},
        {"time-pos", EngineFormat::Double},
        {"duration", EngineFormat::Double},
        {"playlist-playing-pos", EngineFormat::Int64},
        {"volume", EngineFormat::Double},
        {"speed", EngineFormat::Double},
        {"core-idle", EngineFormat::Flag},
        {"paused-for-cache", EngineFormat::Flag},
        {"demuxer-cache-time", EngineFormat::Double},
        {"cache-buffering-state", EngineFormat::Double},
        {"audio-params", EngineFormat::Node},
        {"audio-bitrate", EngineFormat::Double},
        {"audio-device", EngineFormat::Node},
        {"audio-device-list", EngineFormat::Node},
        {"video-params", EngineFormat::Node},
        {"track-list", EngineFormat::Node},
        {"eof-reached", EngineFormat::Flag},
        {"idle-active", EngineFormat::Flag},
        {"sub-text", EngineFormat::Node},
        {"secondary-sub-text", EngineFormat::Node},
    };
    return props;
}

std::optional<QString> engineErrorText(const QString &prefix, const QString &level,
                                       const QString &text)
{
    if (level != u"error")
        return std::nullopt;
    static const QStringList modules = {u"file"_s, u"vd"_s, u"ad"_s, u"cplayer"_s, u"stream"_s};
    const QString trimmed = text.trimmed();
    if (modules.contains(prefix) || (prefix == u"ffmpeg" && text.startsWith(u"tcp:")))
        return trimmed;
    return std::nullopt;
}

QString engineSeekTarget(qint64 us)
{
    return QString::number(double(us) / 1e6, 'f', 4);
}

} // namespace core
