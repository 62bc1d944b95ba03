#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later

# Sets everything up, builds, and makes the Debian package of the build
# (orvane_VERSION_ARCH.deb) in build/packages/. The package holds what
# `cmake --install` installs, under /usr; its dependencies come from
# dpkg-shlibdeps, plus the fonts the window uses.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/build.sh
build=${ORVANE_BUILD_DIR:-build}
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$build/packages"
rm -rf "$build/packages/_CPack_Packages"
ls "$build"/packages/*.deb
