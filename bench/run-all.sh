#!/usr/bin/env bash
# Runs every benchmark against the release build and prints one line per figure: ours, the
# mpv command-line player's and Haruna's (measured the same way in the same run; Haruna is
# optional), the ratio, the target and whether it is met. Usage: bench/run-all.sh  (details
# of each benchmark go to build/bench/run-all.log)
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
need
log=$work/run-all.log
: > "$log"
# The figures are CPU times and ratios, but a busy machine still moves them: say how busy.
load_before=$(cut -d' ' -f1-3 /proc/loadavg)
for script in small-costs playback startup seek responsiveness; do
  echo "== $script" >> "$log"
  bash "$here/$script.sh" >> "$log" 2>&1 || echo "= $script failed (see $log)|?|?|?|?|?|NO" >> "$log"
done
have_haruna || echo "Haruna is not installed (WITH_BENCH=1 scripts/install-deps.sh): its column is empty." >&2
{
  echo "Load average before: $load_before; after: $(cut -d' ' -f1-3 /proc/loadavg) ($(nproc) cores)."
  echo
  printf '| figure | ours | mpv | Haruna | ratio | target | met |\n|---|---|---|---|---|---|---|\n'
  grep '^= ' "$log" | sed 's/^= //' |
    awk -F'|' '{printf "| %s | %s | %s | %s | %s | %s | %s |\n", $1, $2, $3, $4, $5, $6, $7}'
} | tee "$work/run-all.md"
