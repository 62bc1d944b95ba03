#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs the Debian packages that building, running and testing Orvane
# need, when any is missing. Uses sudo when not run as root.
set -euo pipefail

packages=(
  # Build and core libraries
  build-essential cmake ninja-build pkg-config zlib1g-dev libicu-dev
  # eSpeak NG: pronunciations of unknown words read from their spelling
  libespeak-ng-dev espeak-ng-data
  # libdeflate: Dict.dat packed four times as fast as with zlib
  libdeflate-dev
  # Tests, benchmarks and fuzzers
  googletest libgtest-dev libgmock-dev libbenchmark-dev libsimdjson-dev
  clang libclang-rt-14-dev
  # Kills at chosen system calls and watching file flushes (CliKillTest,
  # CliFlushTest)
  strace
  # The window: Qt 6 with WebEngine and Qt's own translations; a virtual
  # display, a window manager and X tools for its tests
  qt6-base-dev qt6-webengine-dev qt6-translations-l10n libgl-dev xvfb xauth
  openbox xdotool wmctrl
  # Speech played through Qt Multimedia; the PDF tests read the pages back
  qt6-multimedia-dev poppler-utils
  # Fonts: IPA and Chinese text
  fonts-dejavu-core fonts-sil-charis fonts-noto-cjk
  # The Debian package: icons, manual pages, dependencies, checks
  librsvg2-bin groff-base dpkg-dev desktop-file-utils appstream
)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null |
      grep -q "install ok installed"; then
    missing+=("$package")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
