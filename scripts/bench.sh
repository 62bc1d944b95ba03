#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later

# Sets everything up, builds the performance suite (Release, without the
# window) and runs it. Google Benchmark's report comes first, then the table
# of ratios, each figure divided by its floor measured in the same run.
# Arguments go to the benchmark program, e.g. --benchmark_filter=Load or
# --benchmark_repetitions=10.
#
# With --window first, it builds the window too and runs the window's
# start-up and close benchmarks instead, on a virtual display.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh

if [ "${1:-}" = --window ]; then
  shift
  build=${ORVANE_WINDOW_BENCH_BUILD_DIR:-build-bench-window}
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DORVANE_BUILD_TESTS=OFF -DORVANE_BUILD_BENCHMARKS=ON
  cmake --build "$build" --target orvane_window_bench
  # Each start-up sample is a process of its own; more repetitions than for
  # the core, since a start-up meets the machine's load more than a loop.
  exec xvfb-run -a -s "-screen 0 1280x1024x24" \
    "$build/bench/orvane_window_bench" --benchmark_repetitions=11 \
    --benchmark_enable_random_interleaving=true \
    --benchmark_display_aggregates_only=true "$@"
fi

build=${ORVANE_BENCH_BUILD_DIR:-build-bench}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DORVANE_BUILD_GUI=OFF -DORVANE_BUILD_TESTS=OFF -DORVANE_BUILD_BENCHMARKS=ON
cmake --build "$build" --target orvane_bench
# Repetitions, interleaved so that each benchmark meets the machine's busy
# and quiet moments alike, of which the ratios take the best, keep a busy
# machine from deciding the figures.
"$build/bench/orvane_bench" --benchmark_repetitions=5 \
  --benchmark_enable_random_interleaving=true \
  --benchmark_display_aggregates_only=true "$@"
