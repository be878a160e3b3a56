#!/usr/bin/env bash
# Installs what is missing, builds the release preset and starts the player with the
# given files.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash scripts/install-deps.sh
cmake --preset release > /dev/null
cmake --build --preset release
exec "$root/build/release/veltrix-player" "$@"
