# Shared by the benchmark scripts: paths, media, one Xvfb per script, and result lines.
# A result line reads "= figure|ours|mpv|haruna|ratio|target|met" (run-all.sh collects them).
# The peers: the mpv command-line player, and Haruna (Qt Quick + libmpv, the nearest in kind;
# optional: its figures read "-" when it is not installed).
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
release=${VELTRIX_RELEASE_DIR:-$root/build/release}
player=${VELTRIX_PLAYER:-$release/veltrix-player}
work=${BENCH_DIR:-$root/build/bench}
probe=$root/bench/mpv_probe.lua
mkdir -p "$work"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

need() {
  command -v mpv >/dev/null || { echo "mpv is needed: WITH_BENCH=1 scripts/install-deps.sh" >&2; exit 1; }
  [ -x "$player" ] || { echo "build the release preset first: cmake --preset release && cmake --build --preset release" >&2; exit 1; }
}

# make_clip NAME SIZE SECONDS GOP: H.264 with motion (moving test pattern) and AAC sound.
# A clip made once is kept for later runs, but only with the same size, length and GOP: a file
# of that name made otherwise (by hand, or by an older script) would skew every figure of it.
make_clip() {
  local made="$work/$1.made"
  [ -s "$work/$1" ] && [ "$(cat "$made" 2>/dev/null)" = "$2 $3 $4" ] && return 0
  rm -f "$made"
  ffmpeg -hide_banner -loglevel error -y \
    -f lavfi -i "testsrc2=size=$2:rate=30:duration=$3" \
    -f lavfi -i "sine=frequency=440:duration=$3" \
    -c:v libx264 -preset veryfast -pix_fmt yuv420p -g "$4" -sc_threshold 0 -c:a aac \
    "$work/$1.tmp.mkv" && mv "$work/$1.tmp.mkv" "$work/$1" && echo "$2 $3 $4" > "$made"
}

# One Xvfb and one session bus for the whole script, as on a desktop: without a bus, every
# start of a D-Bus client (ours, Haruna) launches a bus of its own. DISPLAY, xpid and
# DBUS_SESSION_BUS_ADDRESS are set for the caller.
start_xvfb() {
  local xlog bus
  xlog=$(mktemp)
  Xvfb -displayfd 5 -screen 0 1600x1000x24 -nolisten tcp 5> "$xlog" 2>/dev/null &
  xpid=$!
  for _ in $(seq 1 100); do [ -s "$xlog" ] && break; sleep 0.1; done
  export DISPLAY=":$(head -n1 "$xlog")"
  rm -f "$xlog"
  buspid=
  if bus=$(dbus-daemon --session --fork --print-address=1 --print-pid=1 2>/dev/null); then
    export DBUS_SESSION_BUS_ADDRESS=$(sed -n 1p <<<"$bus")
    buspid=$(sed -n 2p <<<"$bus")
  fi
  trap 'kill $xpid $buspid 2>/dev/null || true; rm -rf "$scratch"' EXIT
  sleep 0.5
}

# A throw-away profile for our player: preferences, caches and pictures in one folder.
fresh_profile() {
  local p
  p=$(mktemp -d -p "$scratch")
  echo "XDG_CONFIG_HOME=$p/config XDG_CACHE_HOME=$p/cache USERPROFILE=$p VELTRIX_AUDIO_OUTPUT=null VELTRIX_FEED_URL=http://127.0.0.1:9/announcements.json"
}

# The mpv peer's options: the same renderer choices as our engine, software OpenGL, no sound device.
mpv_cmd=(mpv --no-config --vo=gpu --gpu-sw=yes --hwdec=no --ao=null --geometry=1100x680
         --scale=bilinear --dscale=bilinear --dither=no --correct-downscaling=no
         --linear-downscaling=no --sigmoid-upscaling=no --hdr-compute-peak=no
         --script="$probe")

ticks=$(getconf CLK_TCK)
cpu_of() { awk -v t="$ticks" '{print ($14 + $15) / t}' "/proc/$1/stat" 2>/dev/null || echo 0; }
now_ms() { date +%s%3N; }

have_haruna() { command -v haruna >/dev/null; }

# haruna_env CACHE: Haruna's environment for one start, with its own empty configuration and
# data folders and the given cache folder (its QML and shader caches). It keeps its default
# renderer (libmpv's OpenGL, software under Xvfb) and cannot be given mpv's options.
haruna_env() {
  local p
  p=$(mktemp -d -p "$scratch")
  echo "HOME=$p XDG_CONFIG_HOME=$p/config XDG_DATA_HOME=$p/data XDG_CACHE_HOME=$1"
}

# haruna_watch PID OUT: waits for Haruna's window, sizes it to 1100 x 680, then writes the
# wall-clock ms of the first frame (the first time the middle of its picture is not black)
# to OUT as "first-frame-epoch-ms N". Haruna reports no frame counters.
haruna_watch() {
  local pid=$1 out=$2 win="" pixel
  for _ in $(seq 1 600); do
    kill -0 "$pid" 2>/dev/null || return 0
    win=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -n1 || true)
    [ -n "$win" ] && break
    sleep 0.1
  done
  [ -n "$win" ] || return 0
  xdotool windowsize "$win" 1100 680 2>/dev/null || true
  for _ in $(seq 1 1200); do
    kill -0 "$pid" 2>/dev/null || return 0
    pixel=$(import -window "$win" -crop 1x1+550+340 -depth 8 txt:- 2>/dev/null | tail -n1 || true)
    case "$pixel" in
      *'#000000'*|'') ;;
      *) echo "first-frame-epoch-ms $(now_ms)" > "$out"; return 0 ;;
    esac
    sleep 0.05
  done
}

# result FIGURE OURS MPV HARUNA RATIO TARGET MET
result() { printf '= %s|%s|%s|%s|%s|%s|%s\n' "$@"; }
# verdict EXPR: "yes" when the bc expression is true
verdict() { if [ "$(echo "$1" | bc -l)" = 1 ]; then echo yes; else echo NO; fi; }
median() { sort -n | awk '{a[NR]=$1} END {if (NR == 0) print 0; else if (NR % 2) print a[(NR+1)/2]; else print (a[NR/2] + a[NR/2+1]) / 2}'; }
