#!/usr/bin/env bash
# Sets up a fresh machine, builds the game and plays it headless for a simulated time.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
build=${BUILD_DIR:-build}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DPRISON_BUILD_TESTS=OFF -DPRISON_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target prison
# A headless run plays offline: the Date header comes from this process, and the scripted
# player accepts the consent panel.
"$build/prison" --headless --loopback-time --auto-consent "$@"
