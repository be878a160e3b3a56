#!/usr/bin/env bash
# Shortcuts under keyboard layouts of other scripts, with real key events from the X server:
# the keys are pressed by their keycodes, so each one types what the active layout puts there
# (an Arabic letter, a Turkish ğ), and acts as the key the English layout prints on it.
# Volume, position and rate are read from the program's media-player interface.
set -euo pipefail
player=$1 media=$2
source "$(dirname "$0")/lib.sh"
private_bus "$@"
command -v setxkbmap > /dev/null || fail "setxkbmap is missing"

second=1000000
new_profile
pid=
# The layout belongs to the whole display: the next test gets English back.
trap 'setxkbmap us 2>/dev/null || true; kill ${pid:-} 2>/dev/null || true' EXIT
start_playing long.mkv
xdotool mousemove 5 5
xdotool key space
wait_mpris PlaybackStatus Paused 30 || fail "Space did not pause"

# X11 keycodes of the keys the English layout labels M, 6, 4, [ and W.
key_m=58 key_6=15 key_4=13 key_bracketleft=34 key_w=25
press() { xdotool key --clearmodifiers "$@"; sleep 0.3; }
position_near() { # expected seconds
  local p
  for _ in $(seq 1 50); do
    p=$(mpris_get Position || echo 0)
    d=$((p - $1 * second))
    [ "${d#-}" -le $((second / 2)) ] && return 0
    sleep 0.1
  done
  echo "position $p" >&2
  return 1
}

# Arabic with Arabic-Indic digits on the digit row.
setxkbmap -layout ara -variant digits || fail "setxkbmap ara failed"
sleep 0.5
# The key under M types ة: it mutes, and again unmutes.
volume=$(mpris_get Volume) || fail "no answer for Volume"
[ "$volume" != 0 ] || fail "the player starts muted"
press "$key_m"
wait_mpris Volume 0 30 || fail "Arabic layout: the M key did not mute"
press "$key_m"
wait_mpris Volume "$volume" 30 || fail "Arabic layout: the M key did not unmute"
# The 6 key types ٦ and jumps to 60 % of two minutes.
press "$key_6"
position_near 72 || fail "Arabic layout: the 6 key did not jump to 72 s"

setxkbmap tr || fail "setxkbmap tr failed"
sleep 0.5
# Shift + 4 types + under the Turkish layout, and jumps like 4.
press "shift+$key_4"
position_near 48 || fail "Turkish layout: Shift + 4 did not jump to 48 s"
# The [ key types ğ: the rate goes down a step.
press "$key_bracketleft"
wait_mpris Rate 0.9 30 || fail "Turkish layout: the [ key did not slow down (rate $(mpris_get Rate))"
[ "$(mpris_get PlaybackStatus)" = Paused ] || fail "the keys changed the play state"

# Control + the W key closes the window under the Arabic layout too.
setxkbmap -layout ara
sleep 0.5
press "ctrl+$key_w"
for _ in $(seq 1 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$pid" 2>/dev/null && fail "Arabic layout: Control + W did not close the window"
wait "$pid" || fail "exit status $? after Control + W"
setxkbmap us
trap - EXIT
rm -rf "$profile"
echo "layouts: all passed"
