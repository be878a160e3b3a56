#!/usr/bin/env bash
# Seeking in a 4-minute 720p file with 10 s GOPs: precise seeks to 20 fixed targets while
# paused, from the seek command to the next frame shown (ours) and to the playback restart of
# "seek ... absolute+exact" (mpv command-line player); then a seek-bar drag with 60 updates a
# second for 5 s in our player.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
need
window_bench=$release/bench/bench_services_window
[ -x "$window_bench" ] || { echo "build bench_services_window in the release preset" >&2; exit 1; }
make_clip long720.mkv 1280x720 240 300
start_xvfb
ours=$(mktemp); peer=$(mktemp)
env $(fresh_profile) "$window_bench" seek "$work/long720.mkv" > "$ours" 2>/dev/null || true
timeout 120 "${mpv_cmd[@]}" --script-opts=probe-out="$peer",probe-mode=seek \
  "$work/long720.mkv" >/dev/null 2>&1 || true
# The peer once more with our engine's precise-seek option: it decodes every frame up to the
# target instead of letting the decoder skip the ones before it.
same=$(mktemp)
timeout 120 "${mpv_cmd[@]}" --hr-seek-framedrop=no --script-opts=probe-out="$same",probe-mode=seek \
  "$work/long720.mkv" >/dev/null 2>&1 || true
paste <(awk '$1 == "seek" {print $2, $3}' "$ours") <(awk '$1 == "seek" {print $3}' "$peer") \
  <(awk '$1 == "seek" {print $3}' "$same") |
  awk 'BEGIN {print "target s   ours ms    mpv ms   mpv ms (hr-seek-framedrop=no)"}
       {printf "%8s %9s %9s %9s\n", $1, $2, $3, $4}'
pct() { awk '$1 == "seek" {print $3}' "$1" | sort -n | awk -v p="$2" '{a[NR]=$1} END {i = int(p * (NR - 1) + 0.5) + 1; print (NR ? a[i] : 0)}'; }
# The target is against the peer with the same option; the peer's default is reported.
for q in 0.5:median 0.95:p95; do
  o=$(pct "$ours" ${q%%:*}); s=$(pct "$same" ${q%%:*}); m=$(pct "$peer" ${q%%:*})
  ratio=$(echo "$o / $s" | bc -l 2>/dev/null || echo 0)
  result "precise seek ms (${q##*:} of 20), mpv with hr-seek-framedrop=no" "$o" "$s" - \
    "$(printf %.2f $ratio)" "<= 1.0" "$(verdict "$ratio <= 1.0 && $o > 0")"
  result "precise seek ms (${q##*:} of 20), mpv's default" "$o" "$m" - \
    "$(printf %.2f "$(echo "$o / $m" | bc -l 2>/dev/null || echo 0)")" "report" "-"
done
scrub=$(mktemp)
env $(fresh_profile) "$window_bench" scrub "$work/long720.mkv" > "$scrub" 2>/dev/null || true
cat "$scrub"
get() { awk -v k="$1" '$1 == k {print $2}' "$scrub"; }
most=$(get scrub-most-outstanding); lowest=$(get scrub-lowest-frames-in-1s)
result "scrub: most seeks queued" "${most:-?}" - - - "<= 1" "$(verdict "${most:-99} <= 1")"
result "scrub: new frames in any 1 s (fps overall)" "${lowest:-?} ($(get scrub-frames-per-s))" - - - \
  ">= 8" "$(verdict "${lowest:-0} >= 8")"
rm -f "$ours" "$peer" "$same" "$scrub"
