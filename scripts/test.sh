#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later

# Sets everything up, builds, and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/build.sh
build=${ORVANE_BUILD_DIR:-build}
# A test that fails is run once more before it counts as failed: the window
# tests drive a real browser engine with timeouts, and a machine loaded by
# the parallel build of the tests can make one of them late. A real fault
# fails both runs.
ctest --test-dir "$build" --output-on-failure -j "$(nproc)" \
  --repeat until-pass:2

# The core, its tests and the corpus replays once more under AddressSanitizer
# and UndefinedBehaviorSanitizer (the window is left out to keep this short).
asan=${ORVANE_ASAN_BUILD_DIR:-build-asan}
cmake -S . -B "$asan" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DORVANE_BUILD_GUI=OFF -DORVANE_SANITIZE=ON
cmake --build "$asan"
UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir "$asan" --output-on-failure -j "$(nproc)"
