/*
 * Filters a track list down to its real tracks, keeping their order.
 */
#include "core/tracks.h"

namespace core {

TrackList withoutPseudo(const TrackList &tracks)
{
    TrackList out;
    for (const MediaTrack &t : tracks) {
        if (!t.isPseudo())
            out.append(t);
    }
    return out;
}

} // namespace core
