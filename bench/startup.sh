#!/usr/bin/env bash
# Start-up: from process start to the first frame of a file named on the command line, five
# runs each, alternating, under one Xvfb. Ours minus its 1500 ms splash, against the mpv
# command-line player's process start to its first frame (medians).
set -euo pipefail
source "$(dirname "$0")/lib.sh"
need
runs=${STARTUP_RUNS:-5}
make_clip clip720.mkv 1280x720 20 60
start_xvfb
field() { awk -v k="$1" '$1 == k {print $2}' "$2" 2>/dev/null | head -n1; }
ours=(); peer=()
for i in $(seq 1 "$runs"); do
  stats=$(mktemp)
  t0=$(now_ms)
  env $(fresh_profile) VELTRIX_STATS_FILE="$stats" "$player" "$work/clip720.mkv" >/dev/null 2>&1 &
  pid=$!
  # The first frame comes within seconds; the stats are written when the window closes.
  sleep 10; kill -TERM $pid 2>/dev/null || true; wait $pid 2>/dev/null || true
  first=$(field first-frame-epoch-ms "$stats")
  [ -n "$first" ] && [ "$first" != 0 ] && ours+=($((first - t0 - 1500)))
  t0=$(now_ms)
  timeout 30 "${mpv_cmd[@]}" --script-opts=probe-out="$stats",probe-mode=start \
    "$work/clip720.mkv" >/dev/null 2>&1 || true
  first=$(field first-frame-epoch-ms "$stats")
  [ -n "$first" ] && peer+=($((first - t0)))
  rm -f "$stats"
done
echo "ours (ms after the splash): ${ours[*]}"
echo "mpv  (ms):                  ${peer[*]}"
o=$(printf '%s\n' "${ours[@]}" | median); p=$(printf '%s\n' "${peer[@]}" | median)
ratio=$(echo "$o / $p" | bc -l)
result "start-up to first frame ms (median of $runs)" "$o" "$p" "$(printf %.2f $ratio)" "<= 1.2" \
  "$(verdict "$ratio <= 1.2")"
