#!/usr/bin/env bash
# The real program given the worst files on its command line: nothing at all, text posing as a
# video, names that look like options, hold a line break or bytes that are not UTF-8, and a
# 300-character path. Each time it finishes the open (the window title names the file), stays
# up and answers on its media-control interface, and closes cleanly.
set -euo pipefail
player=$(realpath "$1") media=$(realpath "$2")
source "$(dirname "$0")/lib.sh"

# A bus of our own, so the media-control interface can be asked and no desktop is disturbed.
if [ -z "${VELTRIX_E2E_PRIVATE_BUS:-}" ]; then
  VELTRIX_E2E_PRIVATE_BUS=1 exec dbus-run-session -- bash "$0" "$@"
fi

work=$(mktemp -d)
pid=
cleanup() { [ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT

# The title of the program's visible window, read by process id (a title may hold a newline).
window_title() {
  local id
  for id in $(xdotool search --onlyvisible --pid "$1" 2>/dev/null); do
    xdotool getwindowname "$id" 2>/dev/null && return 0
  done
  return 1
}

player_property() {
  gdbus call --session --dest org.mpris.MediaPlayer2.veltrix \
    --object-path /org/mpris/MediaPlayer2 \
    --method org.freedesktop.DBus.Properties.Get org.mpris.MediaPlayer2.Player "$1" 2>/dev/null
}

# open_case LABEL DIR ARG TITLE_START URL_END STATUS: starts the program in DIR with ARG; the
# title must start with TITLE_START, the media-control interface must name a file: URL ending
# in URL_END (percent-encoded, byte for byte) and report the playback status STATUS ("any":
# whichever, as long as it answers).
open_case() {
  local label=$1 dir=$2 arg=$3 start=$4 url_end=$5 want=$6 title= status= metadata
  new_profile
  (cd "$dir" && exec "$player" "$arg") & pid=$!
  for _ in $(seq 1 200); do
    title=$(window_title "$pid" || true)
    case "$title" in *" — Veltrix Player") break ;; esac
    kill -0 "$pid" 2>/dev/null || fail "$label: the program ended"
    sleep 0.1
  done
  case "$title" in
    "$start"*" — Veltrix Player") ;;
    *) fail "$label: window title is '$title'" ;;
  esac
  # Answers on the bus once the open is done, and keeps answering.
  for _ in $(seq 1 50); do
    status=$(player_property PlaybackStatus || true)
    case "$want:$status" in any:*Playing* | any:*Paused* | any:*Stopped* | *"'$want'"*) break ;; esac
    sleep 0.1
  done
  case "$want:$status" in
    any:*Playing* | any:*Paused* | any:*Stopped* | *"'$want'"*) ;;
    *) fail "$label: playback status '$status', expected $want" ;;
  esac
  sleep 1
  kill -0 "$pid" 2>/dev/null || fail "$label: the program ended after the open"
  metadata=$(player_property Metadata || true)
  case "$metadata" in
    *"'xesam:url': <'file://"*"$url_end'>"*) ;;
    *) fail "$label: media-control metadata '$metadata'" ;;
  esac
  kill -TERM "$pid"
  wait "$pid" || fail "$label: exit status $? after SIGTERM"
  pid=
  echo "ok: $label"
}

: > "$work/zero.mkv"
open_case "zero bytes" "$work" zero.mkv "zero.mkv" /zero.mkv any

cp "$media/notmedia.mkv" "$work/text.mkv"
open_case "text posing as a video" "$work" text.mkv "text.mkv" /text.mkv any

# Relative, so the argument itself starts with a dash.
cp "$media/clip.mkv" "$work/-dash.mkv"
open_case "leading dash" "$work" -dash.mkv "-dash.mkv" /-dash.mkv Playing

cp "$media/clip.mkv" "$work/line"$'\n'"break.mkv"
open_case "line break" "$work" "$work/line"$'\n'"break.mkv" "line"$'\n'"break.mkv" \
  /line%0Abreak.mkv Playing

# Latin-1 bytes, as an old archive leaves them; the title shows them as replacement marks.
cp "$media/clip.mkv" "$work/caf"$'\xe9'".mkv"
open_case "not UTF-8" "$work" "$work/caf"$'\xe9'".mkv" "caf" /caf%E9.mkv Playing

deep="$work/$(printf 'd%.0s' $(seq 1 140))"
mkdir -p "$deep"
name="$(printf 'n%.0s' $(seq 1 $((300 - ${#deep} - 1 - 4)))).mkv"
long="$deep/$name"
[ "${#long}" -eq 300 ] || fail "test setup: path of ${#long} characters"
cp "$media/clip.mkv" "$long"
open_case "300-character path" "$work" "$long" "$name" "/$name" Playing

trap - EXIT
rm -rf "$work"
echo "bad media: all passed"
