#!/usr/bin/env bash
# Sets everything up, builds the performance suite (Release, without the
# window) and runs it. Google Benchmark's report comes first, then the table
# of ratios, each figure divided by its floor measured in the same run.
# Arguments go to the benchmark program, e.g. --benchmark_filter=Load or
# --benchmark_repetitions=10.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh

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
