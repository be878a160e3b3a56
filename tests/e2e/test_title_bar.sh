#!/usr/bin/env bash
# The real program's title bar: dragging the band moves the window (through the window manager),
# a double click on it maximizes and restores, and a click on the close button ends the program.
set -euo pipefail
player=$1 media=$2
source "$(dirname "$0")/lib.sh"

new_profile
"$player" & pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT
wait_window "^Veltrix Player$" 100 > /dev/null || fail "no window"
# The splash gives way to the player screen.
sleep 2.5
id=$(xdotool search --onlyvisible --name "^Veltrix Player$" | head -n1)
[ -n "$id" ] || fail "no visible window"
xdotool windowactivate --sync "$id" 2>/dev/null || true

geometry() { xdotool getwindowgeometry --shell "$id" | grep -E '^(X|Y|WIDTH|HEIGHT)='; }
eval "$(geometry)"
x0=$X y0=$Y w0=$WIDTH h0=$HEIGHT

# Press on the title in the middle of the band and move past the drag distance: the window
# manager takes the move over; then drag by (150, 80) more and release.
px=$((x0 + w0 / 2)) py=$((y0 + 23))
xdotool mousemove "$px" "$py" mousedown 1
xdotool mousemove $((px + 15)) $((py + 8))
sleep 1
for step in 1 2 3 4 5 6; do
  xdotool mousemove $((px + 15 + step * 25)) $((py + 8 + step * 13))
  sleep 0.1
done
sleep 0.2
xdotool mouseup 1
sleep 0.5
eval "$(geometry)"
dx=$((X - x0)) dy=$((Y - y0))
# The window manager follows the pointer from the moment it takes the move over, so the
# window travels along the drag, by up to its full (165, 86).
[ "$dx" -ge 50 ] && [ "$dx" -le 180 ] && [ "$dy" -ge 25 ] && [ "$dy" -le 100 ] &&
  [ $((dx - 2 * dy)) -ge -30 ] && [ $((dx - 2 * dy)) -le 30 ] ||
  fail "window moved by ($dx, $dy), expected along (150, 78)"

# A double click on the band maximizes, another restores the size.
x1=$X y1=$Y
xdotool mousemove $((x1 + w0 / 2)) $((y1 + 23)) click --repeat 2 --delay 80 1
for _ in $(seq 1 30); do
  eval "$(geometry)"; [ "$WIDTH" -gt "$w0" ] && break; sleep 0.1
done
[ "$WIDTH" -gt "$w0" ] || fail "double click did not maximize (width $WIDTH)"
sleep 0.5
eval "$(geometry)"
xdotool mousemove $((X + WIDTH / 2)) $((Y + 23)) click --repeat 2 --delay 80 1
for _ in $(seq 1 30); do
  eval "$(geometry)"; [ "$WIDTH" -eq "$w0" ] && break; sleep 0.1
done
[ "$WIDTH" -eq "$w0" ] && [ "$HEIGHT" -eq "$h0" ] ||
  fail "second double click did not restore (${WIDTH}x$HEIGHT, was ${w0}x$h0)"
kill -0 "$pid" || fail "program ended"

# The close button, at the band's far right, ends the program cleanly.
sleep 0.5
eval "$(geometry)"
xdotool mousemove $((X + WIDTH - 22)) $((Y + 23)) click 1
for _ in $(seq 1 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$pid" 2>/dev/null && fail "close button did not end the program"
wait "$pid" || fail "exit status $? after the close button"
trap - EXIT
echo "title bar: all passed"
