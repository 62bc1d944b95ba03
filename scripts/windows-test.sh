#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later

# Cross-builds the core, orvane-cli and their tests for 64-bit Windows with
# mingw-w64, and runs the tests under wine: the Windows platform layer
# (src/common/platform_windows.cc) against the Win32 API as wine gives it.
# Installs the Debian packages it needs first (with sudo when not root).
# Each test program runs once, all its tests in one wine process; the build
# is in $ORVANE_WINDOWS_BUILD_DIR, else build-windows/, with its own wine
# prefix in it.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  cmake ninja-build
  # The compiler (POSIX threads), zlib for it, and GoogleTest's sources
  g++-mingw-w64-x86-64-posix libz-mingw-w64-dev googletest
  # wine, to run the programs at build time and the tests
  wine wine64
)
missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null |
      grep -q "install ok installed"; then
    missing+=("$package")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo[@]}" apt-get update -qq
  "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

build=${ORVANE_WINDOWS_BUILD_DIR:-build-windows}
mkdir -p "$build"
export WINEPREFIX=${WINEPREFIX:-$(cd "$build" && pwd)/wine-prefix}
export WINEDEBUG=-all

# No libdeflate or eSpeak NG for mingw in Debian: Dict.dat is packed with
# zlib, and there are no guesses from spelling. The tests take UTF-8 for the
# system code page (ORVANE_UTF8_CODE_PAGE).
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
  -DORVANE_BUILD_GUI=OFF -DORVANE_UTF8_CODE_PAGE=ON \
  -DORVANE_GTEST_SOURCE_DIR=/usr/src/googletest
cmake --build "$build"

# One wine process per test program, as many at once as there are cores
# (CTest would start wine once per test, which takes ten times as long).
logs=$build/windows-test-logs
rm -rf "$logs"
mkdir -p "$logs"
find "$build/tests" -name '*_tests.exe' -printf '%P\n' | sort |
  xargs -P "$(nproc)" -I{} sh -c \
    'cd "$1/tests" && wine "./$2" --gtest_color=no >"$3/$(basename "$2").log" 2>&1' \
    sh "$build" {} "$(cd "$logs" && pwd)" || true

# The programs under wine end their lines with CR LF.
sed -i 's/\r$//' "$logs"/*.log
passed=0
failed=0
for log in "$logs"/*.log; do
  n=$(sed -n 's/^\[  PASSED  \] \([0-9]*\) tests\?\..*/\1/p' "$log")
  passed=$((passed + ${n:-0}))
  if ! grep -q '^\[  PASSED  \]' "$log" || grep -q '^\[  FAILED  \]' "$log"; then
    failed=$((failed + 1))
    echo "--- $(basename "$log" .log): failures"
    grep -B3 -A15 'Failure$\|^\[  FAILED  \]' "$log" | head -200
  fi
done
echo
echo "Skipped under wine, with the reasons:"
awk '/^\[ RUN      \]/ { test = $4 }
     /: Skipped$/ { getline reason; print "  " test ": " reason }' \
  "$logs"/*.log | sort
echo
echo "$passed tests passed under wine; logs in $logs"
[ "$failed" -eq 0 ]
