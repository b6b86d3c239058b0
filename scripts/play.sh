#!/usr/bin/env bash
# Installs what the build needs, builds the game and starts it in this terminal.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARNWELKIN_TESTS=OFF >/dev/null
cmake --build build --target tarnwelkin
exec build/tarnwelkin "$@"
