#!/usr/bin/env bash
# Installs what is missing, builds the player alone (release, without the tests and
# benchmarks) and makes its Debian package in build/player. Prints the package's path on
# standard output, everything else on standard error.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash scripts/install-deps.sh >&2
cmake --preset player > /dev/null
cmake --build --preset player >&2
cd build/player
out=$(cpack -G DEB)
deb=$(sed -n 's/^CPack: - package: \(.*\) generated\.$/\1/p' <<< "$out")
[ -f "$deb" ] || { echo "$out" >&2; echo "cpack made no package" >&2; exit 1; }
echo "$deb"
