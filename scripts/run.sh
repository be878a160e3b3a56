#!/usr/bin/env bash
# Installs what is missing, builds the player alone (release, without the tests and
# benchmarks) and starts it with the given files.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash scripts/install-deps.sh
cmake --preset player > /dev/null
cmake --build --preset player
exec "$root/build/player/veltrix-player" "$@"
