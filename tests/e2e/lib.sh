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
