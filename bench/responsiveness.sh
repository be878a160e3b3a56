#!/usr/bin/env bash
# Responsiveness: 60 s of 720p playback with the chrome in view that also pauses (the
# thumbnail), opens the playlist drawer, takes a screenshot and saves the resume position;
# the longest stall of the UI thread, how many stalls passed 33 ms (each is listed with the
# step it followed) and the 99th percentile interval between frames shown.
# Then, paused with a 300-file playlist open in the drawer, the UI thread's CPU per pointer
# move over the picture, hovering and dragging, and dragging on the picture once the drawer
# is closed.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
need
window_bench=$release/bench/bench_services_window
[ -x "$window_bench" ] || { echo "build bench_services_window in the release preset" >&2; exit 1; }
make_clip long720.mkv 1280x720 240 300
start_xvfb
out=$(mktemp)
errs=$(mktemp)
env $(fresh_profile) "$window_bench" ui "$work/long720.mkv" > "$out" 2> "$errs" || true
cat "$out"
grep '^stall ' "$errs" || true
rm -f "$errs"
get() { awk -v k="$1" '$1 == k {print $2}' "$out"; }
stall=$(get ui-longest-stall-ms); p99=$(get frame-interval-p99-ms)
result "UI thread longest stall ms (near: $(get ui-longest-stall-near))" "${stall:-?}" - - - "<= 33" \
  "$(verdict "${stall:-999} <= 33")"
result "UI thread own CPU in one stall, most ms (longest stall: on CPU / waiting for a CPU)" \
  "$(get ui-most-cpu-in-one-stall-ms) ($(get ui-longest-stall-cpu-ms) / $(get ui-longest-stall-queued-ms))" \
  - - - "report" "-"
result "UI thread stalls over 33 ms (count)" "$(get ui-stalls-over-33-ms)" - - - "report" "-"
result "frames shown, interval p99 ms" "${p99:-?}" - - - "report" "-"
rm -f "$out"

# The playlist: the clip and 299 more names in one folder (links to the same clip).
list=$scratch/playlist
mkdir -p "$list"
ln -sf "$work/long720.mkv" "$list/episode 001.mkv"
for i in $(seq 2 300); do ln -sf "$work/long720.mkv" "$list/$(printf 'episode %03d.mkv' "$i")"; done
env $(fresh_profile) "$window_bench" pointer "$list/episode 001.mkv" > "$out" 2>/dev/null || true
cat "$out"
result "UI thread CPU per pointer move, hover / drag, us (300-file playlist open)" \
  "$(get pointer-hover-ui-cpu-us-per-move) / $(get pointer-drag-ui-cpu-us-per-move)" - - - "report" "-"
result "UI thread CPU per pointer move, drag on the picture, drawer closed, us" \
  "$(get pointer-picture-drag-ui-cpu-us-per-move)" - - - "report" "-"
rm -f "$out"
