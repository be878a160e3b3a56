#!/usr/bin/env bash
# Without a session bus (the address leads nowhere) the real program still starts, plays the
# file it was given, and closes cleanly: the media-control interface is simply absent.
set -euo pipefail
player=$(realpath "$1") media=$(realpath "$2")
source "$(dirname "$0")/lib.sh"

new_profile
export DBUS_SESSION_BUS_ADDRESS="unix:path=$profile/no-such-bus"
"$player" "$media/long.mkv" & pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT
id=$(wait_window "long.mkv — Veltrix Player" 200) || fail "no window titled after the file"
sleep 2
changed=$(video_change "$id")
[ "${changed%.*}" -gt 1000 ] || fail "video area did not change ($changed pixels)"
kill -TERM "$pid"
wait "$pid" || fail "exit status $? after SIGTERM"
trap - EXIT
echo "no session bus: all passed"
