#!/usr/bin/env bash
# An input storm on the real program while it plays: about 2,000 random keys (its shortcuts
# and others, with and without Control and Shift, some held long enough to repeat) mixed with
# clicks, double clicks, long presses, drags and wheel turns over the window below the title
# band, in about 60 s. Afterwards the program must still run, answer on its media-player
# interface at once, still act on a key, close cleanly and leave a valid preferences file.
# VELTRIX_STORM_SEED=<n> replays one storm exactly (the seed is printed first).
set -euo pipefail
player=$1 media=$2
source "$(dirname "$0")/lib.sh"
private_bus "$@"

seed=${VELTRIX_STORM_SEED:-$(date +%s)}
echo "storm seed $seed (VELTRIX_STORM_SEED=$seed replays this storm)"
RANDOM=$seed

new_profile
# Revealing a file asks the desktop to open a folder; here that request is only recorded.
mkdir -p "$profile/bin"
printf '#!/bin/sh\necho "$@" >> "%s/opened.log"\n' "$profile" > "$profile/bin/xdg-open"
chmod +x "$profile/bin/xdg-open"
export PATH="$profile/bin:$PATH"

pid=
trap 'kill ${pid:-} 2>/dev/null || true' EXIT
start_playing long.mkv

# Control + W closes the window and Control + M minimizes it: both leave the storm without a
# target, so they are not part of it. Everything else the program binds is.
shortcuts=(space f m n p l Left Right Up Down Escape s v b bracketright bracketleft
  0 1 2 3 4 5 6 7 8 9 KP_0 KP_1 KP_2 KP_3 KP_4 KP_5 KP_6 KP_7 KP_8 KP_9
  ctrl+o ctrl+l ctrl+n ctrl+s ctrl+0 ctrl+KP_0 ctrl+Up ctrl+f ctrl+5 ctrl+Right
  shift+space shift+f shift+Left Control_L Control_R Super_L)
others=(a c d e g h i j k o q r t u w x y z Tab Return BackSpace Delete Insert Home End
  Prior Next F1 F2 F3 F5 F6 F7 F8 F9 F10 F11 F12 comma period slash minus equal semicolon
  apostrophe grave backslash KP_Enter KP_Add KP_Subtract ctrl+a ctrl+b ctrl+z shift+Tab
  shift+Return)
# Sets $picked. Not in a subshell: a subshell would reseed RANDOM and lose the replay.
pick() { local -n list=$1; picked=${list[RANDOM % ${#list[@]}]}; }

keys=0 pointer=0 restored=0
# About one second of storm as one xdotool command line (starting a process costs more than
# the events): 34 keys and 6 pointer actions in random order, all inside the window's normal
# size below the title band, so neither the window buttons nor the desktop get any of them.
chunk() {
  local w=$1 h=$2 cmd=(windowactivate "$id") i x y b key
  for i in $(seq 1 40); do
    if [ $((RANDOM % 20)) -lt 3 ]; then
      x=$((RANDOM % w)) y=$((60 + RANDOM % (h - 60)))
      cmd+=(mousemove --window "$id" "$x" "$y")
      case $((RANDOM % 32)) in
        [0-9] | 1[01]) cmd+=(mousedown 1 mouseup 1) ;;
        1[2-5]) cmd+=(mousedown 1 mouseup 1 sleep 0.06 mousedown 1 mouseup 1) ;;
        1[6-9] | 2[01]) b=$((4 + RANDOM % 2)) && cmd+=(mousedown "$b" mouseup "$b") ;;
        22) # a long press (past the press-and-hold time) that slides sideways
          x=$(((x + RANDOM % 201 - 100 + w) % w))
          cmd+=(mousedown 1 sleep 0.9 mousemove --window "$id" "$x" "$y" sleep 0.1 mouseup 1) ;;
        *) # a drag in a few steps, in any direction
          cmd+=(mousedown 1)
          for _ in 1 2 3; do
            x=$(((x + RANDOM % 301 - 150 + w) % w))
            y=$((60 + (y - 60 + RANDOM % 201 - 100 + h - 60) % (h - 60)))
            cmd+=(mousemove --window "$id" "$x" "$y" sleep 0.02)
          done
          cmd+=(mouseup 1) ;;
      esac
      pointer=$((pointer + 1))
    else
      if [ $((RANDOM % 3)) -eq 0 ]; then pick others; else pick shortcuts; fi
      key=$picked
      if [ $((RANDOM % 200)) -eq 0 ]; then
        # held long enough for the server to repeat it
        cmd+=(keydown "$key" sleep 0.6 keyup "$key")
      else
        cmd+=(key --delay 4 "$key")
      fi
      keys=$((keys + 1))
    fi
  done
  xdotool "${cmd[@]}" 2>/dev/null || true
}

eval "$(xdotool getwindowgeometry --shell "$id" | grep -E '^(WIDTH|HEIGHT)=')"
start=$SECONDS round=0
while [ "$keys" -lt 2000 ] && [ $((SECONDS - start)) -lt 85 ]; do
  round=$((round + 1))
  kill -0 "$pid" 2>/dev/null || fail "the program ended during round $round (seed $seed)"
  # Nothing in the storm minimizes the window; should it happen all the same, each round's
  # activation brings it back. Counted now and then.
  if [ $((round % 5)) -eq 0 ] && xprop -id "$id" WM_STATE 2>/dev/null | grep -q Iconic; then
    echo "round $round: the window was minimized; it is brought back"
    restored=$((restored + 1))
  fi
  chunk "$WIDTH" "$HEIGHT"
done
xdotool keyup Control_L Control_R Super_L mouseup 1 2>/dev/null || true
echo "storm: $keys keys, $pointer pointer actions in $((SECONDS - start)) s; window restored $restored times"

# Still running and answering at once.
sleep 1
kill -0 "$pid" 2>/dev/null || fail "the program ended after the storm (seed $seed)"
status=$(mpris_get PlaybackStatus) || fail "no answer on the media-player interface (seed $seed)"
echo "after the storm: $status"
xdotool search --name "Veltrix Player" > /dev/null || fail "the window is gone (seed $seed)"

# Menus, dialogs and pop-ups close on Escape and give the keys back; then ] or [ changes the
# rate by one step.
xdotool windowactivate --sync "$id" 2>/dev/null || true
xdotool mousemove 5 5
for _ in 1 2 3; do xdotool key Escape; sleep 0.3; done
rate0=$(mpris_get Rate) || fail "no answer for Rate"
if awk -v r="$rate0" 'BEGIN { exit !(r < 4.85) }'; then step=0.1 key=bracketright; else step=-0.1 key=bracketleft; fi
xdotool key "$key"
ok=0
for _ in $(seq 1 20); do
  rate1=$(mpris_get Rate) || fail "no answer for Rate"
  if awk -v a="$rate0" -v b="$rate1" -v s="$step" 'BEGIN { d = b - a - s; exit !(d < 0.01 && d > -0.01) }'; then
    ok=1; break
  fi
  sleep 0.1
done
[ "$ok" = 1 ] || fail "the $key key had no effect after the storm (rate $rate0 -> $rate1, seed $seed)"

# A clean close, and a preferences file that is still valid JSON with its keys.
kill -TERM "$pid"
wait "$pid" || fail "exit status $? after SIGTERM (seed $seed)"
trap - EXIT
prefs="$XDG_CONFIG_HOME/VeltrixPlayer/preferences.json"
[ -s "$prefs" ] || fail "no preferences file after the storm"
jq -e 'type == "object"' "$prefs" > /dev/null ||
  fail "preferences file is not valid JSON after the storm (seed $seed): $(head -c 300 "$prefs")"
rm -rf "$profile"
echo "input storm: all passed"
