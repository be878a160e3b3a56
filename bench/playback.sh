#!/usr/bin/env bash
# Plays the same 20 s clips (720p30 and 1080p30 H.264 with motion) in this program, in the
# mpv command-line player and in Haruna (when installed), one after the other under one Xvfb
# at the same window size (1100 x 680), all rendering with software OpenGL and decoding in
# software. Per clip: CPU seconds per media second of steady playback (player + X server, over
# the 15 s that start 3 s after the first frame, when the players have finished compiling
# their shaders for the software renderer), peak RSS over the whole run, frames dropped and
# delayed (Haruna reports none). Then the 720p clip once more in fullscreen with our chrome
# hidden, against mpv in fullscreen (a window manager runs for that part only).
# Usage: bench/playback.sh   (PLAYER from VELTRIX_PLAYER, default build/release/veltrix-player)
set -euo pipefail
source "$(dirname "$0")/lib.sh"
need
seconds=20
window_ms=15000
make_clip clip720.mkv 1280x720 $seconds 60
make_clip clip1080.mkv 1920x1080 $seconds 60
# Each clip plays from a folder of its own: our player makes the folder its playlist and goes
# on to the next file at the end, which would put a second file into the run's peak memory.
for clip in clip720 clip1080; do
  mkdir -p "$work/alone/$clip"
  ln -f "$work/$clip.mkv" "$work/alone/$clip/$clip.mkv" 2>/dev/null ||
    cp "$work/$clip.mkv" "$work/alone/$clip/$clip.mkv"
done
start_xvfb

# run_sampled LIMIT SAMPLES cmd...: runs the command (stopped after LIMIT s) and writes one
# line every 0.2 s: epoch ms, process CPU s, X server CPU s, peak RSS KiB.
# When on_start names a function, it runs in the background with the player's pid.
on_start=
run_sampled() {
  local limit=$1 samples=$2; shift 2
  local pid start hwm
  : > "$samples"
  "$@" > /dev/null 2>&1 & pid=$!
  if [ -n "$on_start" ]; then "$on_start" $pid & fi
  start=$SECONDS
  while kill -0 $pid 2>/dev/null; do
    hwm=$(awk '/VmHWM/ {print $2}' /proc/$pid/status 2>/dev/null || true)
    echo "$(now_ms) $(cpu_of $pid) $(cpu_of $xpid) ${hwm:-0}" >> "$samples"
    if [ $((SECONDS - start)) -ge "$limit" ]; then kill -TERM $pid 2>/dev/null || true; fi
    sleep 0.2
  done
  wait $pid 2>/dev/null || true
}

# steady SAMPLES FIRST_MS [FROM_MS]: "cpu_per_s x_per_s peak_mib" over the window that starts
# FROM_MS (default 3000) after the first frame.
steady() {
  local from=${3:-3000}
  awk -v a=$(($2 + from)) -v b=$(($2 + from + window_ms)) '
    $2 > 0 { if ($4 > peak) peak = $4 }
    $1 >= a && !s { s = 1; t0 = $1; p0 = $2; x0 = $3 }
    $1 <= b && $2 > 0 { t1 = $1; p1 = $2; x1 = $3 }
    END { d = (t1 - t0) / 1000
          # A player that started too late for the window (a busy machine) is not measured.
          if (!s || d < 5) { printf "0 0 %.1f\n", peak / 1024; exit }
          printf "%.3f %.3f %.1f\n", (p1 - p0) / d, (x1 - x0) / d, peak / 1024 }' "$1"
}

field() { awk -v k="$1" '$1 == k {print $2}' "$2" 2>/dev/null | head -n1; }
# The lower of two CPU figures; "-" (no Haruna) counts as no figure.
lower() { if [ "$2" = - ]; then echo "$1"; else echo "if ($1 < $2) $1 else $2" | bc -l; fi; }
# cpu_ratio OURS PEER: the ratio, or 0 when either was not measured (then no target is met).
cpu_ratio() { if [ "$(echo "$1 > 0 && $2 > 0" | bc -l)" = 1 ]; then echo "$1 / $2" | bc -l; else echo 0; fi; }

printf '%-8s %-6s %8s %8s %8s %9s %8s %8s\n' clip who "cpu/s" "X cpu/s" "total/s" "RSS MiB" dropped delayed
for clip in clip720 clip1080; do
  stats=$(mktemp); samples=$(mktemp); mstats=$(mktemp); msamples=$(mktemp)
  t0=$(now_ms)
  run_sampled $((seconds + 8)) "$samples" \
    env $(fresh_profile) VELTRIX_STATS_FILE="$stats" "$player" "$work/alone/$clip/$clip.mkv"
  ofirst=$(field first-frame-epoch-ms "$stats"); ofirst=${ofirst:-$((t0 + 3000))}
  read -r ocpu ox opeak < <(steady "$samples" "$ofirst")
  odrop=$(( $(field decoder-dropped "$stats") + $(field output-dropped "$stats") ))
  odelay=$(field delayed "$stats")

  t0=$(now_ms)
  run_sampled $((seconds + 8)) "$msamples" "${mpv_cmd[@]}" \
    --script-opts=probe-out="$mstats",probe-mode=play "$work/alone/$clip/$clip.mkv"
  mfirst=$(field first-frame-epoch-ms "$mstats"); mfirst=${mfirst:-$((t0 + 1000))}
  read -r mcpu mx mpeak < <(steady "$msamples" "$mfirst")
  mdrop=$(( $(field decoder-dropped "$mstats") + $(field output-dropped "$mstats") ))
  mdelay=$(field delayed "$mstats")

  printf '%-8s %-6s %8.3f %8.3f %8.3f %9.1f %8s %8s\n' $clip ours $ocpu $ox \
    "$(echo "$ocpu + $ox" | bc -l)" $opeak $odrop $odelay
  printf '%-8s %-6s %8.3f %8.3f %8.3f %9.1f %8s %8s\n' $clip mpv $mcpu $mx \
    "$(echo "$mcpu + $mx" | bc -l)" $mpeak $mdrop $mdelay
  ours=$(echo "$ocpu + $ox" | bc -l); peer=$(echo "$mcpu + $mx" | bc -l)

  # Haruna starts slowly (KDE frameworks): it gets longer before it is stopped.
  haruna=- hpeak=-
  if have_haruna; then
    hstats=$(mktemp -p "$scratch"); hsamples=$(mktemp -p "$scratch")
    watch_haruna() { haruna_watch "$1" "$hstats"; }
    on_start=watch_haruna
    t0=$(now_ms)
    run_sampled $((seconds + 30)) "$hsamples" \
      env $(haruna_env "$(mktemp -d -p "$scratch")") haruna "$work/alone/$clip/$clip.mkv"
    on_start=
    hfirst=$(field first-frame-epoch-ms "$hstats"); hfirst=${hfirst:-$((t0 + 10000))}
    read -r hcpu hx hpeak < <(steady "$hsamples" "$hfirst")
    haruna=$(echo "$hcpu + $hx" | bc -l)
    printf '%-8s %-6s %8.3f %8.3f %8.3f %9.1f %8s %8s\n' $clip Haruna $hcpu $hx "$haruna" \
      $hpeak - -
    haruna=$(printf %.3f "$haruna")
  fi

  low=$(lower "$peer" "$haruna")
  ratio=$(cpu_ratio "$ours" "$low")
  result "$clip CPU s per media s, chrome showing (ratio to the lower peer)" \
    "$(printf %.3f $ours)" "$(printf %.3f $peer)" "$haruna" \
    "$(printf %.2f $ratio)" "<= 0.95" "$(verdict "$ratio > 0 && $ratio <= 0.95")"
  # A player that drops frames draws fewer of them: the same CPU figure per frame it showed
  # (600 frames in the clip, drops counted over the whole run).
  fr=$(cpu_ratio "$(echo "$ours / (600 - $odrop)" | bc -l)" "$(echo "$peer / (600 - $mdrop)" | bc -l)")
  result "$clip CPU per frame shown against mpv (approx.)" - - - "$(printf %.2f $fr)" "report" "-"
  result "$clip frames dropped (delayed)" "$odrop ($odelay)" "$mdrop ($mdelay)" - - "<= mpv" \
    "$(verdict "$odrop <= $mdrop")"
  if [ "$hpeak" = - ]; then
    result "$clip peak RSS MiB" "$opeak" "$mpeak" - - "<= Haruna" "?"
  else
    r=$(echo "$opeak / $hpeak" | bc -l)
    result "$clip peak RSS MiB (ratio to Haruna)" "$opeak" "$mpeak" "$hpeak" "$(printf %.2f $r)" \
      "<= 1.0" "$(verdict "$r <= 1.0")"
  fi
  rm -f "$stats" "$samples" "$mstats" "$msamples"
done

# Fullscreen, chrome hidden: a window manager grants fullscreen. Ours is switched with its
# F key about two seconds after its first frame (the splash lasts 1.5 s after the window
# shows); its chrome hides 3 s after that, when the pointer has not moved.
openbox > /dev/null 2>&1 & wm=$!
sleep 1
stats=$(mktemp); samples=$(mktemp); mstats=$(mktemp); msamples=$(mktemp)
press_f() {
  local win=""
  for _ in $(seq 1 300); do
    kill -0 "$1" 2>/dev/null || return 0
    win=$(xdotool search --onlyvisible --pid "$1" 2>/dev/null | head -n1 || true)
    [ -n "$win" ] && break
    sleep 0.1
  done
  sleep 3.5
  [ -n "$win" ] && xdotool windowactivate --sync "$win" key f 2>/dev/null || true
}
on_start=press_f
t0=$(now_ms)
run_sampled $((seconds + 8)) "$samples" \
  env $(fresh_profile) VELTRIX_STATS_FILE="$stats" "$player" "$work/alone/clip720/clip720.mkv"
on_start=
ofirst=$(field first-frame-epoch-ms "$stats"); ofirst=${ofirst:-$((t0 + 3000))}
window_ms=12000
read -r ocpu ox opeak < <(steady "$samples" "$ofirst" 6000)
run_sampled $((seconds + 8)) "$msamples" "${mpv_cmd[@]}" --fs \
  --script-opts=probe-out="$mstats",probe-mode=play "$work/alone/clip720/clip720.mkv"
mfirst=$(field first-frame-epoch-ms "$mstats"); mfirst=${mfirst:-$((t0 + 1000))}
read -r mcpu mx mpeak < <(steady "$msamples" "$mfirst" 6000)
kill $wm 2>/dev/null || true
ours=$(echo "$ocpu + $ox" | bc -l); peer=$(echo "$mcpu + $mx" | bc -l)
printf '%-8s %-6s %8.3f %8.3f %8.3f %9.1f\n' "fs720" ours $ocpu $ox $ours $opeak
printf '%-8s %-6s %8.3f %8.3f %8.3f %9.1f\n' "fs720" mpv $mcpu $mx $peer $mpeak
ratio=$(cpu_ratio "$ours" "$peer")
result "clip720 fullscreen, chrome hidden, CPU s per media s" "$(printf %.3f $ours)" \
  "$(printf %.3f $peer)" - "$(printf %.2f $ratio)" "<= 0.8" "$(verdict "$ratio > 0 && $ratio <= 0.8")"
rm -f "$stats" "$samples" "$mstats" "$msamples"
