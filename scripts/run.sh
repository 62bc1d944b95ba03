#!/usr/bin/env bash
# Sets everything up, builds, and starts the program. Arguments go to the
# command-line companion.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh

build=${ORVANE_BUILD_DIR:-build}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build"
exec "$build/tools/orvane-cli" "${@:---help}"
