#!/usr/bin/env bash
# Builds the tests of the unit and engine labels with the address and undefined-behaviour
# sanitizers (the asan preset) and runs them. Any memory error, undefined behaviour or leak in
# the program's own code fails the run; leaks inside system libraries are listed, each with its
# reason, in tests/sanitizers/lsan.supp. Exits non-zero on any failure.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

bash scripts/install-deps.sh

cmake --preset asan > /dev/null
# Only what the two labels run: the pure-code, services and engine tests, and the player that
# the installation test installs (the view tests and the benchmarks are not built here).
targets=()
for src in tests/unit/tst_*.cpp tests/services/tst_*.cpp tests/engine/tst_*.cpp; do
  dir=$(basename "$(dirname "$src")")
  targets+=("${dir}_$(basename "$src" .cpp)")
done
cmake --build --preset asan -j2 --target veltrix-player "${targets[@]}"
bash scripts/make-test-media.sh build/asan/test-media

asan=detect_leaks=1:halt_on_error=1:check_initialization_order=1:strict_init_order=1:detect_odr_violation=0
export LSAN_OPTIONS=suppressions=$root/tests/sanitizers/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
# Each test function may take longer than Qt Test's default 5 minutes here: the preferences
# crash test starts 200 sanitized child processes. ctest's own limit is 15 minutes.
export QTEST_FUNCTION_TIMEOUT=840000
cd build/asan
status=0
ASAN_OPTIONS=$asan ctest --output-on-failure -j2 -L unit || status=1
# The engine's libraries have no frame pointers: without the full unwinder a leak inside them
# shows no caller, and the suppressions could only name the whole engine.
ASAN_OPTIONS=$asan:fast_unwind_on_malloc=0 ctest --output-on-failure -j2 -L engine || status=1
exit $status
