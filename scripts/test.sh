#!/usr/bin/env bash
# Sets up a fresh machine, builds the sanitizer build and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
build=${BUILD_DIR:-build-asan}
# Line tables only (-g1): the sanitizers' reports keep their files and lines, and the build tree stays
# a third of its size with full debug information (a dozen test programs each carry the game).
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" \
      -DPRISON_SANITIZE=ON -DPRISON_BUILD_BENCH=ON -DPRISON_WERROR=ON
cmake --build "$build" -j"$(nproc)"
ctest --test-dir "$build" --output-on-failure -j"$(nproc)"
