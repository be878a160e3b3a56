#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, address and undefined-behaviour sanitizers) and runs
# each for a bounded time, two at a time, starting from a copy of its seed inputs in
# fuzz/corpus/<name>/ (the committed seeds stay as they are). Exits non-zero if any target finds
# a crash, a failed check, a leak, a timeout or runs out of memory; the input that did it is in
# build/fuzz/findings/<name>/.
#   scripts/fuzz.sh [seconds per target, default 60]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

bash scripts/install-deps.sh
seconds=${1:-60}
jobs=${FUZZ_JOBS:-2}

cmake --preset fuzz > /dev/null
cmake --build --preset fuzz -j2

build="$root/build/fuzz"
run="$build/run"
findings="$build/findings"
rm -rf "$run" "$findings"
mkdir -p "$run" "$findings"

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0:allocator_may_return_null=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

fuzz_one() {
  local name=$1
  local corpus="$run/$name"
  mkdir -p "$corpus" "$findings/$name"
  cp -r "fuzz/corpus/$name/." "$corpus/" 2> /dev/null || true
  if "$build/fuzz/fuzz_$name" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 \
      -max_len=65536 -print_final_stats=1 -artifact_prefix="$findings/$name/" "$corpus" \
      > "$run/$name.log" 2>&1; then
    echo "fuzz $name: ok ($(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$run/$name.log" | grep -o '[0-9]*$') runs)"
  else
    echo "fuzz $name: FAILED, input in $findings/$name/"
    tail -n 60 "$run/$name.log"
    return 1
  fi
}

targets=()
for src in fuzz/fuzz_*.cpp; do
  name=$(basename "$src" .cpp)
  targets+=("${name#fuzz_}")
done

status=0
running=0
for name in "${targets[@]}"; do
  if [ "$running" -ge "$jobs" ]; then
    wait -n || status=1
    running=$((running - 1))
  fi
  fuzz_one "$name" &
  running=$((running + 1))
done
while [ "$running" -gt 0 ]; do
  wait -n || status=1
  running=$((running - 1))
done
exit $status
