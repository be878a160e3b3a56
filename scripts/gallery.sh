#!/usr/bin/env bash
# Renders the control bar, the toasts, the announcement views, the playlist drawer, the dialogs,
# the title bar and the whole player screen (playing a generated clip with the real engine, also
# with a toast over the settings dialog) in their typical states into PNG files under OUTDIR, in a
# private Xvfb display.
# Usage: scripts/gallery.sh OUTDIR
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:?usage: scripts/gallery.sh OUTDIR}
preset=${VELTRIX_PRESET:-dev}
mkdir -p "$out"
out=$(cd "$out" && pwd)

cd "$root"
cmake --preset "$preset" > /dev/null
cmake --build --preset "$preset" --target veltrix_gallery
bash scripts/make-test-media.sh "build/$preset/test-media" > /dev/null

# No sound device, and no announcement feed from the network.
export QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8 VELTRIX_AUDIO_OUTPUT=null
export VELTRIX_FEED_URL=http://127.0.0.1:9/announcements.json
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
xvfb-run -a -s '-screen 0 1600x1000x24' "build/$preset/tests/veltrix_gallery" "$out" \
  "$root/build/$preset/test-media"
