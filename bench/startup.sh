#!/usr/bin/env bash
# Start-up: from process start to the first frame of a file named on the command line, five
# runs each, alternating, under one Xvfb. Ours minus its 1500 ms splash (the time the user
# waits after the splash), against the mpv command-line player's whole start, process start to
# its first frame (medians). Haruna's whole start is reported beside them when it is
# installed (its first frame found by watching its picture, so to within about 0.1 s).
#
# Two figures. "Warm": every start after the first on a machine, where the software renderer
# finds its compiled shaders in the cache folder; each player has its own cache folder, filled
# by one start that is not counted. "Cold": a new cache folder for every start of both players.
# Preferences are new in every run.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
need
runs=${STARTUP_RUNS:-5}
make_clip clip720.mkv 1280x720 20 60
start_xvfb
field() { awk -v k="$1" '$1 == k {print $2}' "$2" 2>/dev/null | head -n1; }

# start_ours CACHE: prints the time to the first frame after the splash, or nothing.
start_ours() {
  local stats t0 pid first
  stats=$(mktemp -p "$scratch")
  t0=$(now_ms)
  env $(fresh_profile) XDG_CACHE_HOME="$1" VELTRIX_STATS_FILE="$stats" \
    "$player" "$work/clip720.mkv" >/dev/null 2>&1 &
  pid=$!
  # The first frame comes within seconds; the stats are written when the window closes.
  sleep 10; kill -TERM $pid 2>/dev/null || true; wait $pid 2>/dev/null || true
  first=$(field first-frame-epoch-ms "$stats")
  if [ -n "$first" ] && [ "$first" != 0 ]; then echo $((first - t0 - 1500)); fi
}
# start_peer CACHE: prints the time to the first frame, or nothing.
start_peer() {
  local stats t0 first
  stats=$(mktemp -p "$scratch")
  t0=$(now_ms)
  XDG_CACHE_HOME="$1" timeout 30 "${mpv_cmd[@]}" --script-opts=probe-out="$stats",probe-mode=start \
    "$work/clip720.mkv" >/dev/null 2>&1 || true
  first=$(field first-frame-epoch-ms "$stats")
  if [ -n "$first" ]; then echo $((first - t0)); fi
}

# start_haruna CACHE: prints the time to the first frame, or nothing.
start_haruna() {
  local stats t0 pid first
  stats=$(mktemp -p "$scratch")
  t0=$(now_ms)
  env $(haruna_env "$1") haruna "$work/clip720.mkv" >/dev/null 2>&1 &
  pid=$!
  haruna_watch $pid "$stats"
  kill -TERM $pid 2>/dev/null || true; wait $pid 2>/dev/null || true
  first=$(field first-frame-epoch-ms "$stats")
  if [ -n "$first" ]; then echo $((first - t0)); fi
}

for mode in warm cold; do
  ours=(); peer=(); har=()
  ours_cache=$(mktemp -d -p "$scratch"); peer_cache=$(mktemp -d -p "$scratch")
  har_cache=$(mktemp -d -p "$scratch")
  if [ "$mode" = warm ]; then
    start_ours "$ours_cache" >/dev/null
    start_peer "$peer_cache" >/dev/null
    if have_haruna; then start_haruna "$har_cache" >/dev/null; fi
  fi
  for i in $(seq 1 "$runs"); do
    if [ "$mode" = cold ]; then
      ours_cache=$(mktemp -d -p "$scratch"); peer_cache=$(mktemp -d -p "$scratch")
      har_cache=$(mktemp -d -p "$scratch")
    fi
    o=$(start_ours "$ours_cache"); [ -n "$o" ] && ours+=("$o")
    p=$(start_peer "$peer_cache"); [ -n "$p" ] && peer+=("$p")
    if have_haruna; then h=$(start_haruna "$har_cache"); [ -n "$h" ] && har+=("$h"); fi
  done
  echo "$mode, ours (ms after the splash): ${ours[*]}"
  echo "$mode, mpv  (ms):                  ${peer[*]}"
  echo "$mode, Haruna (ms):                ${har[*]}"
  o=$(printf '%s\n' "${ours[@]}" | median); p=$(printf '%s\n' "${peer[@]}" | median)
  h=-; [ ${#har[@]} -gt 0 ] && h=$(printf '%s\n' "${har[@]}" | median)
  limit=1.0; [ "$mode" = warm ] && limit=0.5
  ratio=$(echo "$o / $p" | bc -l)
  result "first frame after the splash ms, $mode caches (median of $runs), ratio to mpv's whole start" \
    "$o" "$p" "$h" "$(printf %.2f $ratio)" "<= $limit" "$(verdict "$ratio <= $limit")"
done
