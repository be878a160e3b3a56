#!/usr/bin/env bash
# Renders the control bar, the toasts, the announcement views, the playlist drawer and the
# dialogs in their typical states into PNG files under OUTDIR, in a private Xvfb display.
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

export QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8
xvfb-run -a -s '-screen 0 1600x1000x24' "build/$preset/tests/veltrix_gallery" "$out"
