#!/usr/bin/env bash
# Sets up a fresh machine, builds the game and plays it: in a window where there is a display,
# otherwise headless for a simulated time (and says so).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
build=${BUILD_DIR:-build}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DPRISON_BUILD_TESTS=OFF -DPRISON_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target prison
# The run plays offline: the Date header comes from this process. Headless, the scripted player
# accepts the consent panel; in a window the player does.
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$build/prison" --loopback-time "$@"
fi
echo "run.sh: no display (neither DISPLAY nor WAYLAND_DISPLAY is set): playing headless" >&2
exec "$build/prison" --headless --loopback-time --auto-consent "$@"
