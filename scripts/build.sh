#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later

# Sets everything up and builds Orvane (RelWithDebInfo) in $ORVANE_BUILD_DIR,
# else build/: the first step of run.sh, test.sh and package.sh.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh

build=${ORVANE_BUILD_DIR:-build}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build"
