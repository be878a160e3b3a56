# Helpers for driving the real program under the test run's X display.
# Usage: source lib.sh; the caller passes the player binary and the media folder.

fail() { echo "FAIL: $*" >&2; exit 1; }

# A private configuration for one run of the program.
new_profile() {
  profile=$(mktemp -d)
  export XDG_CONFIG_HOME="$profile/config" XDG_CACHE_HOME="$profile/cache" HOME="$profile/home"
  mkdir -p "$HOME"
  export VELTRIX_AUDIO_OUTPUT=null VELTRIX_FEED_URL=http://127.0.0.1:9/announcements.json
}

# Waits until a window whose title matches appears; prints its id.
wait_window() {
  local pattern=$1 tries=${2:-150} id
  for _ in $(seq 1 "$tries"); do
    id=$(xdotool search --name "$pattern" 2>/dev/null | head -n1)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  return 1
}

# Starts the program on a file of the media folder ($player and $media are the caller's) and
# waits until its window shows, has the focus and the media-player interface reports it
# playing; sets pid and id. The caller's EXIT trap should kill "${pid:-}".
start_playing() {
  local name=$1
  "$player" "$media/$name" & pid=$!
  wait_window "$name — Veltrix Player" 200 > /dev/null || fail "no window titled after the file"
  id=$(xdotool search --onlyvisible --name "$name — Veltrix Player" | head -n1)
  [ -n "$id" ] || fail "no visible window"
  xdotool windowactivate --sync "$id" 2>/dev/null || true
  wait_mpris PlaybackStatus Playing 100 || fail "media-player interface never reported Playing"
}

# Number of pixels that differ between two grabs of the window's video area.
video_change() {
  local id=$1 a b
  a=$(mktemp --suffix=.png); b=$(mktemp --suffix=.png)
  import -window "$id" -crop 900x400+100+100 "$a"
  sleep 1
  import -window "$id" -crop 900x400+100+100 "$b"
  compare -metric AE "$a" "$b" /dev/null 2>&1 | cut -d' ' -f1
  rm -f "$a" "$b"
}

# Runs the calling script again on a private D-Bus session bus of its own, so the program's
# media-player interface can be read without touching any other session.
private_bus() {
  if [ -z "${VELTRIX_E2E_PRIVATE_BUS:-}" ]; then
    VELTRIX_E2E_PRIVATE_BUS=1 exec dbus-run-session -- bash "$0" "$@"
  fi
}

# One property of the program's media-player interface (org.mpris.MediaPlayer2.Player), as
# plain text: "Playing", "Paused", a position in microseconds. Fails when the bus gets no answer
# within two seconds.
mpris_get() {
  local reply
  reply=$(dbus-send --session --print-reply=literal --reply-timeout=2000 \
    --dest=org.mpris.MediaPlayer2.veltrix /org/mpris/MediaPlayer2 \
    org.freedesktop.DBus.Properties.Get string:org.mpris.MediaPlayer2.Player "string:$1" \
    2>/dev/null) || return 1
  # "   variant       Playing", "   variant       int64 1234", "   variant       double 1.5"
  echo "${reply##* }"
}

# Waits until a property of the media-player interface has a value; up to $3 tenths of a second.
wait_mpris() {
  local property=$1 value=$2 tries=${3:-50}
  for _ in $(seq 1 "$tries"); do
    [ "$(mpris_get "$property" || true)" = "$value" ] && return 0
    sleep 0.1
  done
  return 1
}
