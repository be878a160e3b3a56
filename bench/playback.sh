#!/usr/bin/env bash
# Plays the same 20 s clips in this program and in the mpv command-line player, one after the
# other under one Xvfb at the same window size, both rendering in software, and prints per
# clip: CPU seconds per media second (player + X server), the ratio, peak RSS, dropped frames.
# Usage: bench/playback.sh [PLAYER] ; PLAYER defaults to build/release/veltrix-player.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
player=${1:-$root/build/release/veltrix-player}
work=${BENCH_DIR:-$root/build/bench}
seconds=20
mkdir -p "$work"
command -v mpv >/dev/null || { echo "mpv is needed: WITH_BENCH=1 scripts/install-deps.sh"; exit 1; }
[ -x "$player" ] || { echo "build the release preset first (scripts/run.sh builds it)"; exit 1; }

make_clip() { # name size
  [ -s "$work/$1" ] || ffmpeg -hide_banner -loglevel error -y \
    -f lavfi -i "testsrc2=size=$2:rate=30:duration=$seconds" \
    -f lavfi -i "sine=frequency=440:duration=$seconds" \
    -c:v libx264 -preset veryfast -pix_fmt yuv420p -g 60 -c:a aac "$work/$1"
}
make_clip clip720.mkv 1280x720
make_clip clip1080.mkv 1920x1080

xlog=$(mktemp)
Xvfb -displayfd 5 -screen 0 1600x1000x24 -nolisten tcp 5> "$xlog" 2>/dev/null &
xpid=$!
for _ in $(seq 1 100); do [ -s "$xlog" ] && break; sleep 0.1; done
export DISPLAY=":$(head -n1 "$xlog")"
trap 'kill $xpid 2>/dev/null; rm -f "$xlog"' EXIT
sleep 0.5

ticks=$(getconf CLK_TCK)
cpu_of() { awk -v t="$ticks" '{print ($14 + $15) / t}' "/proc/$1/stat"; }
# Runs a command until it ends (or is stopped after $2 s), sampling peak RSS; prints
# "cpu_seconds peak_kib" for the process plus the X server's CPU over the same time.
measure() { # limit cmd...
  local limit=$1; shift
  local x0 x1 pid peak=0 cpu=0 hwm start
  x0=$(cpu_of $xpid)
  "$@" > /dev/null 2>&1 & pid=$!
  start=$SECONDS
  while kill -0 $pid 2>/dev/null; do
    hwm=$(awk '/VmHWM/ {print $2}' /proc/$pid/status 2>/dev/null || echo 0)
    [ -n "$hwm" ] && [ "$hwm" -gt "$peak" ] && peak=$hwm
    cpu=$(cpu_of $pid 2>/dev/null || echo "$cpu")
    if [ $((SECONDS - start)) -ge "$limit" ]; then kill -TERM $pid 2>/dev/null || true; fi
    sleep 0.2
  done
  wait $pid 2>/dev/null || true
  x1=$(cpu_of $xpid)
  echo "$cpu $peak $(echo "$x1 - $x0" | bc -l)"
}

printf '%-9s %-8s %10s %10s %10s %12s %9s\n' clip player "cpu/s" "x cpu/s" "total/s" "peak RSS MiB" dropped
for clip in clip720.mkv clip1080.mkv; do
  stats=$(mktemp); profile=$(mktemp -d)
  read -r ocpu opeak ox < <(XDG_CONFIG_HOME=$profile VELTRIX_AUDIO_OUTPUT=null \
      VELTRIX_FEED_URL=http://127.0.0.1:9/announcements.json VELTRIX_STATS_FILE=$stats \
      measure $((seconds + 2)) "$player" "$work/$clip")
  odrop=$(awk '/dropped/ {s += $2} END {print s + 0}' "$stats")
  sock=$(mktemp -u)
  (sleep $((seconds - 1)); printf '{"command":["get_property","frame-drop-count"]}\n' |
     python3 -c "import socket,sys; s=socket.socket(socket.AF_UNIX); s.connect('$sock'); s.sendall(sys.stdin.buffer.read()); print(s.recv(4096).decode())" > "$stats.mpv" 2>/dev/null) &
  query=$!
  read -r mcpu mpeak mx < <(measure $((seconds + 3)) mpv --no-config --vo=gpu --gpu-sw=yes \
      --hwdec=no --ao=null --geometry=1100x680 --input-ipc-server="$sock" "$work/$clip")
  wait "$query" || true
  mdrop=$(python3 -c "import json,sys; print(json.loads(open('$stats.mpv').read().splitlines()[0]).get('data', 0))" 2>/dev/null || echo "?")
  for who in ours mpv; do
    if [ $who = ours ]; then c=$ocpu p=$opeak x=$ox d=$odrop; else c=$mcpu p=$mpeak x=$mx d=$mdrop; fi
    printf '%-9s %-8s %10.3f %10.3f %10.3f %12.1f %9s\n' "${clip%.mkv}" $who \
      "$(echo "$c / $seconds" | bc -l)" "$(echo "$x / $seconds" | bc -l)" \
      "$(echo "($c + $x) / $seconds" | bc -l)" "$(echo "$p / 1024" | bc -l)" "$d"
  done
  printf '%-9s ratio    %43.3f  (target <= 1.0; RSS difference %.1f MiB, target <= 80)\n' "${clip%.mkv}" \
    "$(echo "($ocpu + $ox) / ($mcpu + $mx)" | bc -l)" "$(echo "($opeak - $mpeak) / 1024" | bc -l)"
  rm -rf "$stats" "$stats.mpv" "$profile"
done
