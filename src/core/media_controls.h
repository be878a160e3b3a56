#pragma once

#include <QString>

#include <optional>

// The rules of the desktop's media controls (the MPRIS 2 interface on the session bus)
// applied to the player's own state. Times are microseconds; volumes on the bus are 0 ... 1
// and 0 ... 100 on the player's screen.
namespace core::media_controls {

// "Playing", "Paused" or "Stopped" (nothing open, or the file has ended).
QString playbackStatus(bool hasMedia, bool playing, bool ended);

// What a relative seek asks for: a target inside the file (clamped at its start), or, when it
// goes past the end, the next file.
struct RelativeSeek
{
    enum class Kind
    {
        Seek,
        Next,
    };
    Kind kind = Kind::Seek;
    qint64 target = 0;
};
RelativeSeek relativeSeek(qint64 position, qint64 offset, qint64 duration);

// An absolute position, or none when it lies outside the file (such requests are ignored).
std::optional<qint64> absolutePosition(qint64 requested, qint64 duration);

// The bus volume shown for the screen's volume; a muted player reports silence.
double busVolume(double screenVolume, bool muted);
// The screen's volume for a volume asked on the bus, clamped to what the player can do.
double screenVolume(double busVolume);

// A rate asked on the bus: 0 means pause; a rate outside the player's range is ignored.
struct RateRequest
{
    enum class Kind
    {
        Set,
        Pause,
        Ignore,
    };
    Kind kind = Kind::Ignore;
    double rate = 1.0;
};
RateRequest rateRequest(double rate, double minimum, double maximum);

// The local file a file: URI names (empty host or "localhost", an absolute path), as the file
// system spells it (see native_name.h); none for every other address.
std::optional<QString> localFileFromUri(const QString &uri);
// The file: URI of a local path, every name intact.
QString fileUri(const QString &path);

} // namespace core::media_controls
