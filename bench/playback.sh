#!/usr/bin/env bash
# Plays the same 20 s clips (720p30 and 1080p30 H.264 with motion) in this program and in the
# mpv command-line player, one after the other under one Xvfb at the same window size
# (1100 x 680), both rendering with software OpenGL and decoding in software. Per clip:
# CPU seconds per media second of steady playback (player + X server, over the 15 s that
# start 3 s after the first frame, when both players have finished compiling their shaders
# for the software renderer), peak RSS over the whole run, frames dropped and delayed.
# Usage: bench/playback.sh   (PLAYER from VELTRIX_PLAYER, default build/release/veltrix-player)
set -euo pipefail
source "$(dirname "$0")/lib.sh"
need
seconds=20
window_ms=15000
make_clip clip720.mkv 1280x720 $seconds 60
make_clip clip1080.mkv 1920x1080 $seconds 60
start_xvfb

# run_sampled LIMIT SAMPLES cmd...: runs the command (stopped after LIMIT s) and writes one
# line every 0.2 s: epoch ms, process CPU s, X server CPU s, peak RSS KiB.
run_sampled() {
  local limit=$1 samples=$2; shift 2
  local pid start hwm
  : > "$samples"
  "$@" > /dev/null 2>&1 & pid=$!
  start=$SECONDS
  while kill -0 $pid 2>/dev/null; do
    hwm=$(awk '/VmHWM/ {print $2}' /proc/$pid/status 2>/dev/null || true)
    echo "$(now_ms) $(cpu_of $pid) $(cpu_of $xpid) ${hwm:-0}" >> "$samples"
    if [ $((SECONDS - start)) -ge "$limit" ]; then kill -TERM $pid 2>/dev/null || true; fi
    sleep 0.2
  done
  wait $pid 2>/dev/null || true
}

# steady SAMPLES FIRST_MS: "cpu_per_s x_per_s peak_mib" over the window after the first frame.
steady() {
  awk -v a=$(($2 + 3000)) -v b=$(($2 + 3000 + window_ms)) '
    $2 > 0 { if ($4 > peak) peak = $4 }
    $1 >= a && !s { s = 1; t0 = $1; p0 = $2; x0 = $3 }
    $1 <= b && $2 > 0 { t1 = $1; p1 = $2; x1 = $3 }
    END { d = (t1 - t0) / 1000; if (d <= 0) d = 1
          printf "%.3f %.3f %.1f\n", (p1 - p0) / d, (x1 - x0) / d, peak / 1024 }' "$1"
}

field() { awk -v k="$1" '$1 == k {print $2}' "$2" 2>/dev/null | head -n1; }

printf '%-8s %-5s %8s %8s %8s %9s %8s %8s\n' clip who "cpu/s" "X cpu/s" "total/s" "RSS MiB" dropped delayed
for clip in clip720 clip1080; do
  stats=$(mktemp); samples=$(mktemp); mstats=$(mktemp); msamples=$(mktemp)
  t0=$(now_ms)
  run_sampled $((seconds + 8)) "$samples" \
    env $(fresh_profile) VELTRIX_STATS_FILE="$stats" "$player" "$work/$clip.mkv"
  ofirst=$(field first-frame-epoch-ms "$stats"); ofirst=${ofirst:-$((t0 + 3000))}
  read -r ocpu ox opeak < <(steady "$samples" "$ofirst")
  odrop=$(( $(field decoder-dropped "$stats") + $(field output-dropped "$stats") ))
  odelay=$(field delayed "$stats")

  t0=$(now_ms)
  run_sampled $((seconds + 8)) "$msamples" "${mpv_cmd[@]}" \
    --script-opts=probe-out="$mstats",probe-mode=play "$work/$clip.mkv"
  mfirst=$(field first-frame-epoch-ms "$mstats"); mfirst=${mfirst:-$((t0 + 1000))}
  read -r mcpu mx mpeak < <(steady "$msamples" "$mfirst")
  mdrop=$(( $(field decoder-dropped "$mstats") + $(field output-dropped "$mstats") ))
  mdelay=$(field delayed "$mstats")

  printf '%-8s %-5s %8.3f %8.3f %8.3f %9.1f %8s %8s\n' $clip ours $ocpu $ox \
    "$(echo "$ocpu + $ox" | bc -l)" $opeak $odrop $odelay
  printf '%-8s %-5s %8.3f %8.3f %8.3f %9.1f %8s %8s\n' $clip mpv $mcpu $mx \
    "$(echo "$mcpu + $mx" | bc -l)" $mpeak $mdrop $mdelay
  ours=$(echo "$ocpu + $ox" | bc -l); peer=$(echo "$mcpu + $mx" | bc -l)
  ratio=$(echo "$ours / $peer" | bc -l)
  result "$clip CPU s per media s" "$(printf %.3f $ours)" "$(printf %.3f $peer)" \
    "$(printf %.2f $ratio)" "<= 0.95" "$(verdict "$ratio <= 0.95")"
  # A player that drops frames draws fewer of them: the same CPU figure per frame it showed
  # (600 frames in the clip, drops counted over the whole run).
  fr=$(echo "($ours / (600 - $odrop)) / ($peer / (600 - $mdrop))" | bc -l)
  result "$clip CPU per frame shown (approx.)" - - "$(printf %.2f $fr)" "report" "-"
  if [ $clip = clip720 ]; then dt="0 and <= mpv"; dv=$(verdict "$odrop == 0 && $odrop <= $mdrop"); \
  else dt="<= mpv"; dv=$(verdict "$odrop <= $mdrop"); fi
  result "$clip frames dropped (delayed)" "$odrop ($odelay)" "$mdrop ($mdelay)" - "$dt" "$dv"
  result "$clip peak RSS MiB" "$opeak" "$mpeak" "+$(printf %.1f "$(echo "$opeak - $mpeak" | bc -l)")" \
    "<= mpv + 60" "$(verdict "$opeak <= $mpeak + 60")"
  rm -f "$stats" "$samples" "$mstats" "$msamples"
done
