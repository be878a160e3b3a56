#!/usr/bin/env bash
# The small costs, from the Google Benchmark programs of the release build: listing and
# natural order of 10,000 names against a plain numeric QCollator sort, one resume save with
# 300 entries on the UI thread, parsing a 1 MiB announcement feed (CPU time, median of 5);
# opening a file in a folder of 100,000 entries whose listing is slowed on purpose: the UI
# thread's longest stall and the time until the playlist shows.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
b=$release/bench
for n in bench_natural_order bench_services_prefs bench_announcement_feed \
         bench_services_folder_open; do
  [ -x "$b/$n" ] || { echo "build $n in the release preset" >&2; exit 1; }
done
json() { "$@" --benchmark_format=json --benchmark_repetitions=5 \
  --benchmark_report_aggregates_only=true 2>/dev/null; }
# median CPU time of a benchmark, in ms: on a shared machine the wall time also counts the
# waits for a free core
med() { python3 -c "import json,sys
d=json.load(open(sys.argv[1]))
u={'ns':1e-6,'us':1e-3,'ms':1,'s':1e3}
for b in d['benchmarks']:
    if b['name']==sys.argv[2]+'_median': print('%.3f' % (b['cpu_time']*u[b['time_unit']]))" "$1" "$2"; }
t=$(mktemp)
json "$b/bench_natural_order" --benchmark_filter='ListAndSort|QDirIterator' > "$t"
o=$(med "$t" BM_Ours_ListAndSort); p=$(med "$t" BM_Peer_QDirIterator_QCollator)
r=$(echo "$o / $p" | bc -l)
result "folder scan + natural order, 10,000 names ms" "$o" "$p" - "$(printf %.2f $r)" \
  "<= 1.5 and < 50 ms" "$(verdict "$r <= 1.5 && $o < 50")"
json "$b/bench_services_prefs" --benchmark_filter='updateExistingPath|addPathToFullMap' > "$t"
o=$(med "$t" updateExistingPath); a=$(med "$t" addPathToFullMap)
worst=$(echo "if ($o > $a) $o else $a" | bc -l)
result "resume save, 300 entries, UI thread ms (update / add)" "$o / $a" - - - "< 2" \
  "$(verdict "$worst < 2")"
json "$b/bench_announcement_feed" > "$t"
o=$(med "$t" readOneMebibyteFeed)
result "1 MiB feed parse ms" "$o" - - - "< 20" "$(verdict "$o < 20")"
"$b/bench_services_folder_open" > "$t" 2>/dev/null
field() { awk -v k="$1" '$1 == k {print $2}' "$t"; }
stall=$(field ui-longest-stall-ms); shown=$(field playlist-shown-ms); listing=$(field listing-ms)
result "open in a folder of 100,000 entries, slowed listing: UI thread longest stall ms" \
  "$stall" - - - "< 16" "$(verdict "$stall < 16")"
result "open in a folder of 100,000 entries, slowed listing: playlist shown ms (listing alone)" \
  "$shown ($listing)" - - - report -
rm -f "$t"
