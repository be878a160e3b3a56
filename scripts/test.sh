#!/usr/bin/env bash
# Installs what is missing, builds, generates the test media and runs every test, the ones
# that need a display under Xvfb with a window manager. Exits non-zero on any failure.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
preset=${VELTRIX_PRESET:-dev}

bash scripts/install-deps.sh
cmake --preset "$preset"
cmake --build --preset "$preset"
bash scripts/make-test-media.sh "build/$preset/test-media"

# One private X display for the whole run, with openbox so windows get focus.
xvfb_log=$(mktemp)
Xvfb -displayfd 5 -screen 0 1600x1000x24 -nolisten tcp 5> "$xvfb_log" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 1 100); do [ -s "$xvfb_log" ] && break; sleep 0.1; done
export DISPLAY=":$(head -n1 "$xvfb_log")"
openbox > /dev/null 2>&1 &
wm_pid=$!
cleanup() { kill "$wm_pid" "$xvfb_pid" 2>/dev/null || true; rm -f "$xvfb_log"; }
trap cleanup EXIT
sleep 0.5

export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
cd "build/$preset"
# Tests that drive a real window one at a time run serially so they do not steal focus.
status=0
ctest --output-on-failure -j2 -LE 'e2e' || status=1
ctest --output-on-failure -L 'e2e' || status=1
exit $status
