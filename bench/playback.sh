#!/usr/bin/env bash
# Plays the same 20 s clips (720p30 and 1080p30 H.264 with motion) in this program, in the
# mpv command-line player and in Haruna (when installed), one after the other under one Xvfb
# at the same window size (1100 x 680), all rendering with software OpenGL and decoding in
# software. Per clip: CPU seconds per media second of steady playback (player + X server, over
# the 15 s that start 3 s after the first frame, when the players have finished compiling
# their shaders for the software renderer), peak RSS over the whole run, frames dropped and
# delayed (Haruna reports none). Then the 720p clip once more in fullscreen with our chrome
# hidden, against mpv in fullscreen (a window manager runs for that part only). Each figure is
# the median of ROUNDS rounds (default 3), the players taking turns within a round. Each player
# keeps one cache folder (its compiled shaders, the software renderer's among them) for the
# whole script, filled by one short run before the rounds, as on a machine it has run on
# before; the preferences start empty every time. Starts with empty caches are measured by
# startup.sh.
# Usage: [ROUNDS=N] bench/playback.sh   (PLAYER from VELTRIX_PLAYER, default
# build/release/veltrix-player)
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
  if [ -n "$on_start" ]; then "$on_start" $pid > /dev/null 2>&1 & fi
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

# One run of each player per round, in turn, and the median of the rounds: single runs of the
# same player differ by 10 to 30 % on this machine, more than the differences being measured.
rounds=${ROUNDS:-3}
med() { printf '%s\n' "$@" | median; }

# play_ours FILE / play_mpv FILE [mpv options] / play_haruna FILE: one run; prints
# "cpu x peak dropped delayed" (Haruna reports no frame counters: "-").
play_ours() {
  local stats samples t0 first cpu x peak
  stats=$(mktemp -p "$scratch"); samples=$(mktemp -p "$scratch")
  t0=$(now_ms)
  run_sampled $((seconds + 8)) "$samples" \
    env $(fresh_profile) XDG_CACHE_HOME="$ours_cache" VELTRIX_STATS_FILE="$stats" "$player" "$1"
  first=$(field first-frame-epoch-ms "$stats"); first=${first:-$((t0 + 3000))}
  read -r cpu x peak < <(steady "$samples" "$first" "${from:-3000}")
  echo "$cpu $x $peak $(( $(field decoder-dropped "$stats") + $(field output-dropped "$stats") )) $(field delayed "$stats")"
}
play_mpv() {
  local stats samples t0 first cpu x peak file=$1; shift
  stats=$(mktemp -p "$scratch"); samples=$(mktemp -p "$scratch")
  t0=$(now_ms)
  run_sampled $((seconds + 8)) "$samples" env XDG_CACHE_HOME="$mpv_cache" "${mpv_cmd[@]}" "$@" \
    --script-opts=probe-out="$stats",probe-mode=play "$file"
  first=$(field first-frame-epoch-ms "$stats"); first=${first:-$((t0 + 1000))}
  read -r cpu x peak < <(steady "$samples" "$first" "${from:-3000}")
  echo "$cpu $x $peak $(( $(field decoder-dropped "$stats") + $(field output-dropped "$stats") )) $(field delayed "$stats")"
}
# Haruna starts slowly (KDE frameworks): it gets longer before it is stopped.
play_haruna() {
  local stats samples t0 first cpu x peak
  stats=$(mktemp -p "$scratch"); samples=$(mktemp -p "$scratch")
  watch_haruna() { haruna_watch "$1" "$stats"; }
  on_start=watch_haruna
  t0=$(now_ms)
  run_sampled $((seconds + 30)) "$samples" \
    env $(haruna_env "$haruna_cache") haruna "$1"
  on_start=
  first=$(field first-frame-epoch-ms "$stats"); first=${first:-$((t0 + 10000))}
  read -r cpu x peak < <(steady "$samples" "$first")
  echo "$cpu $x $peak - -"
}
# row CLIP WHO "cpu x peak dropped delayed"...: prints the rounds, then sets the medians in
# m_cpu (player + X server), m_x, m_peak, m_drop and m_delay.
row() {
  local clip=$1 who=$2; shift 2
  local xs=() totals=() peaks=() drops=() delays=() r c x p d l
  for r in "$@"; do
    read -r c x p d l <<<"$r"
    printf '%-8s %-6s %8.3f %8.3f %8.3f %9.1f %8s %8s\n' "$clip" "$who" "$c" "$x" \
      "$(echo "$c + $x" | bc -l)" "$p" "$d" "$l"
    totals+=("$(echo "$c + $x" | bc -l)"); xs+=("$x"); peaks+=("$p"); drops+=("$d"); delays+=("$l")
  done
  m_cpu=$(med "${totals[@]}"); m_x=$(med "${xs[@]}"); m_peak=$(med "${peaks[@]}")
  if [ "${drops[0]}" = - ]; then m_drop=- m_delay=-; else
    m_drop=$(med "${drops[@]}"); m_delay=$(med "${delays[@]}"); fi
}

ours_cache=$(mktemp -d -p "$scratch"); mpv_cache=$(mktemp -d -p "$scratch")
haruna_cache=$(mktemp -d -p "$scratch")
# warm_up SECONDS cmd...: runs the command for that long, to fill its caches.
warm_up() {
  local pid
  "${@:2}" > /dev/null 2>&1 & pid=$!
  sleep "$1"
  kill -TERM $pid 2>/dev/null || true; wait $pid 2>/dev/null || true
}
warm_up 8 env $(fresh_profile) XDG_CACHE_HOME="$ours_cache" "$player" "$work/alone/clip720/clip720.mkv"
warm_up 8 env XDG_CACHE_HOME="$mpv_cache" "${mpv_cmd[@]}" \
  --script-opts=probe-out="$(mktemp -p "$scratch")" "$work/alone/clip720/clip720.mkv"
if have_haruna; then
  warm_up 15 env $(haruna_env "$haruna_cache") haruna "$work/alone/clip720/clip720.mkv"
fi

printf '%-8s %-6s %8s %8s %8s %9s %8s %8s\n' clip who "cpu/s" "X cpu/s" "total/s" "RSS MiB" dropped delayed
for clip in clip720 clip1080; do
  file=$work/alone/$clip/$clip.mkv
  ours_runs=() mpv_runs=() haruna_runs=()
  for _ in $(seq 1 "$rounds"); do
    ours_runs+=("$(play_ours "$file")")
    mpv_runs+=("$(play_mpv "$file")")
    if have_haruna; then haruna_runs+=("$(play_haruna "$file")"); fi
  done
  row $clip ours "${ours_runs[@]}"; ours=$m_cpu opeak=$m_peak odrop=$m_drop odelay=$m_delay
  row $clip mpv "${mpv_runs[@]}"; peer=$m_cpu mpeak=$m_peak mdrop=$m_drop mdelay=$m_delay
  haruna=- hpeak=-
  if [ ${#haruna_runs[@]} -gt 0 ]; then
    row $clip Haruna "${haruna_runs[@]}"; haruna=$(printf %.3f "$m_cpu") hpeak=$m_peak
  fi
  echo "medians of $rounds rounds: ours $ours, mpv $peer, Haruna $haruna"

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
done

# Fullscreen, chrome hidden: a window manager grants fullscreen. Ours is switched with its
# F key about two seconds after its first frame (the splash lasts 1.5 s after the window
# shows); its chrome hides 3 s after that, when the pointer has not moved.
openbox > /dev/null 2>&1 & wm=$!
sleep 1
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
window_ms=12000 from=6000
file=$work/alone/clip720/clip720.mkv
ours_runs=() mpv_runs=()
for _ in $(seq 1 "$rounds"); do
  on_start=press_f
  ours_runs+=("$(play_ours "$file")")
  on_start=
  mpv_runs+=("$(play_mpv "$file" --fs)")
done
kill $wm 2>/dev/null || true
row fs720 ours "${ours_runs[@]}"; ours=$m_cpu odrop=$m_drop odelay=$m_delay
row fs720 mpv "${mpv_runs[@]}"; peer=$m_cpu mdrop=$m_drop mdelay=$m_delay
ratio=$(cpu_ratio "$ours" "$peer")
result "clip720 fullscreen, chrome hidden, CPU s per media s" "$(printf %.3f $ours)" \
  "$(printf %.3f $peer)" - "$(printf %.2f $ratio)" "<= 0.8" "$(verdict "$ratio > 0 && $ratio <= 0.8")"
fr=$(cpu_ratio "$(echo "$ours / (600 - $odrop)" | bc -l)" "$(echo "$peer / (600 - $mdrop)" | bc -l)")
result "clip720 fullscreen, CPU per frame shown against mpv (approx.)" - - - "$(printf %.2f $fr)" \
  "report" "-"
result "clip720 fullscreen, frames dropped (delayed)" "$odrop ($odelay)" "$mdrop ($mdelay)" - - \
  "<= mpv" "$(verdict "$odrop <= $mdrop")"
