#!/usr/bin/env bash
# The real program: start-up, moving video, the empty screen, and a clean close on SIGTERM.
set -euo pipefail
player=$1 media=$2
source "$(dirname "$0")/lib.sh"

"$player" --version | grep -qx "Veltrix Player 1.3.8" || fail "--version"
"$player" --help | grep -q "Usage: veltrix-player" || fail "--help"

# A clip named on the command line plays after the splash: the picture changes over time.
new_profile
"$player" "$media/long.mkv" & pid=$!
id=$(wait_window "long.mkv — Veltrix Player" 200) || fail "no window titled after the file"
sleep 2
changed=$(video_change "$id")
[ "${changed%.*}" -gt 1000 ] || fail "video area did not change ($changed pixels)"

# SIGTERM closes the window like Control + W: the position is saved on the way out.
sleep 3
kill -TERM "$pid"
wait "$pid" || fail "exit status $? after SIGTERM"
grep -q 'long.mkv' "$XDG_CONFIG_HOME/VeltrixPlayer/preferences.json" ||
  fail "resume position not saved on SIGTERM"

# No argument: the empty screen, titled with the program's name, stays up.
new_profile
"$player" & pid=$!
wait_window "^Veltrix Player$" 100 > /dev/null || fail "no window without a file"
sleep 2
kill -0 "$pid" || fail "program ended without a file"
kill -TERM "$pid"; wait "$pid" || fail "exit status after SIGTERM on the empty screen"
echo "startup: all passed"
