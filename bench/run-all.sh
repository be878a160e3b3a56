#!/usr/bin/env bash
# Runs every benchmark against the release build and prints one line per figure: ours, the
# mpv command-line player's (measured the same way in the same run), the ratio, the target
# and whether it is met. Usage: bench/run-all.sh  (details of each benchmark go to
# build/bench/run-all.log)
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
need
log=$work/run-all.log
: > "$log"
for script in small-costs playback startup seek responsiveness; do
  echo "== $script" >> "$log"
  bash "$here/$script.sh" >> "$log" 2>&1 || echo "= $script failed (see $log)|?|?|?|?|NO" >> "$log"
done
{
  printf '| figure | ours | mpv | ratio | target | met |\n|---|---|---|---|---|---|\n'
  grep '^= ' "$log" | sed 's/^= //' | awk -F'|' '{printf "| %s | %s | %s | %s | %s | %s |\n", $1, $2, $3, $4, $5, $6}'
} | tee "$work/run-all.md"
