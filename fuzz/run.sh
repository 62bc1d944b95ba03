#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs fuzz targets one after the other, each for SECONDS (default 600), at
# low priority with one job, so that a shared machine stays usable.
#   fuzz/run.sh [-t SECONDS] [-b BUILD_DIR] TARGET...
# TARGET is a name such as dict_file. The build directory must hold a
# libFuzzer build (clang, -DORVANE_BUILD_FUZZERS=ON). New inputs go to
# BUILD_DIR/fuzz-work/TARGET, crashes to BUILD_DIR/fuzz-artifacts/TARGET/, the
# log to BUILD_DIR/fuzz-logs/TARGET.log; the saved corpus is only read.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=600
build=build-fuzz
while getopts t:b: option; do
  case $option in
    t) seconds=$OPTARG ;;
    b) build=$OPTARG ;;
    *) exit 2 ;;
  esac
done
shift $((OPTIND - 1))

for target in "$@"; do
  work=$build/fuzz-work/$target
  artifacts=$build/fuzz-artifacts/$target
  mkdir -p "$work" "$artifacts" "$build/fuzz-logs"
  log=$build/fuzz-logs/$target.log
  echo "fuzzing $target for ${seconds}s, log in $log"
  # -jobs=1 runs the fuzzer in a worker that writes fuzz-0.log in the
  # current directory; run it from the log directory. The parent only
  # repeats that log.
  (cd "$build/fuzz-logs" &&
    nice -n 10 "../fuzz/${target}_fuzzer" -jobs=1 \
      -max_total_time="$seconds" -print_final_stats=1 \
      -artifact_prefix="../fuzz-artifacts/$target/" \
      "../fuzz-work/$target" "../../fuzz/corpus/$target" >/dev/null 2>&1 ||
      true)
  mv "$build/fuzz-logs/fuzz-0.log" "$log" 2>/dev/null || true
  grep -E "DONE|stat::|ERROR|SUMMARY" "$log" || true
done
