#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later

# Sets everything up, builds, and starts the window in the user's working
# directory ($XDG_DATA_HOME/orvane, else ~/.local/share/orvane), which gets
# the bundled dictionary only when it has no "Dict.dat" yet.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/build.sh
build=${ORVANE_BUILD_DIR:-build}

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "run.sh: no display to open the window on (DISPLAY is not set)." >&2
  echo "On a machine without a desktop, try: xvfb-run -a $0" >&2
  exit 1
fi

export ORVANE_PROGRAM="$PWD/$build/src/window/orvane"
export ORVANE_SHARE="$PWD/$build/share/orvane"
exec tools/launcher/orvane-launch
