#!/usr/bin/env bash
# Keyboard shortcuts on the real program, with real key events from the X server: Space pauses
# and plays, holding Right (with the server's own auto-repeat) seeks 10 s once, Left goes back,
# and Control alone shows the key hints while it is down. Play state and position are read
# from the program's media-player interface on a private session bus.
set -euo pipefail
player=$1 media=$2
source "$(dirname "$0")/lib.sh"
private_bus "$@"

second=1000000
new_profile
pid= xev_pid=
trap 'kill ${pid:-} $xev_pid 2>/dev/null || true' EXIT
start_playing long.mkv
# The pointer rests outside the window: no hover, no tooltips in the grabs below.
xdotool mousemove 5 5

position() { mpris_get Position || fail "no answer for Position"; }
# Waits until the position has not moved for half a second; prints it.
settled_position() {
  local a b
  a=$(position)
  for _ in $(seq 1 20); do
    sleep 0.5
    b=$(position)
    [ "$a" = "$b" ] && { echo "$b"; return 0; }
    a=$b
  done
  fail "position never settled (last $b)"
}
near() { # actual expected tolerance(us)
  local d=$(($1 - $2))
  [ "${d#-}" -le "$3" ]
}

# Space pauses: the status follows and the position stands still.
sleep 1.5
xdotool key space
wait_mpris PlaybackStatus Paused 30 || fail "Space did not pause"
p0=$(settled_position)
sleep 1
[ "$(position)" = "$p0" ] || fail "position moved while paused"
# Space again plays: the position runs on.
xdotool key space
wait_mpris PlaybackStatus Playing 30 || fail "second Space did not resume"
sleep 1.5
p1=$(position)
[ "$p1" -gt $((p0 + second / 2)) ] || fail "position did not advance after resuming ($p0 -> $p1)"
# Shift + Space acts like Space.
xdotool key shift+space
wait_mpris PlaybackStatus Paused 30 || fail "Shift + Space did not pause"
p2=$(settled_position)

# Holding Right for 1.5 s: the X server repeats the key (after its delay, about 25 times a
# second) and the program seeks once. A second client on the window counts the presses the
# server delivered, so the test knows the repeats really happened.
xev -id "$id" -event keyboard > "$profile/xev.log" 2>&1 & xev_pid=$!
sleep 0.3
xdotool keydown Right
sleep 1.5
xdotool keyup Right
sleep 0.3
kill "$xev_pid" 2>/dev/null || true
presses=$(grep -A2 '^KeyPress' "$profile/xev.log" | grep -c 'Right)' || true)
[ "$presses" -ge 5 ] || fail "the X server delivered $presses presses of Right; no auto-repeat"
p3=$(settled_position)
near "$p3" $((p2 + 10 * second)) $((second / 4)) ||
  fail "holding Right moved $p2 -> $p3 (expected one 10 s step over $presses presses)"
# Left steps back by the same amount.
xdotool key Left
sleep 0.5
p4=$(settled_position)
near "$p4" "$p2" $((second / 4)) || fail "Left moved $p3 -> $p4 (expected back to about $p2)"
[ "$(mpris_get PlaybackStatus)" = Paused ] || fail "seeking changed the play state"

# Control alone shows the key hints over the control bar and releasing it hides them. The
# picture is paused, so only the hints can change the band.
eval "$(xdotool getwindowgeometry --shell "$id" | grep -E '^(WIDTH|HEIGHT)=')"
band() { import -window "$id" -crop "${WIDTH}x200+0+$((HEIGHT - 200))" "$1"; }
diff_px() { { compare -metric AE -fuzz 3% "$1" "$2" /dev/null 2>&1 || true; } | cut -d' ' -f1; }
band "$profile/before.png"
xdotool keydown Control_L
sleep 0.6
band "$profile/held.png"
xdotool keyup Control_L
sleep 0.6
band "$profile/after.png"
shown=$(diff_px "$profile/before.png" "$profile/held.png")
left=$(diff_px "$profile/before.png" "$profile/after.png")
echo "key hints: $shown pixels changed while Control was down, $left after"
[ "${shown%.*}" -gt 500 ] || fail "holding Control changed only $shown pixels of the control bar"
[ "${left%.*}" -lt 50 ] || fail "releasing Control left $left pixels changed"
# The right Control key works the same way.
xdotool keydown Control_R
sleep 0.6
band "$profile/held_r.png"
xdotool keyup Control_R
shown=$(diff_px "$profile/before.png" "$profile/held_r.png")
[ "${shown%.*}" -gt 500 ] || fail "holding right Control changed only $shown pixels"
[ "$(mpris_get PlaybackStatus)" = Paused ] || fail "Control changed the play state"

kill -TERM "$pid"
wait "$pid" || fail "exit status $? after SIGTERM"
trap - EXIT
rm -rf "$profile"
echo "keys: all passed"
